#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

#include "BrelUtils.h"
#include "VT_Errors.h"
#include "vtres.h"

namespace vtres {

namespace {

std::string Lower(std::string aText) {
  for (char& c : aText) c = char(std::tolower(static_cast<unsigned char>(c)));
  return aText;
}

}  // namespace

vt::TRXType ChooseKind(const std::string& aKindOption, const std::vector<std::filesystem::path>& aNames) {
  if (!aKindOption.empty()) {
    for (int t = 0; t < vt::RXTypeCount; ++t)
      if (aKindOption == vt::RXKindNames[size_t(t)]) return vt::TRXType(t);
    throw UsageError("unknown kind '" + aKindOption + "' (kinds: " + vt::RXKindList() + ")");
  }
  for (const auto& name : aNames)
    if (const auto kind = vt::RXTypeOfArchive(name)) return *kind;
  throw UsageError("cannot tell the kind of pack from '" + aNames.front().string() + "': give --kind (" +
                   vt::RXKindList() + ")");
}

std::string AsFolder(const std::string& aFolder) {
  return aFolder.empty() || aFolder.back() == '/' ? aFolder : aFolder + "/";
}

void LoadPalettes(vt::TVTResPalettes& aPalettes, const std::string& aFolder) {
  if (aFolder.empty()) return aPalettes.UseGreyRamps();
  const auto status = std::filesystem::status(aFolder);
  if (!std::filesystem::is_directory(status)) throw vt::EVTFileError("No such folder", aFolder);
  aPalettes.LoadPalettes(AsFolder(aFolder));
}

std::string ArchiveKind(const std::filesystem::path& aPath) {
  const std::string extension = Lower(aPath.extension().string());
  return extension == ".rxx" || extension == ".rx" ? extension : "";
}

std::string CountFileName(vt::TRXType aKind) { return std::to_string(int(aKind) + 1) + ".txt"; }

void LoadSource(vt::TVTSpritePackEdit& aPack, const std::string& aSource) {
  std::error_code ec;
  if (std::filesystem::is_directory(aSource, ec)) {
    // Without its count file the folder would load as an empty pack.
    vt::RequireDataFile(aSource, CountFileName(aPack.RT()));
    return aPack.LoadFromFolder(AsFolder(aSource));
  }
  const std::filesystem::path found = vt::RequireDataFile({}, aSource);
  if (ArchiveKind(aSource) == ".rxx") aPack.LoadFromRXXFile(found, 1);
  else aPack.LoadFromRXFile(found.string());
}

Progress::Progress() : fShown(isatty(STDERR_FILENO) == 1) {}

Progress::~Progress() {
  if (fShown && fStarted) std::cerr << "\r\033[K" << std::flush;
}

void Progress::Step(const std::string& aWhat, int aDone, int aTotal) {
  if (!fShown) return;
  fStarted = true;
  constexpr int Width = 30;
  const int filled = aTotal > 0 ? Width * std::clamp(aDone, 0, aTotal) / aTotal : 0;
  std::cerr << "\r\033[K[" << std::string(size_t(filled), '#') << std::string(size_t(Width - filled), ' ') << "] "
            << aWhat << std::flush;
}

}  // namespace vtres
