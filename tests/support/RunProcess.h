#pragma once
// Runs a program to completion and captures what it printed, for end-to-end
// tests of the command-line tools.
#include <string>
#include <vector>

namespace vttest {

struct ProcessResult {
  int exitCode = -1;  // -1 when the program could not be started or was killed
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& aProgram, const std::vector<std::string>& aArgs);

// The built vtres.
ProcessResult RunVtres(const std::vector<std::string>& aArgs);

// Runs aProgram with a standard output that takes no byte: /dev/full on
// Linux, a handle opened for reading only on Windows. Its error output is
// captured.
ProcessResult RunWithUnwritableOutput(const std::string& aProgram, const std::vector<std::string>& aArgs);

}  // namespace vttest
