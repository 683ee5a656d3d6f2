#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "VT_BinPacking.h"
#include "VT_Errors.h"

using namespace vt;

namespace {

struct TSize {
  uint16_t X;
  uint16_t Y;
};

struct TPlaced {
  uint16_t ID;
  uint16_t PosX;
  uint16_t PosY;
  bool operator==(const TPlaced&) const = default;
};

struct TAtlas {
  uint16_t Width;
  uint16_t Height;
  std::vector<TPlaced> Sprites;
  bool operator==(const TAtlas&) const = default;
};

std::ostream& operator<<(std::ostream& aOut, const TAtlas& aAtlas) {
  aOut << aAtlas.Width << "x" << aAtlas.Height << " {";
  for (const TPlaced& s : aAtlas.Sprites) aOut << " " << s.ID << "@(" << s.PosX << "," << s.PosY << ")";
  return aOut << " }";
}

// Items numbered 1, 2, ... in the given order.
TIndexSizeArray Items(const std::vector<TSize>& aSizes) {
  TIndexSizeArray items;
  for (const TSize& size : aSizes) items.push_back({static_cast<uint16_t>(items.size() + 1), size.X, size.Y});
  return items;
}

std::vector<TAtlas> Atlases(const TBinArray& aOut) {
  std::vector<TAtlas> atlases;
  for (const TBinItem& bin : aOut) {
    TAtlas atlas{bin.Width, bin.Height, {}};
    for (const TBinItem::TSprite& s : bin.Sprites) atlas.Sprites.push_back({s.SpriteID, s.PosX, s.PosY});
    atlases.push_back(atlas);
  }
  return atlases;
}

std::vector<TAtlas> Pack(const std::vector<TSize>& aSizes, uint16_t aMaxSize, uint8_t aPad) {
  TIndexSizeArray items = Items(aSizes);
  TBinArray out;
  BinPack(items, aMaxSize, aPad, out);
  return Atlases(out);
}

}  // namespace

TEST(BinPack, NothingToPlaceGivesNoAtlas) {
  for (const auto& sizes : std::vector<std::vector<TSize>>{{}, {{0, 5}, {5, 0}, {0, 0}}}) {
    EXPECT_TRUE(Pack(sizes, 64, 1).empty()) << sizes.size() << " items";
  }
}

TEST(BinPack, PlacesSpritesAtTheirExactPositions) {
  struct TCase {
    const char* Name;
    std::vector<TSize> Sizes;
    uint16_t MaxSize;
    uint8_t Pad;
    std::vector<TAtlas> Expected;
  };
  const TCase cases[] = {
      {"one sprite", {{10, 10}}, 64, 0, {{64, 64, {{1, 0, 0}}}}},
      {"one sprite with a margin", {{10, 10}}, 64, 1, {{64, 64, {{1, 1, 1}}}}},
      // Exact fit at the root; the next sprite needs a second atlas.
      {"full atlas", {{64, 64}, {8, 8}}, 64, 0, {{64, 64, {{1, 0, 0}}}, {64, 64, {{2, 0, 0}}}}},
      // Equal strips split horizontally, so the second sprite sits to the right.
      {"two halves", {{16, 16}, {16, 16}}, 32, 0, {{32, 32, {{1, 0, 0}, {2, 16, 0}}}}},
      // Too wide for 256: an atlas of its own, whose rest still takes smaller sprites.
      {"oversize", {{100, 10}, {300, 20}}, 256, 1, {{512, 32, {{2, 1, 1}, {1, 303, 1}}}}},
      // Packed largest sum first (3, 4, 2, 1); listed depth first, so sprite 4,
      // placed second, comes last. Sprite 2 goes to the second child of a node
      // whose first child is taken.
      {"mixed",
       {{24, 10}, {20, 20}, {40, 30}, {30, 20}},
       64,
       0,
       {{64, 64, {{3, 0, 0}, {2, 40, 0}, {1, 40, 20}, {4, 0, 30}}}}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Pack(c.Sizes, c.MaxSize, c.Pad), c.Expected) << c.Name;
  }
}

TEST(BinPack, ExchangeSortGivesItsOwnOrderForEqualSums) {
  struct TCase {
    std::vector<TSize> Sizes;
    std::vector<uint16_t> ExpectedIDs;
  };
  const TCase cases[] = {
      {{{2, 3}, {4, 1}, {3, 4}}, {3, 2, 1}},             // sums 5, 5, 7: the equal pair is reversed
      {{{2, 3}, {4, 1}, {3, 4}, {1, 4}}, {3, 2, 1, 4}},  // sums 5, 5, 7, 5: neither stable nor reversed
      {{{0, 9}, {1, 1}, {5, 0}}, {1, 3, 2}},             // zero-sided items are sorted too
  };
  for (const TCase& c : cases) {
    TIndexSizeArray items = Items(c.Sizes);
    TBinArray out;
    BinPack(items, 64, 0, out);
    ASSERT_EQ(items.size(), c.ExpectedIDs.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const TSize& size = c.Sizes[c.ExpectedIDs[i] - 1];
      EXPECT_EQ(items[i].ID, c.ExpectedIDs[i]) << "position " << i;
      EXPECT_EQ(items[i].X, size.X) << "position " << i;
      EXPECT_EQ(items[i].Y, size.Y) << "position " << i;
    }
  }
}

// The first atlas keeps a free column of 20 x 64 after a 44 x 64 sprite; a
// 50 x 8 sprite (area 400) fails there and opens a second atlas.
TEST(BinPack, AtlasIsSkippedForAreasThatFailedThere) {
  struct TCase {
    TSize Third;
    size_t ExpectedAtlas;
    TPlaced Expected;
  };
  const TCase cases[] = {
      {{20, 20}, 1, {3, 0, 8}},   // area 400 would fit the column but is not tried
      {{19, 21}, 0, {3, 44, 0}},  // area 399 is tried and fits
  };
  for (const TCase& c : cases) {
    const std::vector<TAtlas> atlases = Pack({{44, 64}, {50, 8}, c.Third}, 64, 0);
    ASSERT_EQ(atlases.size(), 2u) << c.Third.X << "x" << c.Third.Y;
    const std::vector<TPlaced>& sprites = atlases[c.ExpectedAtlas].Sprites;
    EXPECT_NE(std::find(sprites.begin(), sprites.end(), c.Expected), sprites.end())
        << c.Third.X << "x" << c.Third.Y << " in " << atlases[c.ExpectedAtlas];
  }
}

TEST(BinPack, SpriteThatFitsOnlyWithoutItsMarginGetsAnOversizeAtlas) {
  struct TCase {
    TSize Size;
    uint8_t Pad;
    TAtlas Expected;
  };
  const TCase cases[] = {
      {{64, 10}, 1, {128, 16, {{1, 1, 1}}}},    {{10, 64}, 1, {16, 128, {{1, 1, 1}}}},
      {{63, 63}, 1, {128, 128, {{1, 1, 1}}}},   {{62, 62}, 1, {64, 64, {{1, 1, 1}}}},  // just fits a standard atlas
      {{32766, 1}, 1, {32768, 4, {{1, 1, 1}}}}, {{32768, 1}, 0, {32768, 1, {{1, 0, 0}}}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Pack({c.Size}, 64, c.Pad), std::vector<TAtlas>{c.Expected}) << c.Size.X << "x" << c.Size.Y;
  }
}

TEST(BinPack, RaisesAndPacksNothingOnBadInput) {
  struct TCase {
    const char* Name;
    std::vector<TSize> Sizes;
    uint16_t MaxSize;
    uint8_t Pad;
  };
  const TCase cases[] = {
      {"side not a power of two", {{10, 10}}, 100, 0},
      {"side 65535", {{10, 10}}, 65535, 0},
      {"side 0", {{10, 10}}, 0, 0},
      {"side 0 and no items", {}, 0, 0},
      // An atlas side of 65536 does not exist.
      {"sprite too wide", {{40000, 1}}, 64, 0},
      {"sprite too high with its margin", {{1, 32767}}, 64, 1},
  };
  for (const TCase& c : cases) {
    TIndexSizeArray items = Items(c.Sizes);
    TBinArray out;
    try {
      BinPack(items, c.MaxSize, c.Pad, out);
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const EVTAssertionFailed& e) {
      EXPECT_EQ(e.UnitPath(), "src/utils/VT_BinPacking") << c.Name;
    }
    EXPECT_TRUE(out.empty()) << c.Name;
  }
}

TEST(BinPack, TooLargeSpriteIsNamedInTheError) {
  TIndexSizeArray items = Items({{8, 8}, {40000, 1}});
  TBinArray out;
  try {
    BinPack(items, 64, 0, out);
    FAIL();
  } catch (const EVTAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Sprite 2 of 40000 x 1 pixels with a margin of 0 is too large for an atlas");
  }
}

TEST(BinTree, SpriteZeroLeavesItsLeafFree) {
  TBin root({0, 0, 16, 16}, 0, 0, 256);
  EXPECT_NE(root.Insert({0, 16, 16}), nullptr);
  EXPECT_NE(root.Insert({7, 16, 16}), nullptr);
  EXPECT_EQ(root.Insert({8, 1, 1}), nullptr);
  TBinItem item;
  root.GetAllItems(item);
  ASSERT_EQ(item.Sprites.size(), 1u);
  EXPECT_EQ(item.Sprites[0].SpriteID, 7);
}

TEST(BinTree, NotFitKeepsTheSmallestFailedArea) {
  TBin root({0, 0, 64, 64}, 0, 0, 64 * 64);
  root.DidNotFit({1, 20, 20});
  root.DidNotFit({2, 30, 30});
  EXPECT_FALSE(root.CanFit({3, 20, 20}));
  EXPECT_FALSE(root.CanFit({4, 40, 10}));
  EXPECT_TRUE(root.CanFit({5, 19, 21}));
}

// A row of 1 x 1 sprites makes a chain one node deeper per sprite. Inserting,
// collecting and freeing it must not recurse, which a small stack would not survive.
TEST(BinTree, DeepTreeNeedsNoDeepCallStack) {
  constexpr uint16_t Count = 3000;
  struct TResult {
    size_t Collected = 0;
    bool AllInserted = true;
    TBinItem::TSprite Last{};
  } result;
  auto run = [](void* aResult) -> void* {
    auto& r = *static_cast<TResult*>(aResult);
    TBin root({0, 0, Count, 1}, 0, 0, Count);
    for (uint16_t id = 1; id <= Count; ++id) r.AllInserted = r.AllInserted && root.Insert({id, 1, 1}) != nullptr;
    TBinItem item;
    root.GetAllItems(item);
    r.Collected = item.Sprites.size();
    if (!item.Sprites.empty()) r.Last = item.Sprites.back();
    return nullptr;
  };
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 64 * 1024), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, run, &result), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_TRUE(result.AllInserted);
  EXPECT_EQ(result.Collected, Count);
  EXPECT_EQ(result.Last.SpriteID, Count);
  EXPECT_EQ(result.Last.PosX, Count - 1);
}

namespace {

bool IsPowerOfTwo(uint32_t aValue) { return aValue != 0 && (aValue & (aValue - 1)) == 0; }

// The first broken rule of a packing result, or "" when all hold.
std::string FirstViolation(const TIndexSizeArray& aInput, const TIndexSizeArray& aSorted, const TBinArray& aOut,
                           uint16_t aMaxSize, uint8_t aPad) {
  std::ostringstream why;
  std::map<uint16_t, TIndexItem> byID;
  for (const TIndexItem& item : aInput) byID[item.ID] = item;

  if (aSorted.size() != aInput.size()) return "item count changed";
  for (size_t i = 0; i < aSorted.size(); ++i) {
    const auto found = byID.find(aSorted[i].ID);
    if (found == byID.end() || found->second.X != aSorted[i].X || found->second.Y != aSorted[i].Y)
      return "sorting changed an item";
    if (i > 0 && aSorted[i].X + aSorted[i].Y > aSorted[i - 1].X + aSorted[i - 1].Y) return "not sorted by side sum";
  }

  std::map<uint16_t, int> placedCount;
  for (size_t a = 0; a < aOut.size(); ++a) {
    const TBinItem& atlas = aOut[a];
    if (!IsPowerOfTwo(atlas.Width) || !IsPowerOfTwo(atlas.Height)) {
      why << "atlas " << a << " is " << atlas.Width << "x" << atlas.Height;
      return why.str();
    }
    if (atlas.Sprites.empty()) {
      why << "atlas " << a << " is empty";
      return why.str();
    }
    const bool standard = atlas.Width == aMaxSize && atlas.Height == aMaxSize;
    bool holdsOversize = false;
    struct TBox {
      int Left, Top, Right, Bottom;
    };
    std::vector<TBox> boxes;
    for (const TBinItem::TSprite& s : atlas.Sprites) {
      ++placedCount[s.SpriteID];
      const TIndexItem& item = byID.at(s.SpriteID);
      holdsOversize = holdsOversize || item.X + 2 * aPad > aMaxSize || item.Y + 2 * aPad > aMaxSize;
      const TBox box{s.PosX - aPad, s.PosY - aPad, s.PosX + item.X + aPad, s.PosY + item.Y + aPad};
      if (box.Left < 0 || box.Top < 0 || box.Right > atlas.Width || box.Bottom > atlas.Height) {
        why << "sprite " << s.SpriteID << " with its margin leaves atlas " << a;
        return why.str();
      }
      for (const TBox& other : boxes) {
        if (box.Left < other.Right && other.Left < box.Right && box.Top < other.Bottom && other.Top < box.Bottom) {
          why << "sprite " << s.SpriteID << " overlaps another in atlas " << a;
          return why.str();
        }
      }
      boxes.push_back(box);
    }
    if (!standard && !holdsOversize) {
      why << "atlas " << a << " is oversize without need";
      return why.str();
    }
  }

  for (const TIndexItem& item : aInput) {
    const int expected = item.X * item.Y != 0 ? 1 : 0;
    if (placedCount[item.ID] != expected) {
      why << "sprite " << item.ID << " (" << item.X << "x" << item.Y << ") placed " << placedCount[item.ID] << " times";
      return why.str();
    }
  }
  return "";
}

}  // namespace

// Random packs of mostly small sprites, with some zero-sided ones, some that
// only just fit or just miss a standard atlas, and some larger than it.
TEST(BinPack, RandomPacksKeepEveryRule) {
  for (uint32_t seed = 1; seed <= 1500; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&random](int aLow, int aHigh) { return std::uniform_int_distribution<int>(aLow, aHigh)(random); };
    const uint16_t maxSize = static_cast<uint16_t>(1 << pick(4, 8));
    const uint8_t pad = static_cast<uint8_t>(pick(0, 3));
    auto side = [&]() -> uint16_t {
      switch (pick(0, 19)) {
        case 0: return 0;
        case 1: return static_cast<uint16_t>(pick(maxSize - 2 * pad - 1, maxSize));
        case 2: return static_cast<uint16_t>(pick(maxSize, 3 * maxSize));
        default: return static_cast<uint16_t>(pick(1, maxSize / 3));
      }
    };
    TIndexSizeArray input;
    const int count = pick(0, 60);
    for (int i = 1; i <= count; ++i) input.push_back({static_cast<uint16_t>(i), side(), side()});

    TIndexSizeArray items = input;
    TBinArray out;
    BinPack(items, maxSize, pad, out);
    const std::string violation = FirstViolation(input, items, out, maxSize, pad);
    ASSERT_EQ(violation, "") << "seed " << seed << ", side " << maxSize << ", pad " << int{pad};
  }
}

namespace {

// The exchange sort as written plainly: for each place, every later item
// with a larger side sum swaps in.
void PlainExchangeSort(TIndexSizeArray& aItems) {
  for (size_t i = 0; i < aItems.size(); ++i)
    for (size_t j = i + 1; j < aItems.size(); ++j)
      if (aItems[j].X + aItems[j].Y > aItems[i].X + aItems[i].Y) std::swap(aItems[i], aItems[j]);
}

// Sizes 1 to aLargest a side, so that many sums repeat when aLargest is small.
TIndexSizeArray RandomItems(uint32_t aSeed, size_t aCount, int aLargest) {
  std::mt19937 random(aSeed);
  std::uniform_int_distribution<int> side(1, aLargest);
  TIndexSizeArray items;
  for (size_t i = 1; i <= aCount; ++i)
    items.push_back(
        {static_cast<uint16_t>(i), static_cast<uint16_t>(side(random)), static_cast<uint16_t>(side(random))});
  return items;
}

// Every placement of a packing run folded into one number.
uint64_t PlacementHash(const TBinArray& aOut) {
  uint64_t hash = 14695981039346656037u;
  auto add = [&hash](uint64_t aValue) { hash = (hash ^ aValue) * 1099511628211u; };
  for (const TBinItem& atlas : aOut) {
    add(atlas.Width);
    add(atlas.Height);
    for (const TBinItem::TSprite& s : atlas.Sprites) add(uint64_t(s.SpriteID) << 32 | uint64_t(s.PosX) << 16 | s.PosY);
  }
  return hash;
}

}  // namespace

// The packer's own order for large packs: many equal sums, sums all
// different and rising (each pass moves every later item), falling, and equal.
TEST(BinPack, LargePacksSortAsThePlainExchangeSort) {
  std::vector<std::pair<std::string, TIndexSizeArray>> cases = {
      {"many equal sums", RandomItems(7, 5000, 40)},
      {"few equal sums", RandomItems(8, 3000, 3000)},
  };
  TIndexSizeArray rising, falling, equal;
  for (uint16_t i = 1; i <= 3000; ++i) {
    rising.push_back({i, i, 1});
    falling.push_back({i, static_cast<uint16_t>(3001 - i), 1});
    equal.push_back({i, static_cast<uint16_t>(i % 7), static_cast<uint16_t>(7 - i % 7)});
  }
  cases.push_back({"rising", rising});
  cases.push_back({"falling", falling});
  cases.push_back({"equal", equal});
  for (auto& [name, items] : cases) {
    TIndexSizeArray expected = items;
    PlainExchangeSort(expected);
    TBinArray out;
    BinPack(items, 4096, 1, out);
    ASSERT_EQ(items.size(), expected.size()) << name;
    for (size_t i = 0; i < items.size(); ++i) ASSERT_EQ(items[i].ID, expected[i].ID) << name << ", place " << i;
  }
}

// Placements of large packs, as the first-fit tree walk gives them; the
// numbers were taken from a walk that visits every free leaf in turn.
TEST(BinPack, LargePacksPlaceEverySpriteWhereTheFirstFitWalkDoes) {
  struct TCase {
    uint32_t Seed;
    size_t Count;
    int Largest;
    uint16_t Side;
    uint8_t Pad;
    uint64_t Expected;
  };
  const TCase cases[] = {
      {1, 20000, 48, 2048, 1, 9172324998989451206u},
      {2, 5000, 200, 1024, 0, 8848519152397460234u},
      {3, 8000, 16, 256, 2, 3311056202521844898u},
  };
  for (const TCase& c : cases) {
    TIndexSizeArray items = RandomItems(c.Seed, c.Count, c.Largest);
    TBinArray out;
    BinPack(items, c.Side, c.Pad, out);
    EXPECT_EQ(PlacementHash(out), c.Expected) << "seed " << c.Seed;
  }
}
