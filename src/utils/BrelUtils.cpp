#include "BrelUtils.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "VT_CommonClasses.h"
#include "VT_Errors.h"
#include "VT_Platform.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VT_HAVE_X86 1
#endif

namespace vt {

namespace {

constexpr uint32_t Base = 65521;
// Bytes summed in one block: per-lane sums stay within 32 bits.
constexpr size_t BlockSize = 8192;

// A block of n bytes contributes sum(c) to A and sum((n - i) * c_i), i from 0,
// plus n * A to B, provided A never reaches the wrap inside the block.
struct BlockSums {
  uint64_t sum;
  uint64_t weighted;
};

BlockSums BlockSumsScalar(const uint8_t* aData, size_t aSize) {
  uint64_t a = 0, b = 0;
  for (size_t i = 0; i < aSize; ++i) {
    a += aData[i];
    b += a;
  }
  return {a, b};
}

#ifdef VT_HAVE_X86
// Two 32-byte chunks a step: byte k of a 64-byte step weighs 64 - k; the
// step's sums reach every later byte through `previous`.
__attribute__((target("avx2"))) BlockSums BlockSumsAvx2(const uint8_t* aData, size_t aSize) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ones = _mm256_set1_epi16(1);
  const __m256i weightsHigh = _mm256_set_epi8(33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                                              51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64);
  const __m256i weightsLow = _mm256_set_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                             22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32);
  __m256i sums = zero, weighted = zero, previous = zero;
  const size_t steps = aSize / 64;
  for (size_t j = 0; j < steps; ++j) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(aData + 64 * j));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(aData + 64 * j + 32));
    previous = _mm256_add_epi32(previous, sums);
    sums = _mm256_add_epi32(sums, _mm256_add_epi32(_mm256_sad_epu8(first, zero), _mm256_sad_epu8(second, zero)));
    // Widened to 32 bits before adding: two 16-bit products could overflow together.
    weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(first, weightsHigh), ones));
    weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(second, weightsLow), ones));
  }
  alignas(32) uint32_t s[8], w[8], p[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(s), sums);
  _mm256_store_si256(reinterpret_cast<__m256i*>(w), weighted);
  _mm256_store_si256(reinterpret_cast<__m256i*>(p), previous);
  uint64_t sum = 0, weightedSum = 0;
  for (int k = 0; k < 8; ++k) {
    sum += s[k];
    weightedSum += w[k] + 64ull * p[k];
  }
  // The bytes after the last whole step.
  const size_t done = steps * 64;
  const BlockSums tail = BlockSumsScalar(aData + done, aSize - done);
  return {sum + tail.sum, weightedSum + sum * (aSize - done) + tail.weighted};
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

BlockSums BlockSumsOf(const uint8_t* aData, size_t aSize) {
#ifdef VT_HAVE_X86
  if (HasAvx2()) return BlockSumsAvx2(aData, aSize);
#endif
  return BlockSumsScalar(aData, aSize);
}

bool SameNameNoCase(const std::string& A, const std::string& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                    [](char x, char y) { return std::tolower((unsigned char)x) == std::tolower((unsigned char)y); });
}

}  // namespace

std::string LowerCase(std::string aText) {
  for (char& c : aText) c = char(std::tolower(static_cast<unsigned char>(c)));
  return aText;
}

void TVTChecksum::Update(const uint8_t* aData, size_t aSize) {
  size_t i = 0;
  while (i < aSize) {
    const size_t n = std::min(BlockSize, aSize - i);
    // Fast block only where neither A nor A + B can pass 2^32 inside it.
    if (uint64_t(fA) + 255ull * n + Base < (1ull << 32)) {
      const BlockSums s = BlockSumsOf(aData + i, n);
      fB = uint32_t((fB + uint64_t(n) * fA + s.weighted) % Base);
      fA = uint32_t(fA + s.sum);
      i += n;
    } else {
      // Near the wrap: byte by byte, exactly as defined.
      for (const size_t end = i + n; i < end; ++i) {
        fA += aData[i];
        fB = (fA + fB) % Base;
      }
    }
  }
}

uint32_t TVTChecksum::Value() const { return ((fA % Base) << 16) + fB; }

uint32_t StreamChecksum(const uint8_t* aData, size_t aSize) {
  TVTChecksum sum;
  sum.Update(aData, aSize);
  return sum.Value();
}

uint32_t StreamChecksum(const TVTMemoryStream& aStream) {
  return StreamChecksum(aStream.Memory(), size_t(aStream.Size()));
}

uint32_t FileChecksum(const std::filesystem::path& aFileName) {
  // A path that cannot even be checked goes on to the open, which names the error.
  std::error_code ec;
  if (!std::filesystem::exists(aFileName, ec) && !ec) return 0;
  // A folder opens as a stream on some systems.
  if (!ec && !std::filesystem::is_regular_file(aFileName, ec)) throw EVTFileError("Not a file", aFileName);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(aFileName, "rb"), &std::fclose);
  if (!file) throw EVTFileError("Cannot open file", aFileName);
  // Unbuffered: the reads go straight into the piece below.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  // Small enough to stay in cache between the read and the sums.
  std::vector<uint8_t> piece(256 * 1024);
  TVTChecksum sum;
  while (const size_t got = std::fread(piece.data(), 1, piece.size(), file.get())) sum.Update(piece.data(), got);
  if (std::ferror(file.get())) throw EVTFileError("Cannot read file", aFileName);
  return sum.Value();
}

namespace {
std::atomic<uint64_t> gFolderReads{0};
}  // namespace

uint64_t FolderReads() { return gFolderReads.load(std::memory_order_relaxed); }

void TFolderListing::List() const {
  std::call_once(fListed, [this] {
    gFolderReads.fetch_add(1, std::memory_order_relaxed);
    std::error_code ec;
    std::vector<TEntry> entries;
    for (std::filesystem::directory_iterator it(fFolder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      entries.push_back({it->path().filename().string(), it->symlink_status(typeError).type()});
    }
    if (ec) throw EVTFileError("Cannot list the folder (" + ec.message() + ")", fFolder);
    // Listing order differs between file systems; name order makes the choice
    // between names that differ only in case, and imports, repeatable.
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.Name < b.Name; });
    fByLowerName.reserve(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) fByLowerName.emplace(LowerCase(entries[k].Name), k);
    fEntries = std::move(entries);
    fHaveList.store(true, std::memory_order_release);
  });
}

const std::vector<TFolderListing::TEntry>& TFolderListing::Entries() const {
  List();
  return fEntries;
}

std::optional<std::filesystem::path> TFolderListing::Find(std::string_view aName) const {
  using std::filesystem::file_type;
  std::filesystem::path path;
  file_type type = file_type::not_found;
  if (fHaveList.load(std::memory_order_acquire)) {
    // Read already: the listing answers without asking the file system.
    const auto exact = std::lower_bound(fEntries.begin(), fEntries.end(), aName,
                                        [](const TEntry& aEntry, std::string_view aKey) { return aEntry.Name < aKey; });
    if (exact != fEntries.end() && exact->Name == aName) {
      path = fFolder / PathOf(exact->Name);
      type = exact->Type;
    }
  } else {
    // The name as written, looked at alone; only a miss needs the listing.
    path = fFolder / PathOf(aName);
    std::error_code ec;
    type = std::filesystem::symlink_status(path, ec).type();
  }
  if (type == file_type::not_found || type == file_type::none) {
    List();
    const auto found = fByLowerName.find(LowerCase(std::string(aName)));
    if (found == fByLowerName.end()) return std::nullopt;
    path = fFolder / PathOf(fEntries[found->second].Name);
    type = fEntries[found->second].Type;
  }
  if (type == file_type::symlink)
    throw EVTFileError("A link, not a plain file; a shared folder holds plain files", path);
  if (type == file_type::directory) throw EVTFileError("A folder, not a file", path);
  if (type != file_type::regular) throw EVTFileError("Not a regular file", path);
  return path;
}

std::filesystem::path ResolvePathNoCase(const std::filesystem::path& aRoot, const std::filesystem::path& aRelative) {
  std::error_code ec;
  if (std::filesystem::exists(aRoot / aRelative, ec)) return aRoot / aRelative;
  std::filesystem::path found = aRoot;
  for (const auto& part : aRelative) {
    std::filesystem::path next = found / part;
    if (!std::filesystem::exists(next, ec)) {
      const std::filesystem::path folder = found.empty() ? std::filesystem::path(".") : found;
      gFolderReads.fetch_add(1, std::memory_order_relaxed);
      for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SameNameNoCase(it->path().filename().string(), part.string())) {
          next = found / it->path().filename();
          break;
        }
    }
    found = std::move(next);
  }
  return std::filesystem::exists(found, ec) ? found : aRoot / aRelative;
}

std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& aRoot,
                                                  const std::filesystem::path& aRelative) {
  const std::filesystem::path path = ResolvePathNoCase(aRoot, aRelative);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) throw EVTFileError("Cannot inspect the file (" + ec.message() + ")", path);
  if (status.type() == std::filesystem::file_type::directory) throw EVTFileError("A folder, not a file", path);
  if (status.type() != std::filesystem::file_type::regular) throw EVTFileError("Not a regular file", path);
  return path;
}

std::filesystem::path RequireDataFile(const std::filesystem::path& aRoot, const std::filesystem::path& aRelative) {
  if (auto path = FindDataFile(aRoot, aRelative)) return *path;
  throw EVTFileError("No such file", aRoot / aRelative);
}

void WriteFileAtomically(const std::filesystem::path& aFileName, const std::function<void(std::FILE*)>& aWrite) {
  // A short name of this process and call alone, beside the file: it fits
  // wherever the file's name fits, and O_EXCL never takes over another file.
  static std::atomic<uint64_t> counter{0};
  const std::filesystem::path folder = aFileName.has_parent_path() ? aFileName.parent_path() : ".";
  const std::filesystem::path temporary =
      folder / (".vt" + std::to_string(ProcessId()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp");
  std::string reason;
  std::FILE* file = CreateNewFile(temporary, reason);
  if (!file)
    throw EVTFileError(reason.empty() ? "Cannot create file" : "Cannot create file (" + reason + ")", aFileName);
  CopyAccessRights(file, aFileName);
  try {
    aWrite(file);
  } catch (...) {
    std::fclose(file);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  // The reason of the first failure: a later call may change errno.
  int error = 0;
  if (std::fflush(file) != 0 || std::ferror(file)) error = errno ? errno : EIO;
  if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
  if (error != 0) reason = std::strerror(error);
  if (reason.empty()) reason = MoveIntoPlace(temporary, aFileName);
  if (!reason.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw EVTFileError("Cannot write file (" + reason + ")", aFileName);
  }
}

void WriteFileAtomically(const std::filesystem::path& aFileName, const void* aData, size_t aSize) {
  WriteFileAtomically(aFileName, [&](std::FILE* aFile) {
    errno = 0;
    if (std::fwrite(aData, 1, aSize, aFile) != aSize)
      throw EVTFileError(std::string("Cannot write file (") + std::strerror(errno ? errno : EIO) + ")", aFileName);
  });
}

}  // namespace vt
