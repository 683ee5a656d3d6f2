#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "VT_CommonClasses.h"
#include "vtres.h"

namespace vtres {

namespace {

class Export final : public Command {
public:
  void Declare(CLI::App& aApp) override {
    aApp.add_option("ARCHIVE", fArchive);
    aApp.add_option("OUTDIR", fOutDir);
    aApp.add_option("--kind", fKind);
    aApp.add_option("--palettes", fPalettes);
  }

  int Run() override {
    if (fArchive.empty() || fOutDir.empty()) throw UsageError("export needs ARCHIVE and OUTDIR");
    if (ArchiveKind(fArchive).empty())
      throw UsageError("cannot tell the format of '" + fArchive + "': the name must end in .rxx or .rx");
    const vt::TRXType kind = ChooseKind(fKind, {fArchive});
    Progress progress;
    vt::TVTResPalettes palettes;
    LoadPalettes(palettes, fPalettes);
    vt::TVTSpritePackEdit pack(kind, palettes);
    progress.Step("loading " + fArchive, 0, 2);
    LoadSource(pack, fArchive);
    progress.Step("exporting into " + fOutDir, 1, 2);
    pack.ExportAll(AsFolder(fOutDir));
    const vt::TRXData& d = pack.RXData();
    // The count file lets `vtres build OUTDIR` put the same pack together again.
    vt::TVTMemoryStream count;
    const std::string countLine = std::to_string(d.Count) + "\r\n";
    count.WriteBuffer(countLine.data(), countLine.size());
    count.SaveToFile(std::filesystem::path(fOutDir) / CountFileName(kind));
    const auto written = std::count(d.Flag.begin() + (d.Flag.empty() ? 0 : 1), d.Flag.end(), uint8_t(1));
    progress.Step("done", 2, 2);
    std::cout << "exported " << written << " sprites\n";
    return ExitOk;
  }

private:
  std::string fArchive, fOutDir, fKind, fPalettes;
};

}  // namespace

std::unique_ptr<Command> MakeExport() { return std::make_unique<Export>(); }

}  // namespace vtres
