/*
 * Replaces the global operators with wrappers of malloc and free that, between Start and Stop, add
 * block sizes to one atomic total shared by the threads and keep its highest value.
 */
#include "HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "VT_Platform.h"

namespace heap_counter {

namespace {
std::atomic<bool> gCounting{false};
std::atomic<int64_t> gHeld{0}, gPeak{0};

void Count(int64_t aDelta) {
  if (!gCounting.load(std::memory_order_relaxed)) return;
  const int64_t held = gHeld.fetch_add(aDelta, std::memory_order_relaxed) + aDelta;
  int64_t peak = gPeak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once another thread has stored a value at
  // least as high.
  while (held > peak && !gPeak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
  }
}
}  // namespace

void Start() {
  gHeld = 0;
  gPeak = 0;
  // Set last, so that counting begins from zeroed totals.
  gCounting = true;
}
void Stop() { gCounting = false; }
int64_t Peak() { return gPeak.load(); }

// Blocks freed while counting that were allocated before it make the held
// count dip below zero; the peak is unaffected.
void* Allocate(size_t aSize) {
  // malloc(0) may return null, which would pass for exhausted memory.
  void* p = std::malloc(aSize ? aSize : 1);
  if (!p) throw std::bad_alloc();
  Count(int64_t(vt::HeapBlockSize(p)));
  return p;
}
void Free(void* aPtr) {
  // The size must be read before the block is freed.
  if (aPtr) Count(-int64_t(vt::HeapBlockSize(aPtr)));
  std::free(aPtr);
}

}  // namespace heap_counter

void* operator new(size_t aSize) { return heap_counter::Allocate(aSize); }
void* operator new[](size_t aSize) { return heap_counter::Allocate(aSize); }
void operator delete(void* aPtr) noexcept { heap_counter::Free(aPtr); }
void operator delete[](void* aPtr) noexcept { heap_counter::Free(aPtr); }
void operator delete(void* aPtr, size_t) noexcept { heap_counter::Free(aPtr); }
void operator delete[](void* aPtr, size_t) noexcept { heap_counter::Free(aPtr); }
