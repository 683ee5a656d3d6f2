#include <iostream>
#include <sstream>

#include "BrelUtils.h"
#include "VT_ResPalettes.h"
#include "vtres.h"

namespace vtres {

int RunPalette(const Args& aArgs) {
  const Command& command = CommandNamed("palette");
  for (const std::string& a : aArgs)
    if (a.size() > 1 && a[0] == '-') return UsageError(command, "unknown option '" + a + "'");
  if (aArgs.size() != 1) return UsageError(command, "palette needs exactly one FILE");
  const std::string& path = aArgs[0];
  std::error_code ec;
  // The engine turns a missing file into the grey ramp; here the user asked for this file.
  if (!std::filesystem::exists(vt::ResolvePathNoCase({}, path), ec)) {
    ReportError("cannot read '" + path + "': no such file");
    return ExitDataError;
  }
  vt::TVTPaletteInfo palette;
  palette.LoadFromFile(path);
  std::ostringstream out;
  const auto& d = palette.Data();
  for (int i = 0; i < 256; ++i) out << i << ' ' << int(d[i * 3]) << ' ' << int(d[i * 3 + 1]) << ' ' << int(d[i * 3 + 2]) << '\n';
  std::cout << out.str();
  return ExitOk;
}

}  // namespace vtres
