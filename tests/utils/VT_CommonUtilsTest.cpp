/*
 * Checks tick differences, colour conversion and the random generator against worked values.
 * Tables of cases drive the tick and colour tests, while the random tests set the global VotSeed,
 * draw, and read it back. VotSeed outlives a test, so each test that draws sets it first, and the
 * one that leaves it invalid puts 1 back at its end.
 */
#include <gtest/gtest.h>

#include "ScopedTickSource.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"

using namespace vt;

namespace {
struct FixedTick : fixtures::ScopedTickSource {
  explicit FixedTick(uint32_t aTick) : ScopedTickSource([aTick] { return aTick; }) {}
};
}  // namespace

TEST(CommonUtils, TicksSince) {
  struct Case {
    uint32_t now, since, expected;
  };
  const Case cases[] = {
      {1000, 250, 750},
      {5, 5, 0},
      {200, 4294967000u, 495},  // across the wrap: one less than the true 496
      {0, 4294967295u, 0},
  };
  for (const auto& c : cases) {
    FixedTick tick(c.now);
    EXPECT_EQ(TicksSince(c.since), c.expected) << c.now << " " << c.since;
  }
}

TEST(CommonUtils, CurrentTickMovesForward) {
  const uint32_t a = CurrentTick();
  // The difference is unsigned: had the clock stepped back, it would come out near 2^32 and break
  // the bound.
  EXPECT_LE(TicksSince(a), 60000u);
}

TEST(CommonUtils, RGBToHSL) {
  struct Case {
    int r, g, b;
    float h, s, l;
  };
  // In the last row blue is the maximum, so h = (4 + (64 - 128) / 128) / 6 = 7/12. Greys have no
  // hue and are expected to give 0.5.
  const Case cases[] = {
      {255, 0, 0, 0.0f, 1.0f, 0.5f},
      {0, 255, 0, 1.0f / 3, 1.0f, 0.5f},
      {0, 0, 255, 2.0f / 3, 1.0f, 0.5f},
      {255, 0, 255, 5.0f / 6, 1.0f, 0.5f},
      {255, 255, 255, 0.5f, 0.0f, 1.0f},
      {0, 0, 0, 0.5f, 0.0f, 0.0f},
      {255, 255, 0, 1.0f / 6, 1.0f, 0.5f},                          // red wins the tie for the maximum
      {64, 128, 192, 7.0f / 12, 128.0f / 254.0f, 128.0f / 255.0f},  // lightness above one half
  };
  for (const auto& c : cases) {
    float h = -1, s = -1, l = -1;
    RGBToHSL(c.r, c.g, c.b, h, s, l);
    EXPECT_NEAR(h, c.h, 1e-6) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(s, c.s, 1e-3) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(l, c.l, 1e-6) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(CommonUtils, EngineRandomIsTheMinimalStandardGenerator) {
  VotSeed = 1;
  EXPECT_DOUBLE_EQ(EngineRandom(), 16807.0 / 2147483647.0);
  EXPECT_EQ(VotSeed, 16807);
  VotSeed = 1;
  for (int i = 0; i < 10000; ++i) EngineRandom();
  EXPECT_EQ(VotSeed, 1043618065);  // the published check value
}

TEST(CommonUtils, EngineRandomRangeAdvancesOnce) {
  // The highest valid seed steps to 2147466840, a fraction of about 0.999992, so the scaled result
  // lands just below the limit of 10.
  VotSeed = 2147483646;
  const int32_t v = EngineRandom(10);
  EXPECT_GE(v, 0);
  EXPECT_LT(v, 10);
  const int32_t afterOne = VotSeed;
  VotSeed = 2147483646;
  EngineRandom();
  EXPECT_EQ(VotSeed, afterOne);
  for (int i = 0; i < 1000; ++i) {
    const int32_t r = EngineRandom(3);
    EXPECT_TRUE(r >= 0 && r < 3);
  }
}

TEST(CommonUtils, InvalidSeedFailsAndStaysUnchanged) {
  // Zero and the modulus 2147483647 would both leave the generator stuck at 0; valid seeds run
  // from 1 to 2147483646.
  for (int32_t seed : {0, -1, 2147483647}) {
    VotSeed = seed;
    try {
      EngineRandom();
      FAIL() << seed;
    } catch (const EVTAssertionFailed& e) {
      EXPECT_EQ(e.Message(), "VotSeed initialised incorrectly: " + std::to_string(seed));
      EXPECT_EQ(e.UnitPath(), "src/utils/VT_CommonUtils");
    }
    EXPECT_EQ(VotSeed, seed);
  }
  VotSeed = 1;
}
