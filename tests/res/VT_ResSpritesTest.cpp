#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <zlib.h>

#include <cstring>

#include "ScopedGlobal.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_ResSprites.h"

using namespace vt;
using namespace sprite_fixtures;
using vt::fixtures::ScratchFolder;

namespace {

// Every archive is read with both inflaters: zlib is the format reference.
class RXXLoad : public ::testing::TestWithParam<TVTInflater> {
protected:
  // Writes the archive and loads it into aPack.
  void Load(TVTSpritePack& aPack, const std::vector<uint8_t>& aCompressed, int32_t aStartingIndex = 1) {
    const auto path = fDir / ("a" + std::to_string(fFiles++) + ".rxx");
    WriteFile(path, aCompressed);
    aPack.LoadFromRXXFile(path, aStartingIndex, GetParam());
  }

  ScratchFolder fDir;
  int fFiles = 0;
};

void ExpectSprite(const TRXData& aData, int32_t aIndex, const TestSprite& aWant) {
  SCOPED_TRACE("sprite " + std::to_string(aIndex));
  EXPECT_EQ(aData.Flag[aIndex], aWant.flag);
  EXPECT_EQ(aData.Size[aIndex], (TVTPointW{aWant.width, aWant.height}));
  EXPECT_EQ(aData.Pivot[aIndex], (TVTPoint{aWant.pivotX, aWant.pivotY}));
  EXPECT_EQ(aData.RGBA[aIndex], aWant.rgba);
  EXPECT_EQ(bool(aData.HasMask[aIndex]), aWant.hasMask != 0);
  if (aWant.hasMask)
    EXPECT_EQ(aData.Mask[aIndex], aWant.mask);
  else
    EXPECT_EQ(aData.Mask[aIndex], std::vector<uint8_t>(aWant.rgba.size(), 0));
}

// A zlib stream holding aPrefix in full, followed by an invalid block.
std::vector<uint8_t> DeflateThenDamage(const std::vector<uint8_t>& aPrefix) {
  z_stream z{};
  deflateInit(&z, 9);
  std::vector<uint8_t> out(compressBound(uLong(aPrefix.size())) + 64);
  z.next_in = const_cast<Bytef*>(aPrefix.data());
  z.avail_in = uInt(aPrefix.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FULL_FLUSH);  // byte-aligned, so the next byte starts a block
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  out.insert(out.end(), {0xFF, 0xFF, 0xFF, 0xFF});  // final block of the reserved type 3
  return out;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Inflaters, RXXLoad, ::testing::Values(infZlib, infIsal),
                         [](const auto& aInfo) { return std::string(aInfo.param == infZlib ? "Zlib" : "Isal"); });

TEST_P(RXXLoad, ReadsEveryRecordKind) {
  TestSprite noMask = CountingSprite(3, 2, 0x11000000, false);
  TestSprite withMask = CountingSprite(4, 5, 0xFF000100, true);
  TestSprite zeroWide = CountingSprite(0, 7, 0, true);  // empty pixel and mask blocks
  TestSprite odd = CountingSprite(1, 1, 0x80FF0000, false);
  odd.hasMask = 9;  // any non-zero byte means a mask follows
  odd.mask = {144};
  const std::vector<TestSprite> sprites = {noMask, EmptySlot(0), withMask, EmptySlot(2), zeroWide, odd};
  TVTSpritePack pack(rxGui);
  Load(pack, Deflate(RXXContent(sprites)));

  const TRXData& d = pack.RXData();
  ASSERT_EQ(d.Count, 6);
  for (size_t len : {d.Flag.size(), d.Size.size(), d.Pivot.size(), d.RGBA.size(), d.Mask.size(), d.HasMask.size(),
                     gSpriteTex[rxGui].size()})
    EXPECT_EQ(len, 7u);
  EXPECT_TRUE(d.Data.empty()) << "only the edit pack sizes palette data";
  ExpectSprite(d, 1, noMask);
  ExpectSprite(d, 3, withMask);
  ExpectSprite(d, 5, zeroWide);
  ExpectSprite(d, 6, odd);
  // Flag 2 has no record: the next record went to sprite 5.
  for (int i : {2, 4}) ExpectSprite(d, i, EmptySlot(uint8_t(i == 2 ? 0 : 2)));
}

TEST_P(RXXLoad, CountZeroLeavesThePackAsItWas) {
  TVTSpritePack pack(rxGui);
  Load(pack, Deflate(RXXContent({CountingSprite(2, 2, 5, true)})));
  Load(pack, Deflate(RXXContent({})));
  ASSERT_EQ(pack.RXData().Count, 1);
  ExpectSprite(pack.RXData(), 1, CountingSprite(2, 2, 5, true));
}

TEST_P(RXXLoad, AllFlagsZeroGiveCountWithoutData) {
  TVTSpritePack pack(rxTrees);
  Load(pack, Deflate(RXXContent({EmptySlot(), EmptySlot(), EmptySlot()})));
  ASSERT_EQ(pack.RXData().Count, 3);
  for (int i = 1; i <= 3; ++i) ExpectSprite(pack.RXData(), i, EmptySlot());
}

TEST_P(RXXLoad, StartingIndexPlacesSpritesAndKeepsThoseBelow) {
  TVTSpritePack pack(rxHouses);
  std::vector<TestSprite> first;
  for (uint32_t k = 0; k < 9; ++k) first.push_back(CountingSprite(2, 1, 100 * k, false));
  Load(pack, Deflate(RXXContent(first)));
  const std::vector<TestSprite> second = {CountingSprite(1, 3, 7, true), EmptySlot(), CountingSprite(2, 2, 9, false)};
  Load(pack, Deflate(RXXContent(second)), 5);
  const TRXData& d = pack.RXData();
  ASSERT_EQ(d.Count, 7) << "sprites above the new count are dropped";
  for (int i = 1; i <= 4; ++i) ExpectSprite(d, i, first[i - 1]);
  ExpectSprite(d, 5, second[0]);
  // Flag 0 slot: flag is overwritten, the old record data stays.
  EXPECT_EQ(d.Flag[6], 0);
  EXPECT_EQ(d.RGBA[6], first[5].rgba);
  ExpectSprite(d, 7, second[2]);
  EXPECT_EQ(gSpriteTex[rxHouses].size(), 8u);
}

TEST_P(RXXLoad, MissingFileLeavesThePackUnchanged) {
  TVTSpritePack pack(rxGui);
  pack.LoadFromRXXFile(fDir / "none.rxx", 1);
  EXPECT_EQ(pack.RXData().Count, 0);
  EXPECT_TRUE(pack.RXData().Flag.empty());
}

TEST_P(RXXLoad, FileNameCaseIsIgnoredWhenTheExactNameIsMissing) {
  WriteFile(fDir / "data" / "Sprites" / "GUI.rxx", Deflate(RXXContent({CountingSprite(1, 1, 3, false)})));
  TVTSpritePack pack(rxGui);
  pack.LoadFromRXXFile(fDir / "data" / "sprites" / "gui.rxx", 1);
  EXPECT_EQ(pack.RXData().Count, 1);
}

TEST_P(RXXLoad, CountBelowZeroOrBeyondTheLimitIsAnErrorAndChangesNothing) {
  struct Case {
    int32_t count, startingIndex;
  };
  for (const Case& c : {Case{-1, 1}, Case{TVTReadLimits{}.MaxSpriteCount + 1, 1},
                        Case{TVTReadLimits{}.MaxSpriteCount, 2}, Case{0x7FFFFFFF, 5}}) {
    SCOPED_TRACE(std::to_string(c.count) + " from " + std::to_string(c.startingIndex));
    TVTSpritePack pack(rxGui);
    Load(pack, Deflate(RXXContent({CountingSprite(1, 1, 3, false)})));
    EXPECT_THROW(Load(pack, Deflate(RXXContent({EmptySlot()}, c.count)), c.startingIndex), EVTStreamError);
    ASSERT_EQ(pack.RXData().Count, 1);
    ExpectSprite(pack.RXData(), 1, CountingSprite(1, 1, 3, false));
  }
}

// Limits given to one pack bound its reading; another pack keeps the
// defaults, under which the same short archive only ends early.
TEST_P(RXXLoad, LimitsSetOnThePackBoundWhatItReads) {
  const TVTReadLimits low{8, 4096, TVTReadLimits{}.MaxImportSide};
  struct Case {
    int32_t count;
    bool refused;
  };
  for (const Case& c : {Case{8, false}, Case{9, true}}) {
    SCOPED_TRACE(c.count);
    TVTSpritePack pack(rxGui);
    pack.SetLimits(low);
    const auto archive = Deflate(RXXContent({EmptySlot()}, c.count));
    if (c.refused) {
      EXPECT_THROW(Load(pack, archive), EVTStreamError);
      EXPECT_EQ(pack.RXData().Count, 0);
    } else {
      Load(pack, archive);
      EXPECT_EQ(pack.RXData().Count, c.count);
    }
  }
  // A 40 x 40 sprite (6400 bytes of pixels) cut inside its pixels.
  std::vector<uint8_t> content = RXXContent({CountingSprite(40, 40, 1, false)});
  content.resize(content.size() - 1000);
  TVTSpritePack limited(rxGui);
  limited.SetLimits(low);
  EXPECT_THROW(Load(limited, Deflate(content)), EVTStreamError);
  TVTSpritePack unlimited(rxGui);
  Load(unlimited, Deflate(content));
  EXPECT_TRUE(unlimited.EndedEarly());
  EXPECT_EQ(unlimited.RXData().RGBA[1].size(), 1600u);
}

TEST_P(RXXLoad, DamagedDataRaisesAndKeepsTheSpritesAlreadyRead) {
  // Sprite 2 is long enough that an inflater decoding ahead has delivered
  // sprite 1 before it meets the damage.
  const std::vector<TestSprite> sprites = {CountingSprite(3, 3, 1, true), CountingSprite(300, 300, 5, true)};
  std::vector<uint8_t> content = RXXContent(sprites);
  content.resize(content.size() - 100000);  // stops inside sprite 2's pixels
  TVTSpritePack pack(rxGui);
  EXPECT_THROW(Load(pack, DeflateThenDamage(content)), EVTDecompressionError);
  const TRXData& d = pack.RXData();
  ASSERT_EQ(d.Count, 2);
  ExpectSprite(d, 1, sprites[0]);
  // The sprite cut by the damage is sized to its claim and holds what arrived.
  EXPECT_EQ(d.Size[2], (TVTPointW{300, 300}));
  ASSERT_EQ(d.RGBA[2].size(), 300u * 300u);
  EXPECT_EQ(d.RGBA[2][0], 5u);
  EXPECT_EQ(d.RGBA[2].back(), 0u);
}

TEST_P(RXXLoad, DamageInsideAHeaderKeepsTheSpritesOldSize) {
  const std::vector<TestSprite> sprites = {CountingSprite(3, 3, 1, true), CountingSprite(4, 4, 5, true)};
  std::vector<uint8_t> content = RXXContent(sprites);
  content.resize(4 + 2 + 12 + 36 + 1 + 9 + 6);  // sprite 2's size and half its pivot x
  TVTSpritePack pack(rxGui);
  EXPECT_THROW(Load(pack, DeflateThenDamage(content)), EVTDecompressionError);
  const TRXData& d = pack.RXData();
  ExpectSprite(d, 1, sprites[0]);
  EXPECT_EQ(d.Size[2], (TVTPointW{0, 0})) << "a size without its pixels would mislead every reader";
  EXPECT_TRUE(d.RGBA[2].empty());
}

TEST_P(RXXLoad, TruncatedArchiveKeepsWhatArrivedAndRaisesNothing) {
  const std::vector<TestSprite> sprites = {CountingSprite(2, 2, 1, true), CountingSprite(3, 2, 50, true),
                                           CountingSprite(2, 1, 90, false)};
  const std::vector<uint8_t> full = RXXContent(sprites);
  const size_t s2 = 4 + 3 + (12 + 16 + 1 + 4);  // where sprite 2's record starts
  // What sprite 2 (3 x 2, pivot (-1, -2), pixels 50..55, mask p * 7) holds
  // when its record is cut at each point: the bytes that arrived over zeros.
  auto two = [&](uint16_t aWidth, uint16_t aHeight, int32_t aPivotX, int32_t aPivotY, size_t aPixels, uint8_t aHasMask,
                 size_t aMaskBytes) {
    TestSprite t = EmptySlot(1);
    t.width = aWidth;
    t.height = aHeight;
    t.pivotX = aPivotX;
    t.pivotY = aPivotY;
    t.rgba.assign(size_t(aWidth) * aHeight, 0);
    for (size_t p = 0; p < aPixels; ++p) t.rgba[p] = 50 + uint32_t(p);
    t.hasMask = aHasMask;
    t.mask.assign(t.rgba.size(), 0);
    for (size_t p = 0; p < aMaskBytes; ++p) t.mask[p] = uint8_t(p * 7);
    return t;
  };
  struct Case {
    const char* where;
    size_t keep;  // bytes of the content that arrive
    TestSprite one, two;
    uint8_t flagThree;
  };
  for (const Case& c : {
           Case{"inside the flags", 6, EmptySlot(1), EmptySlot(1), 0},
           Case{"between records", s2, sprites[0], EmptySlot(1), 1},
           // Width, height and the low byte of pivot x (-1) arrived.
           Case{"inside a header", s2 + 5, sprites[0], two(3, 2, 0xFF, 0, 0, 0, 0), 1},
           // Two whole pixels and the two low bytes of the third.
           Case{"inside the pixels", s2 + 12 + 10, sprites[0], two(3, 2, -1, -2, 3, 0, 0), 1},
           Case{"before the has-mask byte", s2 + 12 + 24, sprites[0], two(3, 2, -1, -2, 6, 0, 0), 1},
           Case{"inside the mask", s2 + 12 + 24 + 1 + 2, sprites[0], two(3, 2, -1, -2, 6, 1, 2), 1},
       }) {
    SCOPED_TRACE(c.where);
    std::vector<uint8_t> content(full.begin(), full.begin() + ptrdiff_t(c.keep));
    TVTSpritePack pack(rxGui);
    Load(pack, Deflate(content));
    EXPECT_TRUE(pack.EndedEarly());
    const TRXData& d = pack.RXData();
    ASSERT_EQ(d.Count, 3) << "the count of the header";
    ExpectSprite(d, 1, c.one);
    ExpectSprite(d, 2, c.two);
    ExpectSprite(d, 3, EmptySlot(c.flagThree));
  }
  TVTSpritePack pack(rxGui);
  Load(pack, Deflate(full));
  EXPECT_FALSE(pack.EndedEarly());
}

TEST_P(RXXLoad, TruncatedArchiveLeavesWhatDidNotArriveAsItWas) {
  TVTSpritePack pack(rxGui);
  const std::vector<TestSprite> before = {CountingSprite(2, 2, 7, true), CountingSprite(2, 1, 30, true)};
  Load(pack, Deflate(RXXContent(before)));
  // The new archive's second flag and everything after it never arrive.
  const std::vector<uint8_t> cut = {2, 0, 0, 0, 1};
  Load(pack, Deflate(cut));
  EXPECT_TRUE(pack.EndedEarly());
  const TRXData& d = pack.RXData();
  ASSERT_EQ(d.Count, 2);
  ExpectSprite(d, 1, before[0]);
  ExpectSprite(d, 2, before[1]);
}

TEST_P(RXXLoad, CutCompressedFileEndsTheArchiveQuietly) {
  const std::vector<TestSprite> sprites = {CountingSprite(2, 2, 1, false), CountingSprite(300, 300, 7, false)};
  std::vector<uint8_t> file = Deflate(RXXContent(sprites));
  file.resize(file.size() / 2);
  TVTSpritePack pack(rxGui);
  Load(pack, file);
  EXPECT_TRUE(pack.EndedEarly());
  ASSERT_EQ(pack.RXData().Count, 2);
  ExpectSprite(pack.RXData(), 1, sprites[0]);
  EXPECT_EQ(pack.RXData().Size[2], (TVTPointW{300, 300}));
  EXPECT_EQ(pack.RXData().RGBA[2].size(), 300u * 300u);
}

TEST_P(RXXLoad, SpriteBeyondTheTrustedSizeThatEndsEarlyRaises) {
  TestSprite big = CountingSprite(1100, 1000, 3, false);  // 4.4 MB of pixels
  const TestSprite small = CountingSprite(2, 2, 9, true);
  std::vector<uint8_t> content = RXXContent({small, big});
  TVTSpritePack pack(rxGui);
  Load(pack, Deflate(content));
  ExpectSprite(pack.RXData(), 2, big);
  content.resize(content.size() - 10);
  TVTSpritePack cut(rxGui);
  try {
    Load(cut, Deflate(content));
    FAIL() << "no error";
  } catch (const EVTStreamError& e) {
    EXPECT_NE(std::string(e.what()).find("sprite 2"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(cut.EndedEarly());
  ASSERT_EQ(cut.RXData().Count, 2);
  ExpectSprite(cut.RXData(), 1, small);
  ExpectSprite(cut.RXData(), 2, EmptySlot(1));  // keeps what it held: nothing
}

// Loads in a child process and reports the growth of its peak resident size,
// so that an archive claiming a huge sprite cannot take the test run down.
TEST_P(RXXLoad, HugeClaimsInAShortArchiveDoNotReserveMemory) {
#ifdef _WIN32
  GTEST_SKIP() << "measures the peak memory of a forked child; Windows has no fork, and the engine code is the same";
#else
  TestSprite huge;
  huge.width = 60000;
  huge.height = 60000;  // 14.4 GB of pixels claimed, 100 bytes delivered
  huge.rgba.assign(25, 0x12345678);
  std::vector<uint8_t> hugeSprite = RXXContent({huge});
  // 20 million empty slots whose flags all arrive: a 20 KB file that would
  // size arrays of some 130 bytes for each slot.
  constexpr int32_t manySlots = 20'000'000;
  std::vector<uint8_t> manyFlags(4 + size_t(manySlots), 0);
  std::memcpy(manyFlags.data(), &manySlots, 4);
  const auto spritePath = fDir / "sprite.rxx", countPath = fDir / "count.rxx";
  WriteFile(spritePath, Deflate(hugeSprite));
  WriteFile(countPath, Deflate(manyFlags));
  manyFlags = {};

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    long result = -1;
    try {
      TVTSpritePack a(rxGui), b(rxUnits);
      int refused = 0;
      for (auto [pack, path] : {std::pair{&a, spritePath}, std::pair{&b, countPath}}) {
        try {
          pack->LoadFromRXXFile(path, 1, GetParam());
        } catch (const EVTStreamError&) {
          ++refused;
        }
      }
      const bool ok = a.RXData().Count == 1 && a.RXData().Size[1].X == 0 && a.RXData().RGBA[1].empty() &&
                      refused == 2 && b.RXData().Count == 0;
      getrusage(RUSAGE_SELF, &after);
      result = ok ? after.ru_maxrss - before.ru_maxrss : -2;
    } catch (...) {
      result = -3;
    }
    (void)!write(fds[1], &result, sizeof(result));
    _exit(0);
  }
  close(fds[1]);
  long grownKiB = -4;
  (void)!read(fds[0], &grownKiB, sizeof(grownKiB));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_GE(grownKiB, 0) << "the child failed (" << grownKiB << ")";
  EXPECT_LT(grownKiB, 64 * 1024) << "KiB of peak memory for 100 delivered bytes";
#endif
}

TEST(SpritePack, ClearTempFreesPixelsOnly) {
  TVTSpritePack pack(rxUnits);
  ScratchFolder dir;
  WriteFile(dir / "u.rxx", Deflate(RXXContent({CountingSprite(2, 3, 1, true)})));
  pack.LoadFromRXXFile(dir / "u.rxx", 1);
  pack.ClearTemp();
  const TRXData& d = pack.RXData();
  // The memory itself goes back, not just the elements.
  EXPECT_EQ(d.RGBA[1].capacity(), 0u);
  EXPECT_EQ(d.Mask[1].capacity(), 0u);
  EXPECT_EQ(d.Flag[1], 1);
  EXPECT_EQ(d.Size[1], (TVTPointW{2, 3}));
  EXPECT_TRUE(d.HasMask[1]);
}

TEST(SpriteResources, SetMaxAtlasSizeCapsAt2048) {
  const fixtures::ScopedGlobal<int32_t> keep(MaxAtlasSize, 0);
  for (auto [given, expected] : {std::pair{8192, 2048}, {1024, 1024}, {2048, 2048}}) {
    TVTResSprites::SetMaxAtlasSize(given);
    EXPECT_EQ(MaxAtlasSize, expected) << given;
  }
}

TEST(SpritePack, OnlyTilesArePadded) {
  for (int t = 0; t < RXTypeCount; ++t) EXPECT_EQ(TVTSpritePack(TRXType(t)).Padding(), t == rxTiles ? 1 : 0) << t;
}
