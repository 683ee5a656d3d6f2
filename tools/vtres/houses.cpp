#include <CLI/CLI.hpp>
#include <iostream>

#include "BrelUtils.h"
#include "VT_Platform.h"
#include "VT_ResHouses.h"
#include "vtres.h"

namespace vtres {

namespace {

class Houses final : public Command {
public:
  void Declare(CLI::App& aApp) override {
    fRootOption = aApp.add_option("--root", fRoot);
    aApp.add_option("--csv", fCsv);
  }

  int Run() override {
    if (fCsv.empty()) throw UsageError("houses needs --csv OUT");
    if (fRootOption->count() > 0 && fRoot.empty()) throw UsageError("--root needs a folder");
    // The engine asserts the file is there; here its absence is the user's to hear about.
    vt::RequireDataFile({}, vt::TVTResHouses::HousesFilePath(vt::PathOf(fRoot)));
    const vt::TVTResHouses houses(vt::PathOf(fRoot));
    houses.ExportCSV(vt::PathOf(fCsv));
    std::cout << "CRC " << houses.CRC() << "\n";
    return ExitOk;
  }

private:
  std::string fRoot, fCsv;
  CLI::Option* fRootOption = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeHouses() { return std::make_unique<Houses>(); }

}  // namespace vtres
