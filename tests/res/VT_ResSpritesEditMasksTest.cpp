#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HousesDatBuilder.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_ResSpritesEdit.h"

using namespace vt;
using namespace sprite_fixtures;
using vt::fixtures::HousesDatBuilder;
using vt::fixtures::ScratchFolder;
using F = HousesDatBuilder::Field;

namespace {

// Record position p of houses.dat (the sawmill is 1) names the sprites
// 4p - 3 (wooden picture), 4p - 2 (its steps), 4p - 1 (stone picture) and
// 4p (its steps). The marketplace has no record: its built-in pictures are
// sprites 152 (wooden, steps 153, 23 steps) and 151 (stone, steps 154, 140 steps).
constexpr int32_t SawmillWoodPicture = 1, SawmillWoodSteps = 2, SawmillStonePicture = 3;
constexpr int32_t PackCount = 154;
constexpr uint16_t WoodStepCount = 10, StoneStepCount = 4;

TestSprite Sprite(uint16_t aWidth, uint16_t aHeight, std::vector<uint32_t> aRGBA, std::vector<uint8_t> aMask = {}) {
  TestSprite s;
  s.width = aWidth;
  s.height = aHeight;
  s.rgba = std::move(aRGBA);
  s.rgba.resize(size_t(aWidth) * aHeight, 0);
  s.hasMask = aMask.empty() ? 0 : 1;
  s.mask = std::move(aMask);
  return s;
}

class HouseMasks : public ::testing::Test {
protected:
  HouseMasks() : fSprites(PackCount, Sprite(1, 1, {0}, {0})) {
    for (int pos = 1; pos <= 29; ++pos) {
      const int first = 4 * (pos - 1);  // picture numbers are sprite numbers - 1
      fDat.Put16(pos, F::WoodPic, first);
      fDat.Put16(pos, F::WoodPal, first + 1);
      fDat.Put16(pos, F::StonePic, first + 2);
      fDat.Put16(pos, F::StonePal, first + 3);
      fDat.Put16(pos, F::WoodPicSteps, WoodStepCount);
      fDat.Put16(pos, F::StonePicSteps, StoneStepCount);
    }
  }
  TestSprite& At(int32_t aID) { return fSprites[size_t(aID - 1)]; }
  void Load() {
    WriteFile(fDir / "houses.rxx", Deflate(RXXContent(fSprites)));
    fPack.LoadFromRXXFile(fDir / "houses.rxx", 1);
    fDat.SaveUnder(fDir.Path());
    fHouses = std::make_unique<TVTResHouses>(fDir.Path());
  }
  const std::vector<uint8_t>& Mask(int32_t aID) const { return fPack.RXData().Mask[size_t(aID)]; }

  ScratchFolder fDir;
  HousesDatBuilder fDat;
  std::vector<TestSprite> fSprites;
  std::unique_ptr<TVTResHouses> fHouses;
  TVTResPalettes fPalettes;
  TVTSpritePackEdit fPack{rxHouses, fPalettes};
};

}  // namespace

TEST_F(HouseMasks, StepValuesBecomeTheInvertedScaledMaskWhereTheStepSpriteLies) {
  // Picture 4 x 2 at pivot (-10, -20); steps 3 x 1 at pivot (-9, -19): they
  // land on row 1, columns 1..3.
  At(SawmillWoodPicture) = Sprite(4, 2, {}, std::vector<uint8_t>(8, 9));
  At(SawmillWoodPicture).pivotX = -10;
  At(SawmillWoodPicture).pivotY = -20;
  // Red 0, 5 and 10 of 10 steps; green and blue do not count.
  At(SawmillWoodSteps) = Sprite(3, 1, {0xFFFFFF00, 0xFF000005, 0x0000000A});
  At(SawmillWoodSteps).pivotX = -9;
  At(SawmillWoodSteps).pivotY = -19;
  Load();
  fPack.AdjoinHouseMasks(*fHouses);

  // 5 / 10 * 255 = 127.5 rounds to 128 (half to even): mask 127.
  EXPECT_EQ(Mask(SawmillWoodPicture), (std::vector<uint8_t>{9, 9, 9, 9, 9, 255, 127, 0}));
  EXPECT_TRUE(fPack.RXData().HasMask[SawmillWoodPicture]);
}

TEST_F(HouseMasks, RoundingOfStepValues) {
  const struct {
    uint32_t red;
    uint16_t steps;
    uint8_t mask;
  } cases[] = {
      {0, 10, 255}, {10, 10, 0}, {5, 10, 127},  // 127.5 -> 128
      {1, 2, 127},                              // 127.5 -> 128
      {1, 6, 213},                              // 42.5 -> 42: exact halves, however 1/6 is stored
      {3, 6, 127},                              // 127.5 -> 128
      {1, 3, 170},                              // 85
      {12, 10, 0},                              // beyond the last step: complete
      {255, 1, 0},
  };
  for (const auto& c : cases) {
    fDat.Put16(1, F::WoodPicSteps, c.steps);
    At(SawmillWoodPicture) = Sprite(1, 1, {0}, {1});
    At(SawmillWoodSteps) = Sprite(1, 1, {c.red});
    Load();
    fPack.AdjoinHouseMasks(*fHouses);
    EXPECT_EQ(Mask(SawmillWoodPicture)[0], c.mask) << "red " << c.red << " of " << c.steps;
  }
}

TEST_F(HouseMasks, EveryStepSpriteIsDroppedAndEveryPictureGetsAMask) {
  Load();
  fPack.AdjoinHouseMasks(*fHouses);
  for (int h = HouseTypeFirst; h <= HouseTypeLast; ++h) {
    const TVTHouseSpec& spec = fHouses->HouseDat(THouseType(h));
    SCOPED_TRACE(h);
    EXPECT_EQ(fPack.RXData().Flag[size_t(spec.WoodPal() + 1)], 0);
    EXPECT_EQ(fPack.RXData().Flag[size_t(spec.StonePal() + 1)], 0);
    EXPECT_TRUE(fPack.RXData().HasMask[size_t(spec.WoodPic() + 1)]);
    EXPECT_TRUE(fPack.RXData().HasMask[size_t(spec.StonePic() + 1)]);
  }
  EXPECT_EQ(fPack.RXData().Flag[153], 0) << "the marketplace's built-in step sprites";
  EXPECT_EQ(fPack.RXData().Flag[154], 0);
}

TEST_F(HouseMasks, StepPixelsOutsideThePictureAreDropped) {
  // Steps 3 x 3 over a 2 x 2 picture, one pixel up and left: only their
  // lower right 2 x 2 lands on it.
  At(SawmillWoodPicture) = Sprite(2, 2, {}, {1, 1, 1, 1});
  At(SawmillWoodSteps) = Sprite(3, 3, {0, 0, 0, 0, 10, 0, 0, 0, 10});
  At(SawmillWoodSteps).pivotX = -1;
  At(SawmillWoodSteps).pivotY = -1;
  // Pivots a full 32-bit range apart: nothing lands.
  At(SawmillStonePicture) = Sprite(1, 1, {}, {1});
  At(SawmillStonePicture).pivotX = 2147483647;
  At(SawmillStonePicture + 1) = Sprite(2, 2, {0, 0, 0, 0});
  At(SawmillStonePicture + 1).pivotX = -2147483647 - 1;
  Load();
  fPack.AdjoinHouseMasks(*fHouses);
  EXPECT_EQ(Mask(SawmillWoodPicture), (std::vector<uint8_t>{0, 255, 255, 0}));
  EXPECT_EQ(Mask(SawmillStonePicture), (std::vector<uint8_t>{1}));
}

TEST_F(HouseMasks, HouseDataNamingSpritesTheyLackIsRefusedBeforeAnyChange) {
  const struct {
    const char* what;
    size_t field;
    int value;
  } cases[] = {
      {"step sprite", F::WoodPal, PackCount},  // sprite 155
      {"picture", F::StonePic, -1},            // sprite 0
      {"picture", F::WoodPic, -32768},
      {"step count", F::StonePicSteps, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HousesDatBuilder saved = fDat;
    fDat.Put16(29, c.field, c.value);  // the last record: every house before it is fine
    Load();
    const TRXData before = fPack.RXData();
    try {
      fPack.AdjoinHouseMasks(*fHouses);
      ADD_FAILURE() << "accepted";
    } catch (const EVTDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
    EXPECT_EQ(fPack.RXData().Flag, before.Flag);
    EXPECT_EQ(fPack.RXData().Mask, before.Mask);
    EXPECT_EQ(fPack.RXData().HasMask, before.HasMask);
    if (std::string(c.what) == "picture") {
      EXPECT_THROW(fPack.GrowHouseMasks(*fHouses), EVTDataError);
    }
    fDat = saved;
  }
}

TEST_F(HouseMasks, GrowFillsFullMaskPixelsFromTheirSmallestNeighbours) {
  const struct {
    uint16_t w, h;
    std::vector<uint8_t> in, out;
  } cases[] = {
      {3, 1, {100, 255, 255}, {100, 100, 100}},  // from the left: runs on
      {3, 1, {255, 255, 100}, {255, 100, 100}},  // from the right: one pixel
      {1, 3, {10, 255, 255}, {10, 10, 255}},     // from above: one pixel
      {1, 3, {255, 255, 10}, {10, 10, 10}},      // from below: runs on
      {2, 2, {255, 255, 255, 10}, {10, 10, 10, 10}}, {2, 1, {255, 254}, {254, 254}}, {1, 1, {255}, {255}},
  };
  for (const auto& c : cases) {
    At(SawmillWoodPicture) = Sprite(c.w, c.h, {}, c.in);
    Load();
    fPack.GrowHouseMasks(*fHouses);
    EXPECT_EQ(Mask(SawmillWoodPicture), c.out) << c.w << " x " << c.h;
  }
}

// ---------------------------------------------------------------------------

namespace {

class SoftWater : public ::testing::Test {
protected:
  SoftWater() : fSprites(4200, EmptySlot()) {}
  TestSprite& At(int32_t aID) { return fSprites[size_t(aID - 1)]; }
  void Load() {
    WriteFile(fDir / "tiles.rxx", Deflate(RXXContent(fSprites)));
    fPack.LoadFromRXXFile(fDir / "tiles.rxx", 1);
  }
  const std::vector<uint32_t>& Pixels(int32_t aID) const { return fPack.RXData().RGBA[size_t(aID)]; }

  ScratchFolder fDir;
  std::vector<TestSprite> fSprites;
  TVTResPalettes fPalettes;
  TVTSpritePackEdit fPack{rxTiles, fPalettes};
  const TVTResTileset fTileset{fDir / "no-pattern.dat"};
};

}  // namespace

TEST_F(SoftWater, TilePixelsUnderWaterTakeTheirNeighboursMean) {
  // Tile 1, 3 x 2; its water sprite covers (1, 0) and (0, 1).
  At(1) = Sprite(3, 2,
                 {0x000000FF, 0x12345678, 0x00000000,  //
                  0x00000000, 0x00000011, 0x00000000});
  At(301) = Sprite(3, 2, {0, 1, 0, 1, 0, 0});
  // Tile 2 has no water sprite: unchanged.
  At(2) = Sprite(2, 1, {0x10, 0x20});
  // Tile 3's water sprite is smaller: it is read with the tile's width, and
  // covers nothing beyond its own pixels.
  At(3) = Sprite(3, 1, {0x40, 0x10, 0x30});
  At(303) = Sprite(2, 1, {0, 0, 1});
  Load();
  fPack.SoftWater(fTileset);

  // (1, 0): left 0xFF, right 0 (skipped), below 0x11: red (0xFF + 0x11) / 2 = 0x88.
  EXPECT_EQ(Pixels(1)[1], 0xFF000088u);
  // (0, 1): above 0xFF, right 0x11: (0xFF + 0x11) / 2.
  EXPECT_EQ(Pixels(1)[3], 0xFF000088u);
  EXPECT_EQ(Pixels(1)[0], 0x000000FFu);
  EXPECT_EQ(Pixels(2), (std::vector<uint32_t>{0x10, 0x20}));
  EXPECT_EQ(Pixels(3), (std::vector<uint32_t>{0x40, 0x10, 0x30})) << "(2, 0) would be index 2 of a 2-pixel sprite";
}

TEST_F(SoftWater, TileBlendRoundsDownAndUsesUpdatedLeftNeighbour) {
  // Both pixels of the middle row are covered; (1, 0) is blended first and
  // (2, 0) then sees its new value.
  At(1) = Sprite(3, 1, {0x000000FF, 0x00000001, 0x00000000});
  At(301) = Sprite(3, 1, {0, 1, 1});
  Load();
  fPack.SoftWater(fTileset);
  // (1, 0): only its left neighbour is non-zero: 0xFF with alpha 255.
  // (2, 0): its left neighbour is now 0xFF0000FF.
  EXPECT_EQ(Pixels(1), (std::vector<uint32_t>{0x000000FF, 0xFF0000FF, 0xFF0000FF}));

  // Two neighbours 0xFF and 0x00 red: 127.5 rounds down to 127.
  At(1) = Sprite(3, 1, {0xFF0000FF, 0x00000005, 0xFF000000});
  At(301) = Sprite(3, 1, {0, 1, 0});
  Load();
  fPack.SoftWater(fTileset);
  EXPECT_EQ(Pixels(1)[1], 0xFF00007Fu);
}

TEST_F(SoftWater, WaterSpritesBecomeTranslucentWithAFringe) {
  At(400) = Sprite(3, 1, {0xFF0000FF, 0, 0xFF000000});
  At(401) = Sprite(3, 1, {0, 0, 0x01020304});
  // A plus shape around a hole.
  At(402) = Sprite(3, 3,
                   {0, 0xFF000010, 0,           //
                    0xFF000020, 0, 0xFF000030,  //
                    0, 0xFF000040, 0});
  Load();
  fPack.SoftWater(fTileset);
  // Red (0xFF + 0) / 2 = 127.5 rounds to 128 (half to even), alpha 2 x 48.
  EXPECT_EQ(Pixels(400), (std::vector<uint32_t>{0xB00000FF, 0x60000080, 0xB0000000}));
  EXPECT_EQ(Pixels(401), (std::vector<uint32_t>{0, 0x30020304, 0xB0020304}));
  // The hole: four neighbours, red (0x10 + 0x20 + 0x30 + 0x40) / 4 = 0x28, alpha 192.
  EXPECT_EQ(Pixels(402)[4], 0xC0000028u);
  // A corner: above is none, right 0x10, below 0x20: 0x18, alpha 96.
  EXPECT_EQ(Pixels(402)[0], 0x60000018u);
}

TEST_F(SoftWater, WaterSpritesLargerThanTheUsualBufferAreWhole) {
  std::vector<uint32_t> pixels(40 * 30, 0);
  pixels.back() = 0xFF000011;
  At(4200) = Sprite(40, 30, pixels);
  Load();
  fPack.SoftWater(fTileset);
  EXPECT_EQ(Pixels(4200).size(), 1200u);
  EXPECT_EQ(Pixels(4200).back(), 0xB0000011u);
  EXPECT_EQ(Pixels(4200)[1200 - 2], 0x30000011u);
  EXPECT_EQ(Pixels(4200)[1200 - 1 - 40], 0x30000011u);
}

TEST_F(SoftWater, NeedsAPackOf4200Sprites) {
  fSprites.resize(4199);
  At(301) = Sprite(1, 1, {0xFF000001});
  Load();
  EXPECT_THROW(fPack.SoftWater(fTileset), EVTAssertionFailed);
  EXPECT_EQ(Pixels(301), (std::vector<uint32_t>{0xFF000001}));
}
