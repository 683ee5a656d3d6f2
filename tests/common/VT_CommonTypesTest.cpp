#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "VT_CommonTypes.h"

using namespace vt;

namespace {

constexpr size_t MiB = size_t(1) << 20;

bool AllZero(const TVTCardinalArray& aArray) {
  return std::all_of(aArray.begin(), aArray.end(), [](uint32_t v) { return v == 0; });
}

}  // namespace

// Small arrays come from the allocator, large ones are mapped on their own;
// the border between the two and lengths that are no whole number of pages
// must all be zero and writable to their last value.
TEST(CardinalArray, IsZeroAndWritableAtEverySize) {
  for (const size_t count :
       {size_t(1), size_t(1000), 2 * MiB / 4 - 1, 2 * MiB / 4, 2 * MiB / 4 + 1, 16 * MiB / 4, 16 * MiB / 4 + 3}) {
    TVTCardinalArray values(count);
    ASSERT_EQ(values.size(), count);
    EXPECT_TRUE(AllZero(values)) << count;
    values[0] = 1;
    values[count - 1] = 2;
    EXPECT_EQ(values[count - 1], 2u) << count;
  }
  EXPECT_TRUE(TVTCardinalArray(0).empty());
}

// Sizes come from archives' atlas sides; one that cannot exist must fail
// cleanly, never wrap into a small mapping.
TEST(CardinalArray, ImpossibleSizesAreBadAlloc) {
  for (const size_t count : {SIZE_MAX, SIZE_MAX / 4, SIZE_MAX / 8})
    EXPECT_THROW(TVTCardinalArray{count}, std::bad_alloc) << count;
}

// Freed large arrays keep their memory for the next one of their size:
// that memory must come back cleared, also for a shorter array that fits
// the same mapping.
TEST(CardinalArray, KeptMemoryComesBackZero) {
  for (const size_t next : {16 * MiB / 4, 16 * MiB / 4 - 5, 15 * MiB / 4 + 7}) {
    {
      TVTCardinalArray used(16 * MiB / 4);
      std::fill(used.begin(), used.end(), 0xFFFFFFFFu);
    }
    const TVTCardinalArray again(next);
    EXPECT_TRUE(AllZero(again)) << next;
  }
  TVTCardinalArray::ReleaseRetainedMemory();
  const TVTCardinalArray afterRelease(16 * MiB / 4);
  EXPECT_TRUE(AllZero(afterRelease));
}

TEST(CardinalArray, MovedFromIsEmpty) {
  TVTCardinalArray source(3 * MiB);
  source[5] = 7;
  TVTCardinalArray target(std::move(source));
  EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move): the state is the point
  EXPECT_EQ(source.data(), nullptr);
  EXPECT_EQ(target[5], 7u);
  TVTCardinalArray other(10);
  other = std::move(target);
  EXPECT_TRUE(target.empty());
  EXPECT_EQ(other.size(), 3 * MiB);
  EXPECT_EQ(other[5], 7u);
}
