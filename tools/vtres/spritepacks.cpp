#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

#include "BrelUtils.h"
#include "VT_Errors.h"
#include "VT_Platform.h"
#include "vtres.h"

namespace vtres {

vt::TRXType ChooseKind(const std::string& aKindOption, const std::vector<std::filesystem::path>& aNames,
                       const std::vector<std::filesystem::path>& aFolders) {
  if (!aKindOption.empty()) {
    if (const std::optional<vt::TRXType> kind = vt::RXKindOfName(aKindOption)) return *kind;
    throw UsageError("unknown kind '" + aKindOption + "' (kinds: " + vt::RXKindList() + ")");
  }
  for (const auto& name : aNames)
    if (const auto kind = vt::RXTypeOfArchive(name)) return *kind;
  // A folder tells its kind by its one manifest, or its pictures' names.
  for (const auto& folder : aFolders)
    if (const std::optional<vt::TRXType> kind = vt::SpriteSourceKind(folder)) return *kind;
  // The folder is what did not tell; an output's name never could.
  const auto& named = aFolders.empty() ? aNames.front() : aFolders.front();
  throw UsageError("cannot tell the kind of pack from '" + named.string() + "': give --kind (" + vt::RXKindList() +
                   ")");
}

std::vector<bool> RequireSources(const std::string& aKindOption, const std::vector<std::string>& aSources,
                                 SourceKinds aKinds) {
  if (!aKindOption.empty()) ChooseKind(aKindOption, {});
  const bool foldersToo = aKinds == SourceKinds::ArchivesAndFolders;
  std::vector<bool> folders;
  // Usage first, for every source: a name that no source can have.
  for (const std::string& source : aSources) {
    const std::filesystem::path path = vt::PathOf(source);
    std::error_code ec;
    folders.push_back(foldersToo && std::filesystem::is_directory(path, ec));
    // A missing name without an extension may be a mistyped folder.
    const bool mayBeFolder = foldersToo && !path.has_extension() && !std::filesystem::exists(path, ec);
    if (!folders.back() && !vt::ArchiveForm(path) && !mayBeFolder)
      throw UsageError("cannot tell the format of '" + source + "': give " + (foldersToo ? "a folder, " : "") +
                       "an .rxx or an .rx archive");
  }
  for (size_t i = 0; i < aSources.size(); ++i) {
    const std::filesystem::path path = vt::PathOf(aSources[i]);
    if (folders[i]) continue;
    if (vt::ArchiveForm(path))
      vt::RequireDataFile({}, path);  // found in any case, as the engine reads it
    else
      throw vt::EVTFileError(aSources[i].ends_with('/') ? "No such folder" : "No such file or folder", path);
  }
  return folders;
}

std::string AsFolder(const std::string& aFolder) {
  return aFolder.empty() || aFolder.back() == '/' ? aFolder : aFolder + "/";
}

void LoadPalettes(vt::TVTResPalettes& aPalettes, const std::string& aFolder) {
  if (aFolder.empty()) return aPalettes.UseGreyRamps();
  std::error_code ec;
  const std::filesystem::path folder = vt::PathOf(aFolder);
  if (!std::filesystem::is_directory(folder, ec)) throw vt::EVTFileError("No such folder", folder);
  // The game's folder, as the calculator and the viewer take it, or its palette folder.
  const std::filesystem::path gfx = vt::ResolvePathNoCase(folder, std::filesystem::path("data") / "gfx");
  const bool inGame = std::filesystem::is_directory(gfx, ec);
  // The engine fills a palette it cannot find with grey: a folder that holds
  // none would give grey pictures without a word.
  if (std::ranges::none_of(vt::PaletteFileNames,
                           [&](const char* aName) { return *aName && vt::FindDataFile(inGame ? gfx : folder, aName); }))
    throw vt::EVTFileError("No palette files (pal0.bbm and the others) in the folder", inGame ? gfx : folder);
  aPalettes.LoadPalettes(AsFolder(inGame ? gfx.string() : aFolder));
}

vt::TSpriteSourceReport LoadSource(vt::TVTSpritePackEdit& aPack, const std::string& aSource,
                                   const SourceOptions& aOptions) {
  std::error_code ec;
  const std::filesystem::path source = vt::PathOf(aSource);
  const bool folder = std::filesystem::is_directory(source, ec);
  const vt::TProgressEvent progress = aOptions.progress
                                          ? aOptions.progress->Reporter((folder ? "reading " : "loading ") + aSource)
                                          : vt::TProgressEvent{};
  if (!folder && aOptions.greyPalettes && vt::ArchiveForm(source) == vt::TSpriteSourceForm::RXArchive)
    ReportWarning("'" + aSource +
                  "' holds palette indices and is expanded with grey ramps: give --palettes with "
                  "the game's folder for its colours");
  return vt::ReadSpriteSource(aPack, source, {aOptions.softenShadows, {}, progress, ReportWarning});
}

void LeaveOutWhatDidNotArrive(vt::TVTSpritePackEdit& aPack, const vt::TSpriteSourceReport& aSource) {
  if (!aSource.EndedEarly) return;
  for (int32_t i = aSource.LastWholeSprite + 1; i <= aPack.RXData().Count; ++i) aPack.Delete(i);
}

void ReportWarning(const std::string& aText) { ReportError("warning: " + aText); }

namespace {
// The bar on the terminal, which messages clear first.
Progress* gShownProgress = nullptr;
}  // namespace

Progress::Progress() : fShown(vt::ErrorIsTerminal()) {
  if (fShown) gShownProgress = this;
}

Progress::~Progress() {
  Clear();
  if (gShownProgress == this) gShownProgress = nullptr;
}

void Progress::Clear() {
  if (!fShown || !fStarted) return;
  vt::ClearErrorLine();
  fStarted = false;
}

void ClearProgress() {
  if (gShownProgress) gShownProgress->Clear();
}

void Progress::Show(const std::string& aWhat, int64_t aDone, int64_t aTotal) {
  if (!fShown) return;
  constexpr int64_t Width = 30;
  const int64_t done = std::clamp<int64_t>(aDone, 0, std::max<int64_t>(aTotal, 0));
  // Redrawn once per percent: redrawing on every sprite would cost more than
  // the work on a fast disk.
  const int64_t percent = aTotal > 0 ? 100 * done / aTotal : 0;
  std::string key = aWhat + "\n" + std::to_string(percent);
  if (fStarted && key == fLastText) return;
  fLastText = std::move(key);
  fStarted = true;
  if (aTotal <= 0) {
    vt::ClearErrorLine();
    std::cerr << aWhat << "\u2026" << std::flush;
    return;
  }
  const int64_t filled = Width * done / aTotal;
  vt::ClearErrorLine();
  std::cerr << "[" << std::string(size_t(filled), '#') << std::string(size_t(Width - filled), ' ') << "] " << aWhat
            << " " << done << "/" << aTotal << std::flush;
}

vt::TProgressEvent Progress::Reporter(const std::string& aWhat) {
  return [this, aWhat](int32_t aDone, int32_t aTotal) { Show(aWhat, aDone, aTotal); };
}

}  // namespace vtres
