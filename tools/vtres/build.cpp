#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "BrelUtils.h"
#include "VT_Errors.h"
#include "VT_ExchangeFolder.h"
#include "vtres.h"

namespace vtres {

namespace {

// "3,17,250": every entry a number, or a usage error naming it.
std::vector<int32_t> NumberList(const std::string& aList) {
  std::vector<int32_t> numbers;
  std::stringstream in(aList);
  for (std::string item; std::getline(in, item, ',');) {
    size_t used = 0;
    int32_t n = 0;
    try {
      n = std::stoi(item, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != item.size()) throw UsageError("--delete takes numbers separated by commas, not '" + item + "'");
    numbers.push_back(n);
  }
  return numbers;
}

class Build final : public Command {
public:
  void Declare(CLI::App& aApp) override {
    aApp.add_option("SOURCE", fSource);
    aApp.add_option("OUT", fOut);
    aApp.add_option("--kind", fKind);
    aApp.add_option("--palettes", fPalettes);
    aApp.add_option("--overload", fOverload);
    aApp.add_flag("--trim", fTrim);
    aApp.add_flag("--soften-shadows", fSoften);
    aApp.add_flag("--allow-damaged,--allow-truncated", fAllowDamaged);
    fDeleteOption = aApp.add_option("--delete", fDelete);
  }

  int Run() override {
    if (fSource.empty() || fOut.empty()) throw UsageError("build needs SOURCE and OUT");
    if (ArchiveKind(fOut) != ".rxx") throw UsageError("the output '" + fOut + "' must end in .rxx");
    const std::vector<int32_t> deletions = NumberList(fDelete);
    if (fDeleteOption->count() > 0 && deletions.empty()) throw UsageError("--delete needs a LIST");
    std::error_code ec;
    const bool sourceIsFolder = std::filesystem::is_directory(fSource, ec);
    if (!sourceIsFolder && ArchiveKind(fSource).empty())
      throw UsageError("cannot tell the format of '" + fSource + "': give a folder, an .rxx or an .rx archive");
    RequireInputs(fKind, sourceIsFolder ? std::vector<std::string>{} : std::vector<std::string>{fSource});
    std::vector<std::filesystem::path> names = {fOut}, folders;
    if (sourceIsFolder) folders.push_back(fSource);
    else names.insert(names.begin(), fSource);
    const vt::TRXType kind = ChooseKind(fKind, names, folders);
    if (!fOverload.empty() && !std::filesystem::is_directory(fOverload, ec))
      throw vt::EVTFileError("No such folder", fOverload);

    Progress progress;
    vt::TVTResPalettes palettes;
    LoadPalettes(palettes, fPalettes);
    vt::TVTSpritePackEdit pack(kind, palettes);
    const SourceInfo source = LoadSource(pack, fSource, {fSoften, &progress, fPalettes.empty()});
    if (source.endedEarly) {
      // A pack built from it would hold the lost sprites as present and empty,
      // and nothing after would show the damage.
      if (!fAllowDamaged)
        throw std::runtime_error(EndedEarlyText(fSource, source) +
                                 "; nothing was written (--allow-damaged builds from what arrived)");
      ReportWarning(EndedEarlyText(fSource, source) + "; they are left out");
      for (int32_t i = source.lastWholeSprite + 1; i <= pack.RXData().Count; ++i) pack.Delete(i);
    }
    if (!source.checkFailure.empty()) {
      // Its sprites read, but any of them may be damaged: a new archive would
      // carry the damage under a check value that matches.
      if (!fAllowDamaged)
        throw std::runtime_error(CheckFailureText(fSource, source.checkFailure) +
                                 "; nothing was written (--allow-damaged builds from its sprites as they read)");
      ReportWarning(CheckFailureText(fSource, source.checkFailure) + "; its sprites are taken as they read");
    }
    if (!fOverload.empty()) {
      if (vt::HasExchangeManifest(fOverload, kind)) {
        vt::OverloadFromExchangeFolder(pack, fOverload,
                                       {fSoften, progress.Reporter("overloading from " + fOverload), ReportWarning});
      } else {
        pack.SetOnProgress(progress.Reporter("overloading from " + fOverload));
        pack.OverloadFromFolder(AsFolder(fOverload));
      }
    }
    for (const int32_t n : deletions)
      if (n < 1 || n > pack.RXData().Count)
        throw vt::EVTStreamError("cannot delete sprite " + std::to_string(n) + ": the pack holds sprites 1 to " +
                                 std::to_string(pack.RXData().Count));
    for (const int32_t n : deletions) pack.Delete(n);
    int32_t trimmed = 0;
    if (fTrim) {
      progress.Show("trimming", 0, 0);
      trimmed = pack.TrimSprites();
    }
    progress.Show("writing " + fOut, 0, 0);
    pack.SaveToRXXFile(fOut);
    progress.Clear();
    std::cout << "count " << pack.RXData().Count << "\n";
    if (fTrim) std::cout << "trimmed " << trimmed << " pixels\n";
    return ExitOk;
  }

private:
  std::string fSource, fOut, fKind, fPalettes, fOverload, fDelete;
  bool fTrim = false, fSoften = false, fAllowDamaged = false;
  CLI::Option* fDeleteOption = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeBuild() { return std::make_unique<Build>(); }

}  // namespace vtres
