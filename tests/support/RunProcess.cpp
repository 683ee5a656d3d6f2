#include "RunProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace vttest {

namespace {
std::string ReadAndRemove(const std::filesystem::path& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  in.close();
  std::filesystem::remove(aPath);
  return ss.str();
}
}  // namespace

ProcessResult RunProcess(const std::string& aProgram, const std::vector<std::string>& aArgs) {
  const auto tmp = std::filesystem::temp_directory_path();
  const std::string stem = "vt_run_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand());
  const auto outPath = tmp / (stem + ".out");
  const auto errPath = tmp / (stem + ".err");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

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
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  result.out = ReadAndRemove(outPath);
  result.err = ReadAndRemove(errPath);
  return result;
}

ProcessResult RunVtres(const std::vector<std::string>& aArgs) { return RunProcess(VTRES_PATH, aArgs); }

}  // namespace vttest
