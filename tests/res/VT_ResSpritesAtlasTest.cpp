// Texture atlases built in memory (the deferred mode): where sprites land,
// the one-pixel frame of padded packs, the team-colour atlases, the stop
// points, and the exported atlas pictures; then the sprite set's menu phase
// and its archive lookup.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScopedGlobal.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_ResSprites.h"

using namespace vt;
using vt::fixtures::ScopedGlobal;
using vt::fixtures::ScratchFolder;

namespace {

// A pack filled in memory: sprite i of size w x h has pixel p = i << 16 | p
// (opaque) and, when masked, mask value (i + p) & 0xFF.
class TestPack : public TVTSpritePack {
public:
  struct Sprite {
    uint16_t w, h;
    bool masked = false;
  };
  TestPack(TRXType aRT, const std::vector<Sprite>& aSprites) : TVTSpritePack(aRT) {
    SetSpriteCount(int32_t(aSprites.size()));
    for (int32_t i = 1; i <= int32_t(aSprites.size()); ++i) {
      const Sprite& s = aSprites[size_t(i - 1)];
      fRXData.Flag[i] = 1;
      fRXData.Size[i] = {s.w, s.h};
      for (uint32_t p = 0; p < uint32_t(s.w) * s.h; ++p) {
        fRXData.RGBA[i].push_back(Pixel(i, p));
        if (s.masked) fRXData.Mask[i].push_back(uint8_t(i + p));
      }
      fRXData.HasMask[i] = s.masked;
    }
  }
  static uint32_t Pixel(int32_t aID, uint32_t aP) { return 0xFF000000u | uint32_t(aID) << 16 | aP; }
  TRXData& Data() { return fRXData; }
};

struct Place {
  const TPendingAtlas* atlas = nullptr;
  uint16_t x = 0, y = 0;
};

// Where sprite aID landed in the pending atlases of aKind.
Place Find(TAtlasKind aKind, uint16_t aID) {
  for (const TPendingAtlas& a : gPendingAtlases[aKind])
    for (const auto& s : a.SpriteInfo.Sprites)
      if (s.SpriteID == aID) return {&a, s.PosX, s.PosY};
  return {};
}

uint32_t At(const Place& aPlace, int aX, int aY) {
  return aPlace.atlas->Data[size_t(aPlace.y + aY) * aPlace.atlas->SpriteInfo.Width + size_t(aPlace.x + aX)];
}

class Atlases : public ::testing::Test {
protected:
  void SetUp() override { TVTResSprites::ClearGameResGenTemp(); }
  void TearDown() override { TVTResSprites::ClearGameResGenTemp(); }
  ScopedGlobal<int32_t> fMaxAtlasSize{MaxAtlasSize, 2048};
};

}  // namespace

TEST_F(Atlases, OneSpriteGetsA512AtlasAtTheCorner) {
  TestPack pack(rxHouses, {{40, 30}});
  pack.MakeGFX(false, 1, false);
  ASSERT_EQ(gPendingAtlases[atlBase].size(), 1u);
  EXPECT_TRUE(gPendingAtlases[atlMask].empty());
  const TPendingAtlas& atlas = gPendingAtlases[atlBase][0];
  EXPECT_EQ(atlas.SpriteInfo.Width, 512);
  EXPECT_EQ(atlas.SpriteInfo.Height, 512);
  EXPECT_EQ(atlas.TexType, tf_RGB5A1);
  const Place place = Find(atlBase, 1);
  EXPECT_EQ(place.x, 0);
  EXPECT_EQ(place.y, 0);
  EXPECT_EQ(At(place, 39, 29), TestPack::Pixel(1, 29 * 40 + 39));
  EXPECT_EQ(At(place, 40, 0), 0u);  // beyond the sprite: transparent black

  StoreAtlasCoords(7, atlas.SpriteInfo, atlBase, rxHouses, pack);
  const TSpriteTexEntry& entry = gSpriteTex[rxHouses][1];
  EXPECT_EQ(entry.Tex.ID, 7u);
  EXPECT_EQ(entry.Tex.u1, 0.0f);
  EXPECT_EQ(entry.Tex.v1, 0.0f);
  EXPECT_EQ(entry.Tex.u2, 40.0f / 512);
  EXPECT_EQ(entry.Tex.v2, 30.0f / 512);
  EXPECT_EQ(entry.PxWidth, 40);
  EXPECT_EQ(entry.PxHeight, 30);
  EXPECT_EQ(entry.Alt.ID, 0u);
}

TEST_F(Atlases, ColourFormatFollowsAlphaShadowsAndTheKind) {
  for (auto [rt, alpha, format] : {std::tuple{rxUnits, true, tf_RGBA8},
                                   {rxGui, true, tf_RGBA8},
                                   {rxUnits, false, tf_RGB5A1},
                                   {rxGuiMain, true, tf_RGB5A1},
                                   {rxTiles, true, tf_RGB5A1}}) {
    TestPack pack(rt, {{4, 4, true}});
    pack.MakeGFX(alpha, 1, false);
    ASSERT_EQ(gPendingAtlases[atlBase].size(), 1u);
    EXPECT_EQ(gPendingAtlases[atlBase][0].TexType, format) << int(rt);
    EXPECT_EQ(gPendingAtlases[atlMask][0].TexType, tf_Alpha8) << int(rt);
  }
}

TEST_F(Atlases, TilesShareOneAtlasWhenTheyFit) {
  const std::vector<TestPack::Sprite> tiles(248, {32, 32});
  const bool before = TVTResSprites::AllTilesInOneAtlas();
  {
    ScopedGlobal<int32_t> small(MaxAtlasSize, 512);
    TestPack pack(rxTiles, tiles);
    pack.MakeGFX(false, 1, false);
    ASSERT_GE(gPendingAtlases[atlBase].size(), 2u);  // 248 padded tiles need 1024 x 1024
    EXPECT_EQ(gPendingAtlases[atlBase][0].SpriteInfo.Width, 512);
    EXPECT_EQ(TVTResSprites::AllTilesInOneAtlas(), before);
  }
  TestPack pack(rxTiles, tiles);
  pack.MakeGFX(false, 1, false);
  ASSERT_EQ(gPendingAtlases[atlBase].size(), 1u);  // ceil(sqrt(248)) = 16; 16 x 34 = 544 -> 1024
  EXPECT_EQ(gPendingAtlases[atlBase][0].SpriteInfo.Width, 1024);
  EXPECT_EQ(gPendingAtlases[atlBase][0].SpriteInfo.Sprites.size(), 248u);
  EXPECT_TRUE(TVTResSprites::AllTilesInOneAtlas());
}

// Around each padded sprite, the frame repeats the outermost pixels: sides
// repeat their row or column, corners the sprite's corner pixels. That holds
// for sprites one pixel high or wide too, both corners of a side included.
TEST_F(Atlases, FrameRepeatsTheOutermostPixels) {
  for (const bool borders : {false, true}) {
    SCOPED_TRACE(borders ? "with sprite borders" : "plain");
    ScopedGlobal<bool> drawBorders(DrawSpriteBorders, borders);
    TestPack pack(rxTiles, {{3, 2}, {4, 1}, {1, 3}, {1, 1}, {5, 4}});
    pack.MakeGFX(false, 1, false);
    for (uint16_t id = 1; id <= 5; ++id) {
      SCOPED_TRACE("sprite " + std::to_string(id));
      const Place place = Find(atlBase, id);
      ASSERT_NE(place.atlas, nullptr);
      const int w = pack.RXData().Size[id].X, h = pack.RXData().Size[id].Y;
      auto sprite = [&](int x, int y) { return TestPack::Pixel(id, uint32_t(y * w + x)); };
      for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x) {
          const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
          const bool inside = x >= 0 && x < w && y >= 0 && y < h;
          const bool edge = inside && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
          const uint32_t want = borders && edge ? 0xFF0000FFu : sprite(sx, sy);
          ASSERT_EQ(At(place, x, y), want) << "at " << x << ", " << y;
        }
    }
  }
}

TEST_F(Atlases, TeamColourAtlasesHoldOnlyMaskedSprites) {
  TestPack pack(rxUnits, {{6, 5, true}, {3, 3, false}, {0, 0, true}, {2, 7, true}});
  pack.Data().Size[3] = {0, 9};  // no area: left out
  const TSpriteTexEntry untouched{{11, 0.5f, 0.5f, 0.5f, 0.5f}, {12, 0.5f, 0.5f, 0.5f, 0.5f}, 9, 9};
  gSpriteTex[rxUnits][2] = gSpriteTex[rxUnits][3] = untouched;
  pack.MakeGFX(true, 1, false);

  EXPECT_EQ(Find(atlBase, 3).atlas, nullptr);
  EXPECT_EQ(Find(atlMask, 3).atlas, nullptr);
  EXPECT_NE(Find(atlBase, 2).atlas, nullptr);
  EXPECT_EQ(Find(atlMask, 2).atlas, nullptr);
  const Place masked = Find(atlMask, 4);
  ASSERT_NE(masked.atlas, nullptr);
  for (int p = 0; p < 14; ++p) EXPECT_EQ(At(masked, p % 2, p / 2), uint32_t(uint8_t(4 + p)) << 24 | 0xFFFFFFu);

  for (const TAtlasKind kind : {atlBase, atlMask})
    for (const TPendingAtlas& a : gPendingAtlases[kind]) StoreAtlasCoords(5, a.SpriteInfo, kind, rxUnits, pack);
  const auto& tex = gSpriteTex[rxUnits];
  EXPECT_EQ(tex[2].Tex.ID, 5u);
  EXPECT_EQ(tex[2].Alt.ID, untouched.Alt.ID);  // no mask: its team-colour entry stays
  EXPECT_EQ(tex[3].Tex.ID, untouched.Tex.ID);  // no area: its whole entry stays
  EXPECT_EQ(tex[3].PxWidth, 9);
  EXPECT_EQ(tex[4].Alt.ID, 5u);
  EXPECT_EQ(tex[4].Alt.u2 - tex[4].Alt.u1, 2.0f / 2048);  // three sprites: a standard atlas
}

TEST_F(Atlases, StopAtEachCheckPointKeepsTheStagesBefore) {
  // The checks come after packing, after the colour atlases and after
  // packing the masks.
  for (int stopAt = 1; stopAt <= 4; ++stopAt) {
    SCOPED_TRACE("stop at check " + std::to_string(stopAt));
    TVTResSprites::ClearGameResGenTemp();
    TestPack pack(rxHouses, {{8, 8, true}, {9, 9, true}});
    int checks = 0;
    pack.MakeGFX(false, 1, false, [&] { return ++checks == stopAt; });
    EXPECT_EQ(checks, std::min(stopAt, 3));
    EXPECT_EQ(gPendingAtlases[atlBase].size(), stopAt >= 2 ? 1u : 0u);
    EXPECT_EQ(gPendingAtlases[atlMask].size(), stopAt >= 4 ? 1u : 0u);
  }
}

TEST_F(Atlases, NothingToBuild) {
  TestPack empty(rxHouses, {});
  gPendingAtlases[atlBase].resize(3);
  empty.MakeGFX(false, 1, false);
  EXPECT_EQ(gPendingAtlases[atlBase].size(), 3u);  // not even resized
  {
    ScopedGlobal<bool> skip(SkipSpriteLoading, true);
    TestPack pack(rxHouses, {{2, 2}});
    pack.MakeGFX(false, 1, false);
    EXPECT_EQ(gPendingAtlases[atlBase].size(), 3u);
  }
}

// Sprites that all lack pixels are as no sprite: a tiles pack of them fits
// no atlas, and no atlas side is worked out from a count of 0.
TEST_F(Atlases, PackWhoseSpritesHaveNoPixelsBuildsNothing) {
  struct Unset {
    const bool saved = gAllTilesInOneAtlas.exchange(false);
    ~Unset() { gAllTilesInOneAtlas = saved; }
  } unset;
  for (const TRXType rt : {rxTiles, rxHouses}) {
    SCOPED_TRACE(int(rt));
    TestPack pack(rt, {{0, 0}, {0, 32}, {32, 0}});
    gPendingAtlases[atlBase].resize(3);
    EXPECT_NO_THROW(pack.MakeGFX(false, 1, false));
    EXPECT_NO_THROW(pack.MakeGFX(false, 1, true));
    EXPECT_EQ(gPendingAtlases[atlBase].size(), 3u);
    EXPECT_FALSE(TVTResSprites::AllTilesInOneAtlas());
  }
}

// An oversize atlas is wider than high: its v coordinates are fractions of
// its height, its u coordinates of its width.
TEST_F(Atlases, CoordinatesOfAnAtlasWiderThanHigh) {
  ScopedGlobal<int32_t> small(MaxAtlasSize, 256);
  TestPack pack(rxHouses, {{300, 20}, {8, 6}});
  pack.MakeGFX(false, 1, true);  // direct: the coordinates are stored at once
  const TSpriteTexEntry& wide = gSpriteTex[rxHouses][1];
  EXPECT_EQ(wide.Tex.u1, 0.0f);
  EXPECT_EQ(wide.Tex.v1, 0.0f);
  EXPECT_EQ(wide.Tex.u2, 300.0f / 512);
  EXPECT_EQ(wide.Tex.v2, 20.0f / 32);
  // The small one shares the rest of the 512 x 32 atlas.
  const TSpriteTexEntry& small_ = gSpriteTex[rxHouses][2];
  EXPECT_EQ(small_.Tex.u2 - small_.Tex.u1, 8.0f / 512);
  EXPECT_EQ(small_.Tex.v2 - small_.Tex.v1, 6.0f / 32);
}

TEST_F(Atlases, SpritesWithoutPixelsOrBeyond16BitsAreRefused) {
  TestPack freed(rxHouses, {{4, 4}, {4, 4}});
  freed.Data().RGBA[2].clear();  // as ClearTemp leaves it
  EXPECT_THROW(freed.MakeGFX(false, 1, false), EVTAssertionFailed);

  std::vector<TestPack::Sprite> sprites(65536, {0, 0});
  sprites.back() = {1, 1};
  TestPack many(rxHouses, sprites);
  try {
    many.MakeGFX(false, 1, false);
    FAIL() << "sprite 65536 was placed";
  } catch (const EVTDataError& e) {
    EXPECT_NE(std::string(e.what()).find("sprite 65536"), std::string::npos) << e.what();
  }
}

TEST_F(Atlases, ExportedAtlasesAreNamedByKindAndNumber) {
  ScratchFolder dir;
  ScopedGlobal<std::filesystem::path> root(EngineRootPath, dir.Path() / "");
  ScopedGlobal<bool> exportTextures(ExportGenTextures, true);
  ScopedGlobal<int32_t> small(MaxAtlasSize, 64);
  // Three sprites too large to share a 64 x 64 atlas, the third with a mask.
  TestPack pack(rxHouses, {{40, 40}, {40, 40}, {40, 40, true}});
  pack.MakeGFX(false, 1, true);  // direct: textures and pictures at once
  const auto folder = dir.Path() / "Export" / "GenTextures";
  EXPECT_TRUE(std::filesystem::exists(folder / "Houses_Base3.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "Houses_Mask1.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Houses_Base4.png"));
  uint16_t w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ReadPngFile(folder / "Houses_Mask1.png", w, h, pixels);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(pixels[0], uint32_t(uint8_t(3)) << 24 | 0xFFFFFFu);  // the pixel values as they are
}

namespace {

// A game folder in EngineRootPath with the archives named, each holding
// aSprites sprites whose first pixel tells the archives apart.
class SpriteSet : public ::testing::Test {
protected:
  void Write(const std::string& aName, int aSprites, uint32_t aFirstPixel) {
    std::vector<sprite_fixtures::TestSprite> sprites;
    for (int i = 0; i < aSprites; ++i) sprites.push_back(sprite_fixtures::CountingSprite(4, 3, aFirstPixel, false));
    sprite_fixtures::WriteFile(fDir / "data" / "Sprites" / aName,
                               sprite_fixtures::Deflate(sprite_fixtures::RXXContent(sprites)));
  }
  TVTResSprites fSet{[this] { ++fSteps; }, [this](const std::u16string& aText) { fCaptions.push_back(aText); }};
  ScratchFolder fDir;
  ScopedGlobal<std::filesystem::path> fRoot{EngineRootPath, fDir.Path() / ""};
  ScopedGlobal<int32_t> fMaxAtlasSize{MaxAtlasSize, 512};
  int fSteps = 0;
  std::vector<std::u16string> fCaptions;
};

}  // namespace

TEST_F(SpriteSet, GameKindsInOrder) {
  EXPECT_EQ(fSet.NextGameRXTypeIndex(rxTrees), 1);
  EXPECT_EQ(fSet.NextGameRXTypeIndex(rxHouses), 2);
  EXPECT_EQ(fSet.NextGameRXTypeIndex(rxUnits), -1);
  EXPECT_EQ(fSet.NextGameRXTypeIndex(rxGui), -1);
  EXPECT_EQ(fSet.Sprites(rxTiles).Padding(), 1);
  EXPECT_STREQ(TVTResSprites::FileName(rxGuiMain), "GUIMain");
}

TEST_F(SpriteSet, MenuPhaseReadsTheAlphaArchiveOnlyForTheInterface) {
  Write("GUI_a.rxx", 2, 0xA0000000);
  Write("GUI.rxx", 3, 0x10000000);
  Write("GUIMain_a.rxx", 2, 0xA0000000);
  Write("guimain.RXX", 3, 0x10000000);  // found without regard to case
  Write("Tileset_a.rxx", 2, 0xA0000000);
  Write("Tileset.rxx", 3, 0x10000000);
  fSet.LoadMenuResources();
  EXPECT_EQ(fSet.Sprites(rxGui).RXData().Count, 2);
  EXPECT_EQ(fSet.Sprites(rxGuiMain).RXData().Count, 3);
  EXPECT_EQ(fSet.Sprites(rxTiles).RXData().Count, 3);
  EXPECT_EQ(fSteps, 3);
  EXPECT_EQ(fCaptions,
            (std::vector<std::u16string>{u"Reading GUI ...", u"Reading GUIMain ...", u"Reading Tileset ..."}));
  EXPECT_EQ(gSpriteTex[rxTiles][3].PxWidth, 4);  // atlases made at once
}

TEST_F(SpriteSet, LoadSpritesOverloadsFromTheSpritesFolder) {
  EXPECT_FALSE(fSet.LoadSprites(rxHouses, false));
  EXPECT_EQ(fSet.Sprites(rxHouses).RXData().Count, 0);
  Write("Houses.rxx", 2, 0x10000000);
  std::vector<uint32_t> red(6, 0xFF0000FF);
  std::filesystem::create_directories(fDir / "Sprites");
  WritePngFile(3, 2, red, fDir / "Sprites" / "2_0002.png");  // houses are kind 2
  EXPECT_TRUE(fSet.LoadSprites(rxHouses, true));             // no "_a" archive: the plain one
  EXPECT_EQ(fSet.Sprites(rxHouses).RXData().Size[2], (TVTPointW{3, 2}));
  EXPECT_EQ(fSet.Sprites(rxHouses).RXData().RGBA[2], red);
}

TEST_F(SpriteSet, ExportToPNGWritesOnlyWhatItFinds) {
  fSet.ExportToPNG(rxTrees);
  EXPECT_FALSE(std::filesystem::exists(fDir / "Export"));
  Write("Trees.rxx", 2, 0x10000000);
  fSet.ExportToPNG(rxTrees);
  EXPECT_TRUE(std::filesystem::exists(fDir / "Export" / "Trees.rx" / "1_0002.png"));
  EXPECT_TRUE(fSet.Sprites(rxTrees).RXData().RGBA[1].empty());  // freed after the export
}
