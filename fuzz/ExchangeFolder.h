#pragma once
// A sprite exchange folder for the import fuzz targets: fixed files plus
// links to the memfd that holds the current input, so that AddImage reads
// the input under an exchange name without touching the disk per input.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzFile.h"

class ExchangeFolder {
public:
  // aInputNames are linked to the input; the folder goes at exit.
  explicit ExchangeFolder(const std::vector<std::string>& aInputNames) {
    char pattern[] = "/tmp/vt_fuzz_exchange_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    fPath = std::string(pattern) + "/";
    const std::filesystem::path input = WriteFuzzFile(nullptr, 0, "");
    for (const std::string& name : aInputNames) std::filesystem::create_symlink(input, fPath + name);
  }
  ~ExchangeFolder() {
    std::error_code ec;
    std::filesystem::remove_all(fPath, ec);
  }
  const std::string& Path() const { return fPath; }

private:
  std::string fPath;
};
