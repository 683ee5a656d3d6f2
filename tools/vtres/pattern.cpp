#include <filesystem>
#include <iostream>

#include "VT_ResTileset.h"
#include "vtres.h"

namespace vtres {

int RunPattern(const Args& aArgs) {
  const Command& command = CommandNamed("pattern");
  std::string file, csv;
  for (size_t i = 0; i < aArgs.size(); ++i) {
    const std::string& a = aArgs[i];
    if (a == "--csv") {
      if (i + 1 >= aArgs.size() || aArgs[i + 1].empty()) return UsageError(command, "--csv needs a value");
      csv = aArgs[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError(command, "unknown option '" + a + "'");
    } else if (file.empty()) {
      file = a;
    } else {
      return UsageError(command, "unexpected argument '" + a + "'");
    }
  }
  if (file.empty()) return UsageError(command, "pattern needs a FILE");
  if (csv.empty()) return UsageError(command, "pattern needs --csv OUT");

  // The engine reads a missing pattern file as empty tables; here it is an
  // error the user should see.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    ReportError("cannot read '" + file + "': no such file");
    return ExitDataError;
  }
  const vt::TVTResTileset tileset(file);
  tileset.ExportPatternDat(csv);
  std::cout << "CRC " << tileset.CRC() << "\n";
  return ExitOk;
}

}  // namespace vtres
