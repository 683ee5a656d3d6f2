// The sprite formats make textures only through the installed texture sink:
// one texture per atlas in the direct mode, named in every sprite of it, each
// handed to the driver once; without a sink the names are 0.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ScopedGlobal.h"
#include "VT_ResSprites.h"
#include "VT_TextureSink.h"

using namespace vt;
using vt::fixtures::ScopedGlobal;

namespace {

class RecordingSink : public TVTTextureSink {
public:
  struct Made {
    uint16_t w, h;
    TTexFormat format;
    uint32_t firstTexel;
  };
  uint32_t GenTexture(uint16_t aWidth, uint16_t aHeight, const void* aData, TTexFormat aFormat) override {
    made.push_back({aWidth, aHeight, aFormat, *static_cast<const uint32_t*>(aData)});
    return uint32_t(100 + made.size());
  }
  void DeleteTexture(uint32_t aTexture) override { deleted.push_back(aTexture); }
  void FakeRender(uint32_t aTexture) override { fakeRendered.push_back(aTexture); }
  std::vector<Made> made;
  std::vector<uint32_t> deleted, fakeRendered;
};

class Installed {
public:
  explicit Installed(TVTTextureSink* aSink) : fBefore(TextureSink()) { SetTextureSink(aSink); }
  ~Installed() { SetTextureSink(fBefore); }

private:
  TVTTextureSink* fBefore;
};

// Three 40 x 40 houses, too large to share a 64 x 64 atlas; the third has a
// mask. Sprite i's pixels are all 0xFF000000 | i.
class HousesPack : public TVTSpritePack {
public:
  HousesPack() : TVTSpritePack(rxHouses) {
    SetSpriteCount(3);
    for (int32_t i = 1; i <= 3; ++i) {
      fRXData.Flag[i] = 1;
      fRXData.Size[i] = {40, 40};
      fRXData.RGBA[i].assign(1600, 0xFF000000u | uint32_t(i));
      fRXData.HasMask[i] = i == 3;
      if (i == 3) fRXData.Mask[i].assign(1600, 0x80);
    }
  }
};

class SinkTextures : public ::testing::Test {
protected:
  void SetUp() override { gSpriteTex[rxHouses].clear(); }
  ScopedGlobal<int32_t> fMaxAtlasSize{MaxAtlasSize, 64};
};

}  // namespace

TEST_F(SinkTextures, DirectModeMakesOneTexturePerAtlasThroughTheSink) {
  RecordingSink sink;
  const Installed installed(&sink);
  HousesPack pack;
  pack.MakeGFX(false, 1, true);

  ASSERT_EQ(sink.made.size(), 4u);  // three colour atlases, one team-colour atlas
  for (size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(std::tie(sink.made[n].w, sink.made[n].h, sink.made[n].format),
              std::tuple(uint16_t(64), uint16_t(64), tf_RGB5A1));
  }
  EXPECT_EQ(sink.made[3].format, tf_Alpha8);
  EXPECT_EQ(sink.fakeRendered, (std::vector<uint32_t>{101, 102, 103, 104}));
  EXPECT_TRUE(sink.deleted.empty());
  // Each sprite names the texture whose atlas holds its pixels.
  for (int32_t i = 1; i <= 3; ++i) {
    const TSpriteTexEntry& entry = gSpriteTex[rxHouses][size_t(i)];
    ASSERT_GE(entry.Tex.ID, 101u);
    EXPECT_EQ(sink.made[entry.Tex.ID - 101].firstTexel, 0xFF000000u | uint32_t(i)) << "sprite " << i;
    EXPECT_EQ(entry.Alt.ID, i == 3 ? 104u : 0u) << "sprite " << i;
  }

  const uint32_t colourOf3 = gSpriteTex[rxHouses][3].Tex.ID;
  pack.DeleteSpriteTexture(3);
  EXPECT_EQ(sink.deleted, (std::vector<uint32_t>{colourOf3, 104}));
  EXPECT_EQ(gSpriteTex[rxHouses][3].Tex.ID, 0u);
  EXPECT_EQ(gSpriteTex[rxHouses][3].Alt.ID, 0u);
}

TEST_F(SinkTextures, WithoutASinkAtlasesNameNoTextureButKeepTheirPlaces) {
  const Installed none(nullptr);
  HousesPack pack;
  pack.MakeGFX(false, 1, true);
  for (int32_t i = 1; i <= 3; ++i) {
    const TSpriteTexEntry& entry = gSpriteTex[rxHouses][size_t(i)];
    EXPECT_EQ(entry.Tex.ID, 0u) << "sprite " << i;
    EXPECT_EQ(entry.PxWidth, 40) << "sprite " << i;
    EXPECT_FLOAT_EQ(entry.Tex.u2 - entry.Tex.u1, 40.0f / 64) << "sprite " << i;
  }
  pack.DeleteSpriteTexture(1);  // nothing to delete it with
}

// A pack given a table of its own keeps its textures there and leaves the
// global table alone, also when it deletes them.
TEST_F(SinkTextures, APackWithItsOwnTableLeavesTheGlobalOneAlone) {
  RecordingSink sink;
  const Installed installed(&sink);
  gSpriteTex[rxHouses].assign(4, TSpriteTexEntry{{7, 0, 0, 1, 1}, {7, 0, 0, 1, 1}, 40, 40});
  const std::vector<TSpriteTexEntry> global = gSpriteTex[rxHouses];
  TSpriteTexTable own;
  HousesPack pack;
  pack.SetTexTable(own);
  EXPECT_EQ(own[rxHouses].size(), 4u);  // sized to the pack at once
  pack.MakeGFX(false, 1, true);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_GE(own[rxHouses][size_t(i)].Tex.ID, 101u) << "sprite " << i;
  const uint32_t colourOf1 = own[rxHouses][1].Tex.ID;
  pack.DeleteSpriteTexture(1);
  EXPECT_EQ(sink.deleted, (std::vector<uint32_t>{colourOf1}));
  EXPECT_EQ(own[rxHouses][1].Tex.ID, 0u);
  ASSERT_EQ(gSpriteTex[rxHouses].size(), global.size());
  for (size_t i = 0; i < global.size(); ++i) EXPECT_EQ(gSpriteTex[rxHouses][i].Tex.ID, 7u) << "entry " << i;
}

// Sprites made again after an edit get an atlas of their own, just large
// enough; the others keep theirs.
TEST_F(SinkTextures, AtlasesOfSomeSpritesLeaveTheOthersAlone) {
  RecordingSink sink;
  const Installed installed(&sink);
  const ScopedGlobal<int32_t> large{MaxAtlasSize, 2048};
  HousesPack pack;
  pack.MakeGFX(false, 1, true);
  const std::vector<TSpriteTexEntry> before = gSpriteTex[rxHouses];
  const size_t made = sink.made.size();

  pack.MakeGFXOf({2, 3}, false);
  ASSERT_EQ(sink.made.size(), made + 2);  // one colour atlas for both, one team-colour atlas
  // Two 40 x 40 sprites: an atlas of 128 pixels a side, not a full one.
  EXPECT_EQ(std::tie(sink.made[made].w, sink.made[made].h), std::tuple(uint16_t(128), uint16_t(128)));
  EXPECT_EQ(sink.made[made + 1].format, tf_Alpha8);
  EXPECT_EQ(gSpriteTex[rxHouses][1].Tex.ID, before[1].Tex.ID);
  for (const int32_t i : {2, 3}) {
    const TSpriteTexEntry& entry = gSpriteTex[rxHouses][size_t(i)];
    EXPECT_EQ(entry.Tex.ID, 101 + made) << "sprite " << i;
    EXPECT_FLOAT_EQ((entry.Tex.u2 - entry.Tex.u1) * float(sink.made[made].w), 40) << "sprite " << i;
  }
  EXPECT_EQ(gSpriteTex[rxHouses][3].Alt.ID, 102 + made);
  EXPECT_TRUE(sink.deleted.empty());  // the old atlases are the caller's to drop
}
