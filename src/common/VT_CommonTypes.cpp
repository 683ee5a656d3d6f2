#include "VT_CommonTypes.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace vt {

namespace {

constexpr size_t HugePage = size_t(2) << 20;

// Large arrays are mapped straight from the system, on a huge-page boundary.
bool IsMapped(size_t aBytes) { return aBytes >= HugePage; }

size_t MappedLength(size_t aBytes) { return (aBytes + HugePage - 1) & ~(HugePage - 1); }

// Atlases come in bursts of one size (a pack's atlases, then the next
// pack's), and fresh memory costs a fault per page: freed mappings are kept,
// up to a bound, for the next array of their length. Kept mappings are
// marked free to the kernel, which takes their pages back only when memory
// runs short, so keeping them costs the system nothing.
struct TRetainedMappings {
  std::mutex Lock;
  std::vector<std::pair<void*, size_t>> Mappings;
  size_t Bytes = 0;
};
constexpr size_t MaxRetainedBytes = size_t(256) << 20;

TRetainedMappings& Retained() {
  static auto* retained = new TRetainedMappings;  // outlives every static array
  return *retained;
}

void* TakeRetained(size_t aLength) {
  TRetainedMappings& r = Retained();
  const std::lock_guard lock(r.Lock);
  for (auto it = r.Mappings.begin(); it != r.Mappings.end(); ++it)
    if (it->second == aLength) {
      void* mapping = it->first;
      r.Mappings.erase(it);
      r.Bytes -= aLength;
      return mapping;
    }
  return nullptr;
}

void* MapFresh(size_t aLength) {
  void* mapped = mmap(nullptr, aLength + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto begin = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (begin + HugePage - 1) & ~uintptr_t(HugePage - 1);
  if (aligned > begin) munmap(mapped, aligned - begin);
  munmap(reinterpret_cast<void*>(aligned + aLength), begin + HugePage - aligned);
  // Fresh pages are zero already; a hint only: faulting tens of megabytes
  // in 4 KiB at a time costs more than writing them.
  madvise(reinterpret_cast<void*>(aligned), aLength, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

TVTCardinalArray::TVTCardinalArray(size_t aCount) : fCount(aCount) {
  if (aCount == 0) return;
  if (aCount > (SIZE_MAX - 2 * HugePage) / sizeof(uint32_t)) throw std::bad_alloc();
  const size_t bytes = aCount * sizeof(uint32_t);
  if (!IsMapped(bytes)) {
    auto* values = static_cast<uint32_t*>(std::calloc(aCount, sizeof(uint32_t)));
    if (values == nullptr) throw std::bad_alloc();
    fValues.reset(values);
    return;
  }
  const size_t length = MappedLength(bytes);
  void* values = TakeRetained(length);
  if (values != nullptr)
    std::memset(values, 0, bytes);
  else
    values = MapFresh(length);
  fValues = std::unique_ptr<uint32_t[], TFree>(static_cast<uint32_t*>(values), TFree{length});
}

void TVTCardinalArray::TFree::operator()(uint32_t* aValues) const {
  if (MappedBytes == 0) {
    std::free(aValues);
    return;
  }
  // Marked before it is kept: once kept, another thread may take it and
  // write, and marking then would let the kernel drop what it wrote.
  madvise(aValues, MappedBytes, MADV_FREE);
  TRetainedMappings& r = Retained();
  {
    const std::lock_guard lock(r.Lock);
    if (r.Bytes + MappedBytes <= MaxRetainedBytes) {
      r.Mappings.emplace_back(aValues, MappedBytes);
      r.Bytes += MappedBytes;
      return;
    }
  }
  munmap(aValues, MappedBytes);
}

void TVTCardinalArray::ReleaseRetainedMemory() {
  TRetainedMappings& r = Retained();
  std::vector<std::pair<void*, size_t>> mappings;
  {
    const std::lock_guard lock(r.Lock);
    mappings.swap(r.Mappings);
    r.Bytes = 0;
  }
  for (const auto& [mapping, length] : mappings) munmap(mapping, length);
}

}  // namespace vt
