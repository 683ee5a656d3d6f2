/*
 * Compresses generated inputs with DeflateBest and inflates the result again, so the cuts between
 * pieces and the choice of levels are checked through the bytes that come out. Most tests use 64
 * KiB pieces, which give many cuts from little data. The number of threads may not change a single
 * output byte. Plans that cannot work must raise EVTAssertionFailed in the caller.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "DeflateCheck.h"
#include "VT_Deflate.h"
#include "VT_Errors.h"

using namespace vt;
using namespace deflate_check;

namespace {

constexpr size_t Piece = 64 * 1024;

std::vector<uint8_t> RandomBytes(size_t aSize) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(5);
  std::vector<uint8_t> data(aSize);
  for (auto& b : data) b = uint8_t(random());
  return data;
}

TVTDeflatePlan SmallPieces(std::vector<int> aLevels = {9, 10}, unsigned aThreads = 2) {
  return {.PieceSize = Piece, .Levels = std::move(aLevels), .Threads = aThreads};
}

}  // namespace

TEST(DeflateBest, InflatesToTheInputAroundPieceBoundaries) {
  const struct {
    const char* Name;
    std::vector<uint8_t> Data;
  } cases[] = {
      {"empty", {}},
      {"one byte", {42}},
      {"one piece less one", SpriteLikeBytes(Piece - 1, 1)},
      {"exactly one piece", SpriteLikeBytes(Piece, 2)},
      {"one piece and one byte", SpriteLikeBytes(Piece + 1, 3)},
      {"two pieces exactly", SpriteLikeBytes(2 * Piece, 4)},
      {"forty pieces and a bit", SpriteLikeBytes(40 * Piece + 1234, 6)},
      {"incompressible", RandomBytes(5 * Piece + 17)},
      {"long run", std::vector<uint8_t>(9 * Piece + 3, 0xAB)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectInflatesTo(DeflateBest(c.Data, SmallPieces()), c.Data);
  }
}

TEST(DeflateBest, EveryLevelRuleGivesAValidStream) {
  const std::vector<uint8_t> data = SpriteLikeBytes(7 * Piece + 5, 8);
  for (const auto& levels : std::vector<std::vector<int>>{{9}, {10}, {8, 12}, {10, 9, 9}}) {
    SCOPED_TRACE(testing::PrintToString(levels));
    ExpectInflatesTo(DeflateBest(data, SmallPieces(levels)), data);
  }
}

TEST(DeflateBest, OutputDoesNotDependOnTheThreads) {
  // Twelve pieces, the last of 99 bytes: five threads cannot share them evenly, so pieces may
  // finish out of order.
  const std::vector<uint8_t> data = SpriteLikeBytes(11 * Piece + 99, 9);
  const TVTDeflated one = DeflateBest(data, SmallPieces({9, 10}, 1));
  for (const unsigned threads : {2u, 5u}) {
    const TVTDeflated many = DeflateBest(data, SmallPieces({9, 10}, threads));
    // Must stop the test on a difference, since memcmp reads one.Size bytes from both buffers.
    ASSERT_EQ(many.Size, one.Size) << threads;
    EXPECT_EQ(std::memcmp(many.Bytes.get(), one.Bytes.get(), one.Size), 0) << threads;
  }
}

TEST(DeflateBest, DefaultPlanSplitsALargeInputIntoOneStream) {
  // Sized from the default plan, so the input still makes two full pieces and a rest if that
  // default changes.
  const std::vector<uint8_t> data = SpriteLikeBytes(TVTDeflatePlan{}.PieceSize * 2 + 1000, 10);
  ExpectInflatesTo(DeflateBest(data), data);
}

TEST(DeflateBest, ErrorOnAWorkerReachesTheCaller) {
  const std::vector<uint8_t> data = SpriteLikeBytes(6 * Piece, 11);
  // Level 3 would not declare FLEVEL 3; the pieces given it fail on whichever thread takes them.
  EXPECT_THROW(DeflateBest(data, SmallPieces({9, 3})), EVTAssertionFailed);
}

TEST(DeflateBest, RefusesAPlanWithoutPiecesOrLevels) {
  const std::vector<uint8_t> data = SpriteLikeBytes(1000, 12);
  EXPECT_THROW(DeflateBest(data, {.PieceSize = 0}), EVTAssertionFailed);
  EXPECT_THROW(DeflateBest(data, {.Levels = {}}), EVTAssertionFailed);
}
