/*
 * Runs a program to its end and returns its exit code with what it wrote to standard output and
 * standard error. Both streams go to temporary files that are read and deleted after the program
 * has ended, so a large output cannot fill a pipe and block it. Windows and POSIX have separate
 * implementations behind the same functions. RunWithUnwritableOutput does the same with a standard
 * output on which writes fail, to see how a program copes with that.
 */
#include "RunProcess.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vttest {

namespace {
// Gives an empty string when the file cannot be opened. The stream is closed before the removal
// because Windows does not delete a file that is open this way.
std::string ReadAndRemove(const std::filesystem::path& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  in.close();
  std::filesystem::remove(aPath);
  return ss.str();
}
}  // namespace

#ifdef _WIN32

namespace {
std::wstring Wide(const std::string& aText) {
  // MultiByteToWideChar treats a length of 0 as an error. With an explicit length it counts no
  // terminator, so n is exactly the string's size.
  if (aText.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, aText.data(), int(aText.size()), nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, aText.data(), int(aText.size()), wide.data(), n);
  return wide;
}

// One argument as the C runtime's command-line parser reads it back:
// quoted, with the backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& aArg) {
  // An empty argument needs its quotes, or it would vanish from the command line. Backslashes
  // alone need no quoting, as they are special only before a quote.
  if (!aArg.empty() && aArg.find_first_of(L" \t\"") == std::wstring::npos) return aArg;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : aArg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // One backslash followed by a quote becomes three and the quote: two stand for the backslash,
    // the third escapes the quote. Before other characters backslashes stay single.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes are doubled, or the last would escape the closing quote.
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// Opens a file whose handle a child process can inherit; the caller closes it.
HANDLE Inheritable(const std::filesystem::path& aPath) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(aPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}
}  // namespace

// aOutput, when given, is the program's standard output instead of a file.
ProcessResult Run(const std::string& aProgram, const std::vector<std::string>& aArgs, HANDLE aOutput) {
  const auto tmp = std::filesystem::temp_directory_path();
  const std::string stem = "vt_run_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(std::rand());
  const auto outPath = tmp / (stem + ".out");
  const auto errPath = tmp / (stem + ".err");
  std::wstring line = Quoted(Wide(aProgram));
  for (const auto& a : aArgs) line += L" " + Quoted(Wide(a));

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = aOutput ? aOutput : Inheritable(outPath);
  startup.hStdError = Inheritable(errPath);
  PROCESS_INFORMATION process{};
  ProcessResult result;
  // CreateProcessW may write into the command line, so it gets the string's own buffer. Handle
  // inheritance must be on for the child to receive the output files.
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) result.exitCode = int(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // A handle passed in belongs to the caller. The others are closed before ReadAndRemove, since a
  // file opened without delete sharing cannot be removed while a handle is open.
  if (!aOutput) CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  if (!aOutput) result.out = ReadAndRemove(outPath);
  result.err = ReadAndRemove(errPath);
  return result;
}

ProcessResult RunProcess(const std::string& aProgram, const std::vector<std::string>& aArgs) {
  return Run(aProgram, aArgs, nullptr);
}

ProcessResult RunWithUnwritableOutput(const std::string& aProgram, const std::vector<std::string>& aArgs) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("vt_run_" + std::to_string(GetCurrentProcessId()) + "_readonly_" + std::to_string(std::rand()));
  std::ofstream(path).close();
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // Opened for reading only, so the program's writes to its standard output fail. OPEN_EXISTING
  // needs the file created just above.
  const HANDLE readOnly = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ProcessResult result = Run(aProgram, aArgs, readOnly);
  CloseHandle(readOnly);
  std::filesystem::remove(path);
  return result;
}

#else

ProcessResult RunProcess(const std::string& aProgram, const std::vector<std::string>& aArgs) {
  const auto tmp = std::filesystem::temp_directory_path();
  // std::rand gives the same sequence in every process that has not seeded it, so the process id
  // is what keeps test programs running in parallel apart.
  const std::string stem = "vt_run_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand());
  const auto outPath = tmp / (stem + ".out");
  const auto errPath = tmp / (stem + ".err");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens the files itself as descriptors 1 and 2, leaving nothing for the parent to
  // close.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  // The pointers refer to the caller's strings, which outlive the call. The list must end with a
  // null pointer.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(aProgram.c_str()));
  for (const auto& a : aArgs) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  ProcessResult result;
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, aProgram.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit code, so exitCode then keeps its initial value, as
    // it does when the start fails.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  result.out = ReadAndRemove(outPath);
  result.err = ReadAndRemove(errPath);
  return result;
}

#endif

#ifndef _WIN32
ProcessResult RunWithUnwritableOutput(const std::string& aProgram, const std::vector<std::string>& aArgs) {
  // The shell receives the program as $0 and its arguments as $@, so none of them needs escaping,
  // and exec makes the program's exit code the shell's. Every write to /dev/full fails as if the
  // disk were full; out stays empty, while standard error is still captured.
  std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >/dev/full", aProgram};
  args.insert(args.end(), aArgs.begin(), aArgs.end());
  return RunProcess("/bin/sh", args);
}
#endif

ProcessResult RunVtres(const std::vector<std::string>& aArgs) { return RunProcess(VTRES_PATH, aArgs); }

}  // namespace vttest
