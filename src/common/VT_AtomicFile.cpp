#include "VT_AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "VT_Errors.h"

namespace vt {

namespace {

std::string Reason(const char* aWhat) { return std::string(aWhat) + " (" + std::strerror(errno) + ")"; }

}  // namespace

TVTAtomicFile::TVTAtomicFile(const std::filesystem::path& aFileName) : fTarget(aFileName) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = "." + aFileName.filename().string() + "." + std::to_string(::getpid()) + ".";
  // O_EXCL: never write into a file someone else made under the same name.
  // Mode 0666 lets the umask decide, as for any new file.
  for (int attempt = 0; fHandle < 0; ++attempt) {
    fTemp = aFileName.parent_path() / (stem + std::to_string(counter++) + ".tmp");
    fHandle = ::open(fTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fHandle < 0 && (errno != EEXIST || attempt >= 100))
      throw EVTFileError(Reason("Cannot create file"), aFileName);
  }
}

TVTAtomicFile::~TVTAtomicFile() {
  if (fHandle >= 0) {
    ::close(fHandle);
    ::unlink(fTemp.c_str());
  }
}

void TVTAtomicFile::Write(const void* aData, size_t aSize) {
  const auto* at = static_cast<const uint8_t*>(aData);
  while (aSize > 0) {
    const ssize_t n = ::write(fHandle, at, aSize);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw EVTFileError(Reason("Cannot write file"), fTarget);
    at += n;
    aSize -= size_t(n);
  }
}

void TVTAtomicFile::Commit() {
  // Flushed first, so that a crash after the rename cannot leave an empty file.
  if (::fsync(fHandle) != 0) throw EVTFileError(Reason("Cannot write file"), fTarget);
  if (::rename(fTemp.c_str(), fTarget.c_str()) != 0) throw EVTFileError(Reason("Cannot replace file"), fTarget);
  ::close(fHandle);
  fHandle = -1;
}

}  // namespace vt
