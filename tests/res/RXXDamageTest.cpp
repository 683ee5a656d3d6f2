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
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> archives = {
      {"reserved block type", reserved.bytes}, {"flipped byte", flipped.bytes}};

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
