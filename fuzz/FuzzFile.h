#pragma once
// The loaders read files: each input is written to one scratch file per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline std::filesystem::path WriteFuzzFile(const uint8_t* aData, size_t aSize, const char* aExtension) {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vt_fuzz_" + std::to_string(getpid()) + aExtension);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(aData), std::streamsize(aSize));
  return path;
}
