#include "VT_CommonTypes.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace vt {

TVTCardinalArray::TVTCardinalArray(size_t aCount) : fCount(aCount) {
  if (aCount == 0) return;
  // calloc hands out fresh pages without clearing them a second time.
  auto* values = static_cast<uint32_t*>(std::calloc(aCount, sizeof(uint32_t)));
  if (values == nullptr) throw std::bad_alloc();
  fValues.reset(values);
  // Faulting tens of megabytes in page by page costs more than writing them.
  constexpr uintptr_t HugePage = uintptr_t(2) << 20;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(values) + HugePage - 1) & ~(HugePage - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(values + aCount) & ~(HugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a hint only
}

void TVTCardinalArray::TFree::operator()(uint32_t* aValues) const { std::free(aValues); }

}  // namespace vt
