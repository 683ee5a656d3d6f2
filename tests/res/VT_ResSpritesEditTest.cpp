/*
 * Checks how an edit pack turns a sprite into a colour bitmap and an optional grey mask bitmap.
 * Load writes the test's sprites as a compressed archive into a scratch folder and reads it back,
 * so each picture passes through the real loader before GetImageToBitmap draws it. Bitmaps filled
 * beforehand show what a call leaves alone, and the error tests expect an assertion before
 * anything is drawn. The last test covers SetSize of the bitmap itself, on which those results
 * rest.
 */
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_ResSpritesEdit.h"

using namespace vt;
using namespace sprite_fixtures;
using vt::fixtures::ScratchFolder;

namespace {

class SpriteToBitmap : public ::testing::Test {
protected:
  void Load(const std::vector<TestSprite>& aSprites) {
    WriteFile(fDir / "gui.rxx", Deflate(RXXContent(aSprites)));
    fPack.LoadFromRXXFile(fDir / "gui.rxx", 1);
  }
  static TVTBitmap Filled(int32_t aWidth, int32_t aHeight, uint32_t aColor) {
    TVTBitmap b;
    b.SetSize(aWidth, aHeight);
    for (int32_t y = 0; y < aHeight; ++y)
      for (int32_t x = 0; x < aWidth; ++x) b.SetPixel(x, y, aColor);
    return b;
  }

  ScratchFolder fDir;
  // Declared before fPack, which refers to it: members are destroyed in reverse order, so the
  // palettes outlive the pack.
  TVTResPalettes fPalettes;
  TVTSpritePackEdit fPack{rxGui, fPalettes};
};

}  // namespace

TEST_F(SpriteToBitmap, CopiesColoursWithoutAlphaAndMasksAsGreys) {
  TestSprite s = CountingSprite(3, 2, 0x80FF0000, true);
  // Index 4 is row 1, column 1 (1 * 3 + 1); 144 is 0x90, which the grey bitmap repeats in all
  // three channels.
  s.mask[4] = 144;
  Load({s});
  TVTBitmap bmp, mask;
  fPack.GetImageToBitmap(1, bmp, &mask);
  ASSERT_EQ(bmp.Width(), 3);
  ASSERT_EQ(bmp.Height(), 2);
  ASSERT_EQ(mask.Width(), 3);
  ASSERT_EQ(mask.Height(), 2);
  EXPECT_EQ(bmp.Pixel(0, 0), 0xFF0000u) << "alpha dropped, red stays in the low byte";
  EXPECT_EQ(bmp.Pixel(2, 1), 0xFF0005u) << "pixel 5 is row 1, column 2";
  EXPECT_EQ(mask.Pixel(1, 1), 0x909090u);
  EXPECT_EQ(mask.Pixel(2, 0), 0x0E0E0Eu);
}

TEST_F(SpriteToBitmap, WithoutAMaskTheMaskBitmapIsOnlyResized) {
  Load({CountingSprite(2, 3, 0x01020304, false)});
  TVTBitmap bmp;
  // Larger than the sprite in both directions, so all of the 2 x 3 result is old content and a
  // cleared pixel would show.
  TVTBitmap mask = Filled(4, 4, 0x123456);
  fPack.GetImageToBitmap(1, bmp, &mask);
  ASSERT_EQ(mask.Width(), 2);
  ASSERT_EQ(mask.Height(), 3);
  for (uint32_t px : mask.Pixels()) EXPECT_EQ(px, 0x123456u);
}

TEST_F(SpriteToBitmap, ZeroSizedSpriteGivesAnEmptyBitmap) {
  Load({CountingSprite(0, 5, 0, true)});
  TVTBitmap bmp = Filled(2, 2, 7);
  fPack.GetImageToBitmap(1, bmp, nullptr);
  EXPECT_EQ(bmp.Width(), 0);
  EXPECT_EQ(bmp.Height(), 5);
  EXPECT_TRUE(bmp.Pixels().empty());
}

TEST_F(SpriteToBitmap, EmptySlotLeavesBothBitmapsUntouched) {
  Load({CountingSprite(1, 1, 1, false), EmptySlot()});
  TVTBitmap bmp = Filled(3, 3, 0xABCDEF), mask = Filled(1, 2, 0x10);
  fPack.GetImageToBitmap(2, bmp, &mask);
  EXPECT_EQ(bmp.Width(), 3);
  EXPECT_EQ(bmp.Pixel(2, 2), 0xABCDEFu);
  EXPECT_EQ(mask.Height(), 2);
}

TEST_F(SpriteToBitmap, NumbersOutsideThePackAreAssertionFailures) {
  TVTBitmap bmp;
  EXPECT_THROW(fPack.GetImageToBitmap(1, bmp, nullptr), EVTAssertionFailed) << "empty pack";
  Load({CountingSprite(1, 1, 1, false), CountingSprite(1, 1, 2, false)});
  for (int32_t i : {-1, 0, 3}) EXPECT_THROW(fPack.GetImageToBitmap(i, bmp, nullptr), EVTAssertionFailed) << i;
  EXPECT_EQ(bmp.Width(), 0) << "nothing was drawn";
}

TEST_F(SpriteToBitmap, ReleasedPixelsAreAnAssertionFailureNotAStrayRead) {
  Load({CountingSprite(2, 2, 1, true)});
  fPack.ClearTemp();
  TVTBitmap bmp;
  EXPECT_THROW(fPack.GetImageToBitmap(1, bmp, nullptr), EVTAssertionFailed);
  EXPECT_EQ(bmp.Width(), 0);
}

TEST_F(SpriteToBitmap, IsLoadedOnlyWithSprites) {
  EXPECT_FALSE(fPack.IsLoaded());
  Load({});
  EXPECT_FALSE(fPack.IsLoaded());
  Load({EmptySlot(), CountingSprite(1, 1, 1, false)});
  EXPECT_TRUE(fPack.IsLoaded());
  // Two sprites plus the unused slot 0 make three entries.
  EXPECT_EQ(fPack.RXData().Data.size(), 3u) << "the edit pack sizes palette data with the rest";
  EXPECT_EQ(&fPack.Palettes(), &fPalettes);
}

TEST(Bitmap, SetSizeKeepsTheOverlapAndBlackensTheRest) {
  TVTBitmap b;
  b.SetSize(2, 2);
  b.SetPixel(0, 0, 0x01FFFFFF);  // only 24 bits are kept
  b.SetPixel(1, 1, 5);
  // Row 1 goes and takes the 5 with it; column 2 is new and must be black.
  b.SetSize(3, 1);
  EXPECT_EQ(b.Pixels(), (std::vector<uint32_t>{0xFFFFFF, 0, 0}));
}
