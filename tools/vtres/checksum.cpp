#include <exception>
#include <iostream>

#include "BrelUtils.h"
#include "vtres.h"

namespace vtres {

int RunChecksum(const Args& aArgs) {
  if (aArgs.empty()) return UsageError(CommandNamed("checksum"), "checksum needs at least one FILE");
  for (const std::string& a : aArgs)
    if (a.size() > 1 && a[0] == '-') return UsageError(CommandNamed("checksum"), "unknown option '" + a + "'");
  int result = ExitOk;
  for (const std::string& path : aArgs) {
    std::error_code ec;
    // FileChecksum treats a missing file as 0; here it is an error the user should see.
    if (!std::filesystem::is_regular_file(path, ec)) {
      ReportError("cannot read '" + path + "': " + (std::filesystem::exists(path, ec) ? "not a file" : "no such file"));
      result = ExitDataError;
      continue;
    }
    try {
      std::cout << vt::FileChecksum(path) << "  " << path << "\n";
    } catch (const std::exception& e) {
      ReportError("cannot read '" + path + "': " + e.what());
      result = ExitDataError;
    }
  }
  return result;
}

}  // namespace vtres
