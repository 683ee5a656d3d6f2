#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "VT_CommonTypes.h"

using namespace vt;

// Atlases are drawn on several threads at once and freed on another: the
// kept memory is shared between them, and no array may get memory that
// another still uses.
TEST(CardinalArrayThreads, ArraysMadeAndFreedOnSeveralThreadsStayTheirOwn) {
  constexpr size_t Count = (size_t(4) << 20) / 4;
  std::vector<int> faults(4, 0);
  {
    std::vector<std::jthread> threads;
    for (unsigned t = 0; t < faults.size(); ++t)
      threads.emplace_back([&faults, t] {
        for (unsigned round = 0; round < 20; ++round) {
          TVTCardinalArray values(Count);
          if (!std::all_of(values.begin(), values.end(), [](uint32_t v) { return v == 0; })) faults[t]++;
          std::fill(values.begin(), values.end(), t + 1);
          if (std::any_of(values.begin(), values.end(), [t](uint32_t v) { return v != t + 1; })) faults[t]++;
        }
        if (t == 0) TVTCardinalArray::ReleaseRetainedMemory();
      });
  }
  EXPECT_EQ(faults, std::vector<int>(4, 0));
}
