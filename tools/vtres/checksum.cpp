#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "BrelUtils.h"
#include "VT_Platform.h"
#include "vtres.h"

namespace vtres {

namespace {

class Checksum final : public Command {
public:
  void Declare(CLI::App& aApp) override { aApp.add_option("FILE", fFiles); }

  int Run() override {
    if (fFiles.empty()) throw UsageError("checksum needs at least one FILE");
    int result = ExitOk;
    for (const std::string& path : fFiles) {
      try {
        // FileChecksum treats a missing file as 0; here it is an error the user should see.
        std::cout << vt::FileChecksum(vt::RequireDataFile({}, vt::PathOf(path))) << "  " << path << "\n";
      } catch (const std::exception& e) {
        ReportError(e.what());
        result = ExitDataError;
      }
    }
    return result;
  }

private:
  std::vector<std::string> fFiles;
};

}  // namespace

std::unique_ptr<Command> MakeChecksum() { return std::make_unique<Checksum>(); }

}  // namespace vtres
