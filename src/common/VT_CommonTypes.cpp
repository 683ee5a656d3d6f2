#include "VT_CommonTypes.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "VT_Platform.h"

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

void* MapFresh(size_t aLength) { return MapPages(aLength, HugePage); }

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
  DiscardPages(aValues, MappedBytes);
  TRetainedMappings& r = Retained();
  {
    const std::lock_guard lock(r.Lock);
    if (r.Bytes + MappedBytes <= MaxRetainedBytes) {
      r.Mappings.emplace_back(aValues, MappedBytes);
      r.Bytes += MappedBytes;
      return;
    }
  }
  UnmapPages(aValues, MappedBytes);
}

void TVTCardinalArray::ReleaseRetainedMemory() {
  TRetainedMappings& r = Retained();
  std::vector<std::pair<void*, size_t>> mappings;
  {
    const std::lock_guard lock(r.Lock);
    mappings.swap(r.Mappings);
    r.Bytes = 0;
  }
  for (const auto& [mapping, length] : mappings) UnmapPages(mapping, length);
}

}  // namespace vt
