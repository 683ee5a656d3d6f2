#include <filesystem>
#include <iostream>

#include "VT_Defaults.h"
#include "VT_ResHouses.h"
#include "vtres.h"

namespace vtres {

int RunHouses(const Args& aArgs) {
  const Command& command = CommandNamed("houses");
  std::string root, csv;
  bool haveRoot = false;
  for (size_t i = 0; i < aArgs.size(); ++i) {
    const std::string& a = aArgs[i];
    if (a != "--root" && a != "--csv") return UsageError(command, "unexpected argument '" + a + "'");
    if (i + 1 >= aArgs.size()) return UsageError(command, a + " needs a value");
    (a == "--root" ? root : csv) = aArgs[++i];
    if (a == "--root") haveRoot = true;
  }
  if (csv.empty()) return UsageError(command, "houses needs --csv OUT");
  if (haveRoot && root.empty()) return UsageError(command, "--root needs a folder");

  // The engine builds its data paths by appending to this root.
  vt::EngineRootPath = root;
  const std::filesystem::path dat = vt::TVTResHouses::HousesFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(dat, ec)) {
    ReportError("cannot read '" + dat.string() + "': no such file");
    return ExitDataError;
  }
  const vt::TVTResHouses houses;
  houses.ExportCSV(csv);
  std::cout << "CRC " << houses.CRC() << "\n";
  return ExitOk;
}

}  // namespace vtres
