// An archive damaged partway raises the decompressor's error and keeps the
// sprites read before the damage, the same ones with either inflater.
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_ResSprites.h"

using namespace vt;
using namespace sprite_fixtures;
using vt::fixtures::ScratchFolder;

namespace {

struct Loaded {
  TRXData data;
  std::string error;  // empty when the load raised nothing
};

Loaded Load(const std::filesystem::path& aPath, TVTInflater aInflater) {
  TVTSpritePack pack(rxGui);
  Loaded result;
  try {
    pack.LoadFromRXXFile(aPath, 1, aInflater);
  } catch (const EVTDecompressionError& e) {
    result.error = e.what();
  }
  result.data = pack.RXData();
  return result;
}

}  // namespace

TEST(RXXDamage, BothInflatersKeepTheSameWholeSpritesBeforeTheDamage) {
  // 20 sprites of 32 x 32 with masks; the first 30% of the content is flushed
  // whole, which ends inside sprite 6.
  std::vector<TestSprite> sprites;
  for (uint32_t k = 0; k < 20; ++k) sprites.push_back(CountingSprite(32, 32, k * 5000, true));
  const std::vector<uint8_t> content = RXXContent(sprites);
  const size_t split = content.size() * 3 / 10;
  const int32_t wholeSprites = 5;

  SplitStream reserved = DeflateSplit(content, split);
  reserved.bytes.resize(reserved.secondPartAt);
  reserved.bytes.insert(reserved.bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF});  // final block of the reserved type
  SplitStream flipped = DeflateSplit(content, split);
  flipped.bytes[flipped.secondPartAt + 2] ^= 0x10;  // inside the code lengths of the block after the flush
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> archives = {{"reserved block type", reserved.bytes},
                                                                              {"flipped byte", flipped.bytes}};

  ScratchFolder dir;
  for (const auto& [name, bytes] : archives) {
    SCOPED_TRACE(name);
    const auto path = dir / (std::string(name) + ".rxx");
    WriteFile(path, bytes);
    const Loaded zlib = Load(path, infZlib);
    const Loaded isal = Load(path, infIsal);
    for (const Loaded* l : {&zlib, &isal}) {
      SCOPED_TRACE(l == &zlib ? "zlib" : "ISA-L");
      EXPECT_FALSE(l->error.empty()) << "no error";
      ASSERT_EQ(l->data.Count, 20);
      for (int32_t i = 1; i <= wholeSprites; ++i) {
        SCOPED_TRACE("sprite " + std::to_string(i));
        const TestSprite& want = sprites[size_t(i) - 1];
        EXPECT_EQ(l->data.Size[i], (TVTPointW{want.width, want.height}));
        EXPECT_EQ(l->data.Pivot[i], (TVTPoint{want.pivotX, want.pivotY}));
        EXPECT_EQ(l->data.RGBA[i], want.rgba);
        EXPECT_TRUE(l->data.HasMask[i]);
        EXPECT_EQ(l->data.Mask[i], want.mask);
      }
      for (int32_t i = wholeSprites + 2; i <= 20; ++i) EXPECT_TRUE(l->data.RGBA[i].empty()) << i;
    }
    // The sprite cut by the damage, and everything else, ends up the same.
    EXPECT_EQ(isal.error, zlib.error);
    EXPECT_EQ(isal.data.Size, zlib.data.Size);
    EXPECT_EQ(isal.data.Pivot, zlib.data.Pivot);
    EXPECT_EQ(isal.data.RGBA, zlib.data.RGBA);
    EXPECT_EQ(isal.data.Mask, zlib.data.Mask);
    EXPECT_EQ(isal.data.HasMask, zlib.data.HasMask);
  }
}

// Damage that only the stream's check value shows, found after the last
// sprite: the sprites stay as they read, and the pack says the archive is
// damaged, with either inflater. Bytes after the stream are only counted.
TEST(RXXDamage, AWrongCheckValueIsFlaggedAndTheSpritesStay) {
  const std::vector<uint8_t> content = RXXContent({CountingSprite(4, 4, 1, true), CountingSprite(2, 2, 90, false)});
  const std::vector<uint8_t> whole = Deflate(content);
  // A stored stream: 2 bytes of header, 5 of block header, then the content
  // as it is; its first pixel byte follows the count, 2 flags and 12 bytes of record.
  std::vector<uint8_t> pixelChanged = Deflate(content, 0);
  pixelChanged[7 + 4 + 2 + 12] ^= 0x01;
  std::vector<uint8_t> checkChanged = whole;
  checkChanged.back() ^= 0x01;
  const std::vector<uint8_t> checkCut(whole.begin(), whole.end() - 2);
  std::vector<uint8_t> trailing = whole;
  trailing.insert(trailing.end(), {'x', 'y', 'z'});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool damaged;
    uint64_t trailingBytes;
  };
  const Case cases[] = {
      {"whole", whole, false, 0},
      {"a pixel byte changed", pixelChanged, true, 0},
      {"the check value changed", checkChanged, true, 0},
      {"the check value cut", checkCut, true, 0},
      {"bytes after the stream", trailing, false, 3},
  };
  ScratchFolder dir;
  for (const Case& c : cases)
    for (const TVTInflater inflater : {infZlib, infIsal}) {
      SCOPED_TRACE(std::string(c.what) + (inflater == infZlib ? ", zlib" : ", isa-l"));
      WriteFile(dir / "a.rxx", c.bytes);
      TVTSpritePack pack(rxGui);
      pack.LoadFromRXXFile(dir / "a.rxx", 1, inflater);
      EXPECT_FALSE(pack.EndedEarly());
      EXPECT_EQ(!pack.CheckFailure().empty(), c.damaged) << pack.CheckFailure();
      EXPECT_EQ(pack.TrailingBytes(), c.trailingBytes);
      ASSERT_EQ(pack.RXData().Count, 2);
      EXPECT_EQ(pack.RXData().RGBA[2], CountingSprite(2, 2, 90, false).rgba);
    }
}

// A file with nothing in it is no archive; two of them are not "equal".
TEST(RXXDamage, AnEmptyFileIsRefused) {
  ScratchFolder dir;
  WriteFile(dir / "empty.rxx", {});
  WriteFile(dir / "header.rxx", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});  // an empty stream
  for (const char* name : {"empty.rxx", "header.rxx"}) {
    SCOPED_TRACE(name);
    TVTSpritePack pack(rxGui);
    try {
      pack.LoadFromRXXFile(dir / name, 1);
      ADD_FAILURE() << "read";
    } catch (const EVTStreamError& e) {
      EXPECT_NE(std::string(e.what()).find("holds no sprite archive"), std::string::npos) << e.what();
    }
  }
}

// The claimed sizes of all sprites count towards the pack's limit before
// any is allocated: a few bytes of zeros cannot claim gigabytes.
TEST(RXXDamage, SpritesBeyondThePacksPixelLimitAreRefused) {
  std::vector<TestSprite> sprites(6, CountingSprite(8, 8, 0, false));
  ScratchFolder dir;
  WriteFile(dir / "big.rxx", Deflate(RXXContent(sprites)));
  TVTSpritePack pack(rxGui);
  TVTReadLimits limits;
  limits.MaxPackPixels = 5 * 64;
  pack.SetLimits(limits);
  try {
    pack.LoadFromRXXFile(dir / "big.rxx", 1);
    ADD_FAILURE() << "read";
  } catch (const EVTStreamError& e) {
    EXPECT_NE(std::string(e.what()).find("sprite 6 takes the pack beyond 320 pixels in all"), std::string::npos)
        << e.what();
  }
  EXPECT_TRUE(pack.RXData().RGBA[6].empty());
  limits.MaxPackPixels = 6 * 64;
  pack.SetLimits(limits);
  pack.LoadFromRXXFile(dir / "big.rxx", 1);
  EXPECT_EQ(pack.RXData().RGBA[6].size(), 64u);
}
