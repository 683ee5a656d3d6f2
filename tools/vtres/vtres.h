#pragma once
// Shared pieces of the vtres commands.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vtres {

enum ExitCode { ExitOk = 0, ExitDataError = 1, ExitUsage = 2 };

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* summary;
  const char* help;  // the full --help text
  std::function<int(const Args&)> run;
};

// Prints "vtres: TEXT" on stderr.
void ReportError(const std::string& aText);
// Prints a usage error and the command's help hint; returns ExitUsage.
int UsageError(const Command& aCommand, const std::string& aText);
bool WantsHelp(const Args& aArgs);
const Command& CommandNamed(const std::string& aName);

int RunChecksum(const Args& aArgs);
int RunHouses(const Args& aArgs);
int RunPattern(const Args& aArgs);
int RunInfo(const Args& aArgs);
int RunPalette(const Args& aArgs);

}  // namespace vtres
