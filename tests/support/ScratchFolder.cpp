/*
 * Makes a uniquely named folder for a test and deletes its tree on destruction, with two helpers
 * that move whole files in and out as raw bytes. Creating, reading and writing throw on failure;
 * removal stays silent.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace vt::fixtures {

ScratchFolder::ScratchFolder() {
#ifdef _WIN32
  // No mkdtemp: a random name, taken only if nobody has it.
  std::random_device random;
  for (int attempt = 0; attempt < 100 && fPath.empty(); ++attempt) {
    const auto path = std::filesystem::temp_directory_path() / ("vt_tests_" + std::to_string(random()));
    // create_directory returns false when the name exists, so a taken folder leads to another try
    // instead of being shared.
    if (std::filesystem::create_directory(path)) fPath = path;
  }
  if (fPath.empty()) throw std::runtime_error("cannot create a scratch folder");
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "vt_tests_XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
  fPath = pattern;
#endif
}

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal cannot throw out of the destructor and end the program.
  std::error_code ec;
  std::filesystem::remove_all(fPath, ec);
}

std::string ReadWholeFile(const std::filesystem::path& aPath) {
  std::ifstream file(aPath, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + aPath.string());
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteWholeFile(const std::filesystem::path& aPath, const std::vector<uint8_t>& aBytes) {
  if (aPath.has_parent_path()) std::filesystem::create_directories(aPath.parent_path());
  std::ofstream file(aPath, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(aBytes.data()), std::streamsize(aBytes.size()));
  // Flushing here brings out a write error that the stream's destructor would swallow; a failed
  // open ends here too.
  if (!file.flush()) throw std::runtime_error("cannot write " + aPath.string());
}

}  // namespace vt::fixtures
