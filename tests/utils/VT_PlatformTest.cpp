#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "VT_Platform.h"

using namespace vt;

// The benchmarks' heap counter adds a block's size when it is made and takes
// the same call's answer away when it is freed.
TEST(Platform, HeapBlockSizeHoldsWhatWasAskedFor) {
  for (const size_t size : {size_t(1), size_t(100), size_t(4096), size_t(1) << 20}) {
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    const size_t held = HeapBlockSize(block);
    EXPECT_GE(held, size);
    EXPECT_LE(held, size + 4096) << size;  // the heap's rounding, not another block's size
    EXPECT_EQ(HeapBlockSize(block), held);
    std::free(block);
  }
}

// std::clock counts the wall time on Windows: a sleep must not count, work
// must.
TEST(Platform, ProcessCpuSecondsCountsWorkNotSleep) {
  const double beforeSleep = ProcessCpuSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_LT(ProcessCpuSeconds() - beforeSleep, 0.2);

  // Work until the count moves, bounded in wall time for a loaded machine.
  const double beforeWork = ProcessCpuSeconds();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  volatile uint64_t sum = 0;
  while (ProcessCpuSeconds() - beforeWork < 0.1 && std::chrono::steady_clock::now() < giveUp)
    for (int i = 0; i < 100000; ++i) sum = sum + uint64_t(i);
  EXPECT_GE(ProcessCpuSeconds() - beforeWork, 0.1);
}
