#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

#include "BrelUtils.h"
#include "VT_Errors.h"
#include "VT_ExchangeFolder.h"
#include "VT_Platform.h"
#include "vtres.h"

namespace vtres {

namespace {

std::string Files(size_t aCount) { return std::to_string(aCount) + (aCount == 1 ? " file" : " files"); }

// The count file accounts for the pictures numbered up to its count.
void WarnOfUnaccountedFiles(const std::string& aFolder, vt::TRXType aKind, int32_t aCount) {
  const vt::TUnaccountedFiles files = vt::UnaccountedFiles(vt::PathOf(aFolder), aKind, aCount);
  if (!files.AboveCount.empty())
    ReportWarning(Files(files.AboveCount.size()) + " in '" + aFolder + "' numbered above the count in " +
                  vt::CountFileName(aKind) + " (" + std::to_string(aCount) +
                  ") raised the count: " + vt::SomeNames(files.AboveCount));
  if (!files.NotRead.empty())
    ReportWarning(Files(files.NotRead.size()) + " in '" + aFolder +
                  "' not named with four digits from 0001 were left out: " + vt::SomeNames(files.NotRead));
}

}  // namespace

vt::TRXType ChooseKind(const std::string& aKindOption, const std::vector<std::filesystem::path>& aNames,
                       const std::vector<std::filesystem::path>& aFolders) {
  if (!aKindOption.empty()) {
    for (int t = 0; t < vt::RXTypeCount; ++t)
      if (aKindOption == vt::RXKindNames[size_t(t)]) return vt::TRXType(t);
    throw UsageError("unknown kind '" + aKindOption + "' (kinds: " + vt::RXKindList() + ")");
  }
  for (const auto& name : aNames)
    if (const auto kind = vt::RXTypeOfArchive(name)) return *kind;
  // A folder tells its kind by its one manifest, or its pictures' names.
  for (const auto& folder : aFolders)
    if (const std::optional<vt::TRXType> kind = vt::ExchangeFolderKind(folder)) return *kind;
  // The folder is what did not tell; an output's name never could.
  const auto& named = aFolders.empty() ? aNames.front() : aFolders.front();
  throw UsageError("cannot tell the kind of pack from '" + named.string() + "': give --kind (" +
                   vt::RXKindList() + ")");
}

void RequireInputs(const std::string& aKindOption, const std::vector<std::string>& aArchives) {
  if (!aKindOption.empty()) ChooseKind(aKindOption, {});
  for (const std::string& archive : aArchives) vt::RequireDataFile({}, vt::PathOf(archive));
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
  aPalettes.LoadPalettes(AsFolder(std::filesystem::is_directory(gfx, ec) ? gfx.string() : aFolder));
}

std::string ArchiveKind(const std::filesystem::path& aPath) {
  const std::string extension = vt::LowerCase(aPath.extension().string());
  return extension == ".rxx" || extension == ".rx" ? extension : "";
}


SourceInfo LoadSource(vt::TVTSpritePackEdit& aPack, const std::string& aSource, const SourceOptions& aOptions) {
  SourceInfo info;
  const auto report = [&](const std::string& aWhat) {
    return aOptions.progress ? aOptions.progress->Reporter(aWhat) : vt::TProgressEvent{};
  };
  std::error_code ec;
  const std::filesystem::path source = vt::PathOf(aSource);
  if (std::filesystem::is_directory(source, ec)) {
    if (vt::HasExchangeManifest(source, aPack.RT())) {
      info.manifest = true;
      vt::LoadExchangeFolder(aPack, source, {aOptions.softenShadows, report("reading " + aSource), ReportWarning});
    } else {
      aPack.SetOnProgress(report("reading " + aSource));
      const std::optional<int32_t> counted = aPack.LoadPictureFolder(source);
      aPack.SetOnProgress({});
      WarnOfUnaccountedFiles(aSource, aPack.RT(), counted.value_or(aPack.RXData().Count));
    }
    info.lastWholeSprite = aPack.RXData().Count;
    return info;
  }
  const std::filesystem::path found = vt::RequireDataFile({}, source);
  if (ArchiveKind(source) == ".rxx") {
    aPack.SetOnProgress(report("loading " + aSource));
    try {
      aPack.LoadFromRXXFile(found, 1);
    } catch (const vt::EVTStreamError&) {
      // The archive ended inside a sprite too large to read before its data
      // arrived: what came before it stands, as for any early end.
      if (!aPack.EndedEarly()) throw;
    }
    aPack.SetOnProgress({});
    info.endedEarly = aPack.EndedEarly();
    info.lastWholeSprite = aPack.LastWholeSprite();
    info.checkFailure = aPack.CheckFailure();
    if (aPack.TrailingBytes() > 0) ReportWarning(TrailingBytesText(aSource, aPack.TrailingBytes()));
  } else {
    if (aOptions.greyPalettes)
      ReportWarning("'" + aSource + "' holds palette indices and is expanded with grey ramps: give --palettes with "
                    "the game's folder for its colours");
    aPack.LoadFromRXFile(found.string());
    info.lastWholeSprite = aPack.RXData().Count;
  }
  return info;
}

std::string EndedEarlyText(const std::string& aSource, const SourceInfo& aInfo) {
  return "'" + aSource + "' ends early; sprites from " + std::to_string(aInfo.lastWholeSprite + 1) +
         " on did not arrive";
}

std::string CheckFailureText(const std::string& aSource, const std::string& aFailure) {
  return "'" + aSource + "' is damaged after its last sprite (" + aFailure + ")";
}

std::string TrailingBytesText(const std::string& aSource, uint64_t aBytes) {
  return "'" + aSource + "' holds " + std::to_string(aBytes) + (aBytes == 1 ? " byte" : " bytes") +
         " after its archive, which are ignored";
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
