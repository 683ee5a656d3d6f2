#pragma once
// Small shared helpers: freeing through a reference, powers of two, swapping
// and the engine's data checksum.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vt {

class TVTMemoryStream;

// Frees the owned object and empties the pointer.
template <typename T>
void FreeAndClear(std::unique_ptr<T>& aObject) {
  aObject.reset();
}

// Smallest power of two not below aValue, for 1 to 2^31; 0 and values above
// 2^31 give 0.
constexpr uint32_t NextPowerOfTwo(uint32_t aValue) {
  uint32_t v = aValue - 1;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return v + 1;
}

inline void SwapValues(uint16_t& A, uint16_t& B) { std::swap(A, B); }
inline void SwapValues(int32_t& A, int32_t& B) { std::swap(A, B); }

// The engine's data checksum: the two Adler-32 sums with A left unreduced
// until the end and the halves swapped (A high, B low). Stored checksums
// depend on this exact form. Bytes may be fed in pieces of any size: the
// value depends only on the bytes, not on where they were split.
class TVTChecksum {
public:
  void Update(const uint8_t* aData, size_t aSize);
  uint32_t Value() const;

private:
  uint32_t fA = 1;  // wraps at 2^32 by definition; reduced only in Value
  uint32_t fB = 0;
};

// 0 when the file does not exist; read errors of an existing file raise.
// The file is read in pieces, so memory does not grow with its size.
uint32_t FileChecksum(const std::filesystem::path& aFileName);
uint32_t StreamChecksum(const TVTMemoryStream& aStream);
uint32_t StreamChecksum(const uint8_t* aData, size_t aSize);

// aText with ASCII letters in lower case: file names are compared without
// regard to case.
std::string LowerCase(std::string aText);

// aRoot / aRelative, where each part that does not exist is replaced by a
// sibling whose name differs only in case: game folders are often copied from
// Windows. When no such file exists the plain path comes back.
std::filesystem::path ResolvePathNoCase(const std::filesystem::path& aRoot, const std::filesystem::path& aRelative);

// The one place that finds a data file: aRoot / aRelative looked up without
// regard to case. Empty when nothing of that name exists; a folder or other
// non-file in its place, or a path that cannot be inspected (no permission),
// raises EVTFileError with the path.
std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& aRoot,
                                                  const std::filesystem::path& aRelative);
// One folder's entries, read at most once and looked up without regard to
// case, as on the artists' systems: a name found as written costs one look
// at that file, and a missing or differently cased one a lookup in the
// listing, which is read the first time it is needed; never another read of
// the folder. Several threads may look names up at once.
class TFolderListing {
public:
  struct TEntry {
    std::string Name;                                                       // as stored
    std::filesystem::file_type Type = std::filesystem::file_type::unknown;  // of the entry itself, not a link's target
  };

  explicit TFolderListing(const std::filesystem::path& aFolder) : fFolder(aFolder) {}

  const std::filesystem::path& Folder() const { return fFolder; }
  // By name. Raises EVTFileError when the folder cannot be listed.
  const std::vector<TEntry>& Entries() const;
  // The plain file of that name (the exact name first, else the first in name
  // order that differs only in case), if any. A link raises EVTFileError,
  // since a folder that came from someone else could lead outside itself
  // through it; so does a folder or another non-file of that name.
  std::optional<std::filesystem::path> Find(std::string_view aName) const;

private:
  // Reads the folder, once.
  void List() const;

  std::filesystem::path fFolder;
  mutable std::once_flag fListed;
  mutable std::atomic<bool> fHaveList{false};  // set once the listing is whole
  mutable std::vector<TEntry> fEntries;
  mutable std::unordered_map<std::string, size_t> fByLowerName;  // into fEntries
};

// How many times this process has read a folder to look names up in it.
// Lookups should not grow with the folder: tests count them.
uint64_t FolderReads();

// Writes aFileName through aWrite into a temporary file beside it, which is
// renamed over aFileName only once complete: a failure (aWrite raising, a full
// disk) leaves the old file, or none, and never a half-written one. Raises
// EVTFileError naming the file.
void WriteFileAtomically(const std::filesystem::path& aFileName, const std::function<void(std::FILE*)>& aWrite);
void WriteFileAtomically(const std::filesystem::path& aFileName, const void* aData, size_t aSize);

// As FindDataFile, for callers to whom a missing file is an error too.
std::filesystem::path RequireDataFile(const std::filesystem::path& aRoot, const std::filesystem::path& aRelative);

}  // namespace vt
