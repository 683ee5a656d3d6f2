#include <CLI/CLI.hpp>
#include <iostream>

#include "BrelUtils.h"
#include "VT_Platform.h"
#include "VT_ResTileset.h"
#include "vtres.h"

namespace vtres {

namespace {

class Pattern final : public Command {
public:
  void Declare(CLI::App& aApp) override {
    aApp.add_option("FILE", fFile);
    fCsvOption = aApp.add_option("--csv", fCsv);
  }

  int Run() override {
    if (fCsvOption->count() > 0 && fCsv.empty()) throw UsageError("--csv needs a value");
    if (fFile.empty()) throw UsageError("pattern needs a FILE");
    if (fCsv.empty()) throw UsageError("pattern needs --csv OUT");
    // The engine reads a missing pattern file as empty tables; here it is an
    // error the user should see.
    const vt::TVTResTileset tileset(vt::RequireDataFile({}, vt::PathOf(fFile)));
    tileset.ExportPatternDat(vt::PathOf(fCsv));
    std::cout << "CRC " << tileset.CRC() << "\n";
    return ExitOk;
  }

private:
  std::string fFile, fCsv;
  CLI::Option* fCsvOption = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakePattern() { return std::make_unique<Pattern>(); }

}  // namespace vtres
