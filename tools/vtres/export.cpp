#include <CLI/CLI.hpp>
#include <iostream>

#include "BrelUtils.h"
#include "VT_CommonClasses.h"
#include "VT_ExchangeFolder.h"
#include "VT_Platform.h"
#include "vtres.h"

namespace vtres {

namespace {

// The pictures that the engine's own folder import cannot read back from a
// painted folder: it takes four-digit numbers and pictures of some pixels.
void WarnOfWhatPaintedLoses(const vt::TRXData& aData, int32_t aLast) {
  int32_t highNumbers = 0, withoutPixels = 0;
  for (int32_t i = 1; i <= aLast; ++i) {
    if (aData.Flag[i] != 1) continue;
    if (aData.Size[i].X == 0 || aData.Size[i].Y == 0)
      ++withoutPixels;
    else if (i >= 10000)
      ++highNumbers;
  }
  if (highNumbers > 0)
    ReportWarning(std::to_string(highNumbers) +
                  " sprites numbered from 10000 on are written but cannot be read back from a painted folder");
  if (withoutPixels > 0)
    ReportWarning(std::to_string(withoutPixels) +
                  " present sprites without pixels have no picture in a painted folder");
}

class Export final : public Command {
public:
  void Declare(CLI::App& aApp) override {
    aApp.add_option("ARCHIVE", fArchive);
    aApp.add_option("OUTDIR", fOutDir);
    aApp.add_option("--kind", fKind);
    aApp.add_option("--palettes", fPalettes);
    aApp.add_flag("--painted", fPainted);
  }

  int Run() override {
    if (fArchive.empty() || fOutDir.empty()) throw UsageError("export needs ARCHIVE and OUTDIR");
    RequireSources(fKind, {fArchive}, SourceKinds::Archives);
    const vt::TRXType kind = ChooseKind(fKind, {vt::PathOf(fArchive)});
    Progress progress;
    vt::TVTResPalettes palettes;
    LoadPalettes(palettes, fPalettes);
    vt::TVTSpritePackEdit pack(kind, palettes);
    const vt::TSpriteSourceReport source = LoadSource(pack, fArchive, {false, &progress, fPalettes.empty()});
    // What arrived is exported; what did not is left out, not made up.
    if (source.EndedEarly) ReportWarning(vt::EndedEarlyText(fArchive, source.LastWholeSprite) + "; they are left out");
    if (!source.CheckFailure.empty())
      ReportWarning(vt::CheckFailureText(fArchive, source.CheckFailure) + "; its sprites are exported as they read");
    const vt::TRXData& d = pack.RXData();
    const int32_t last = source.LastWholeSprite;
    // One export never mixes into another: what an earlier one left would
    // decide what a build reads.
    if (const int32_t removed = vt::RemoveEarlierExport(vt::PathOf(fOutDir), kind); removed > 0)
      std::cout << "removed " << removed << (removed == 1 ? " file" : " files") << " of an earlier export\n";
    int32_t written = 0;
    if (fPainted) {
      WarnOfWhatPaintedLoses(d, last);
      written = ExportPainted(pack, last, progress);
    } else {
      written =
          vt::ExportExchangeFolder(pack, vt::PathOf(fOutDir), last, progress.Reporter("exporting into " + fOutDir));
    }
    progress.Clear();
    std::cout << "exported " << written << " sprites\n";
    return ExitOk;
  }

private:
  // The engine's own form: painted pictures with area companions.
  int32_t ExportPainted(vt::TVTSpritePackEdit& aPack, int32_t aLast, Progress& aProgress) {
    const vt::TRXData& d = aPack.RXData();
    for (int32_t i = aLast + 1; i <= d.Count; ++i) aPack.Delete(i);
    aPack.SetOnProgress(aProgress.Reporter("exporting into " + fOutDir));
    aPack.ExportAll(AsFolder(fOutDir));
    // The count file lets `vtres build OUTDIR` put the same pack together again.
    vt::TVTMemoryStream count;
    const std::string countLine = std::to_string(d.Count) + "\r\n";
    count.WriteBuffer(countLine.data(), countLine.size());
    count.SaveToFile(vt::PathOf(fOutDir) / vt::CountFileName(aPack.RT()));
    int32_t written = 0;
    for (int32_t i = 1; i <= d.Count; ++i) written += d.Flag[i] == 1 && d.Size[i].X > 0 && d.Size[i].Y > 0;
    return written;
  }

  std::string fArchive, fOutDir, fKind, fPalettes;
  bool fPainted = false;
};

}  // namespace

std::unique_ptr<Command> MakeExport() { return std::make_unique<Export>(); }

}  // namespace vtres
