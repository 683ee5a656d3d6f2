#pragma once
// The loaders read files: each input is written to one in-memory file per
// process (memfd), reopened by the loaders through /proc/self/fd. Nothing
// touches the disk and nothing is left behind.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path WriteFuzzFile(const uint8_t* aData, size_t aSize, const char* aExtension) {
  static const int fd = memfd_create((std::string("vt_fuzz") + aExtension).c_str(), MFD_CLOEXEC);
  static const std::filesystem::path path = "/proc/self/fd/" + std::to_string(fd);
  size_t written = 0;
  bool ok = fd >= 0 && ftruncate(fd, 0) == 0;
  while (ok && written < aSize) {
    const ssize_t n = pwrite(fd, aData + written, aSize - written, off_t(written));
    ok = n > 0;
    if (ok) written += size_t(n);
  }
  if (!ok) {
    std::perror("vt_fuzz: cannot write the input file");
    std::abort();
  }
  return path;
}
