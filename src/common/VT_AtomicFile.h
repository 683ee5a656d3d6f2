#pragma once
// A file written under a temporary name beside its target and renamed over
// the target only when complete: whoever opens the target finds the old file
// (or none) or the whole new one, never a part.
#include <cstddef>
#include <filesystem>

namespace vt {

class TVTAtomicFile {
public:
  // Creates the temporary file in aFileName's folder, which must exist.
  // Raises EVTFileError naming aFileName.
  explicit TVTAtomicFile(const std::filesystem::path& aFileName);
  // Removes the temporary file unless Commit succeeded.
  ~TVTAtomicFile();
  TVTAtomicFile(const TVTAtomicFile&) = delete;
  TVTAtomicFile& operator=(const TVTAtomicFile&) = delete;

  // Raises EVTFileError when the bytes cannot be written.
  void Write(const void* aData, size_t aSize);
  // Flushes the file to disk and renames it over the target.
  void Commit();

private:
  std::filesystem::path fTarget;
  std::filesystem::path fTemp;
  int fHandle = -1;
};

}  // namespace vt
