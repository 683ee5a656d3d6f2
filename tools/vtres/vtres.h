#pragma once
// Shared pieces of the vtres commands.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
}

namespace vtres {

enum ExitCode { ExitOk = 0, ExitDataError = 1, ExitUsage = 2 };

// A wrong command line: reported with the command's help hint, exit 2.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One command: its arguments are bound to members by Declare, then Run acts
// on them. Run raises UsageError for arguments it finds wrong; any other
// exception is a data or file error (exit 1).
class Command {
public:
  virtual ~Command() = default;
  virtual void Declare(CLI::App& aApp) = 0;
  virtual int Run() = 0;
};

std::unique_ptr<Command> MakeChecksum();
std::unique_ptr<Command> MakeHouses();
std::unique_ptr<Command> MakePattern();
std::unique_ptr<Command> MakeInfo();
std::unique_ptr<Command> MakePalette();

// Prints "vtres: TEXT" on stderr.
void ReportError(const std::string& aText);

// aValue as JSON text with a space after each ':' and ',', on one line.
std::string JsonText(const nlohmann::ordered_json& aValue);

}  // namespace vtres
