// The viewer at 100 % shows each sprite pixel on one screen pixel, exactly:
// sprites of odd and even sides with random opaque pixels, packed into an
// atlas beside each other, found pixel for pixel in lossless screenshots of
// the grid, the sprite view and the atlas view.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_ExchangeFolder.h"
#include "VtViewTestSupport.h"
#include "VtViewWindow.h"
#include "VtViewWindowFixture.h"

namespace vtview {
namespace {

using namespace fixtures;
using vt::fixtures::ScratchFolder;

// The sides that a modder found drawn inexactly (all but 40 x 40), each
// sprite's top-left pixel far enough from its anchor that the cross leaves
// it alone.
struct TNoisySprite {
  int Width, Height, PivotX, PivotY;
  std::vector<uint32_t> RGBA;  // red in bits 0-7, as the engine's and RGBA8888 words
};

std::vector<TNoisySprite> NoisySprites() {
  const struct { int w, h; } sides[] = {{40, 40}, {33, 31}, {35, 33}, {31, 31}, {33, 33}, {17, 9}};
  std::mt19937 rng(4033);
  std::vector<TNoisySprite> sprites;
  int k = 0;
  for (const auto& side : sides) {
    TNoisySprite sprite{side.w, side.h, 19 + k % 3, 20 + k % 2, {}};
    for (int p = 0; p < side.w * side.h; ++p) sprite.RGBA.push_back(0xFF000000u | (rng() & 0xFFFFFFu));
    sprites.push_back(std::move(sprite));
    ++k;
  }
  return sprites;
}

// The sprites as a units archive (full-colour atlases, no padding between
// sprites), or as the exchange folder exported from it.
std::filesystem::path WriteNoisyPack(const ScratchFolder& aDir, bool aFolder) {
  std::vector<sprite_fixtures::TestSprite> records;
  for (const TNoisySprite& sprite : NoisySprites()) {
    sprite_fixtures::TestSprite record;
    record.width = uint16_t(sprite.Width);
    record.height = uint16_t(sprite.Height);
    record.pivotX = sprite.PivotX;
    record.pivotY = sprite.PivotY;
    record.rgba = sprite.RGBA;
    records.push_back(std::move(record));
  }
  const std::filesystem::path archive = aDir / "Units.rxx";
  sprite_fixtures::WriteFile(archive, sprite_fixtures::Deflate(sprite_fixtures::RXXContent(records)));
  if (!aFolder) return archive;
  vt::TVTSpritePack pack(vt::rxUnits);
  pack.LoadFromRXXFile(archive, 1);
  vt::ExportExchangeFolder(pack, aDir / "units", pack.RXData().Count);
  return aDir / "units";
}

uint32_t PixelOf(const QImage& aImage, int aX, int aY) {
  return reinterpret_cast<const uint32_t*>(aImage.constScanLine(aY))[aX];
}

std::string Hex(uint32_t aValue) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", aValue);
  return text;
}

// Whether aSprite is drawn with its top-left corner at (aLeft, aTop), each
// pixel an aScale x aScale square of exactly its colour.
::testing::AssertionResult DrawnAt(const QImage& aShot, const TNoisySprite& aSprite, float aLeft, float aTop,
                                   int aScale = 1) {
  if (aLeft != std::floor(aLeft) || aTop != std::floor(aTop))
    return ::testing::AssertionFailure() << "placed between pixels at (" << aLeft << ", " << aTop << ")";
  const QImage image = aShot.convertToFormat(QImage::Format_RGBA8888);
  const int left = int(aLeft), top = int(aTop);
  if (left < 0 || top < 0 || left + aSprite.Width * aScale > image.width() ||
      top + aSprite.Height * aScale > image.height())
    return ::testing::AssertionFailure() << "not wholly in the view at (" << left << ", " << top << ")";
  int wrong = 0;
  std::string first;
  for (int y = 0; y < aSprite.Height * aScale; ++y)
    for (int x = 0; x < aSprite.Width * aScale; ++x) {
      const uint32_t expected = aSprite.RGBA[size_t(y / aScale) * size_t(aSprite.Width) + size_t(x / aScale)];
      const uint32_t actual = PixelOf(image, left + x, top + y);
      if (actual == expected) continue;
      if (wrong++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex(actual) + ", not " + Hex(expected);
    }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " screen pixels differ; the first at " << first;
}

// Where aSprite is drawn one screen pixel per sprite pixel, exactly, searched
// for over the whole shot as a modder would; none when it is nowhere.
std::optional<std::pair<float, float>> FindSprite(const QImage& aShot, const TNoisySprite& aSprite) {
  const QImage image = aShot.convertToFormat(QImage::Format_RGBA8888);
  for (int top = 0; top + aSprite.Height <= image.height(); ++top)
    for (int left = 0; left + aSprite.Width <= image.width(); ++left) {
      bool same = true;
      for (int y = 0; same && y < aSprite.Height; ++y)
        same = std::equal(aSprite.RGBA.begin() + ptrdiff_t(y) * aSprite.Width,
                          aSprite.RGBA.begin() + ptrdiff_t(y + 1) * aSprite.Width,
                          reinterpret_cast<const uint32_t*>(image.constScanLine(top + y)) + left);
      if (same) return std::pair{float(left), float(top)};
    }
  return std::nullopt;
}

// Whether the screen pixels just around aPicture are all aColor: nothing of
// a neighbour in the atlas spills beside the sprite.
::testing::AssertionResult RingIs(const QImage& aShot, const TRect& aPicture, uint32_t aColor) {
  const QImage image = aShot.convertToFormat(QImage::Format_RGBA8888);
  const int left = int(aPicture.Left) - 1, top = int(aPicture.Top) - 1;
  const int right = int(aPicture.Right()), bottom = int(aPicture.Bottom());
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      if (y != top && y != bottom && x != left && x != right) continue;
      if (PixelOf(image, x, y) != aColor)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << Hex(PixelOf(image, x, y))
                                             << ", not the backdrop's " << Hex(aColor);
    }
  return ::testing::AssertionSuccess();
}

uint32_t BackdropAt(const QImage& aShot, float aX, float aY) {
  return PixelOf(aShot.convertToFormat(QImage::Format_RGBA8888), int(aX), int(aY));
}

class VtViewPixels : public WindowFixture {
protected:
  bool OpenNoisy(const ScratchFolder& aDir, bool aFolder) {
    const QString path = QString::fromStdString(WriteNoisyPack(aDir, aFolder).string());
    return Open([&] { aFolder ? Window->OpenFolder(path) : Window->OpenArchive(path); });
  }

  // Every sprite in its grid cell, exactly, with the cell's backdrop around it.
  void ExpectGridExact(const QImage& aShot) {
    const std::vector<TNoisySprite> sprites = NoisySprites();
    const TGridLayout grid(aShot.width(), 1);
    for (size_t k = 0; k < sprites.size(); ++k) {
      const auto n = int32_t(k + 1);
      SCOPED_TRACE("sprite " + std::to_string(n) + ", " + std::to_string(sprites[k].Width) + " x " +
                   std::to_string(sprites[k].Height));
      const TRect picture = grid.Picture(n, sprites[k].Width, sprites[k].Height);
      EXPECT_EQ(FindSprite(aShot, sprites[k]), std::pair(picture.Left, picture.Top));
      const TRect cell = grid.Cell(n);
      EXPECT_TRUE(RingIs(aShot, picture, BackdropAt(aShot, cell.Left + 2, cell.Top + cell.Height / 2)));
    }
  }
};

TEST_F(VtViewPixels, TheGridAt100PercentDrawsEverySpritePixelForPixel) {
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "exchange folder" : "archive");
    ScratchFolder dir;
    // The first frame comes from atlases of the sprites in view, the later
    // ones from the pack's: both hold the sprites side by side.
    QImage first;
    const auto shown = QObject::connect(Window.get(), &TfrmVtView::SourceShown, [&] { first = Screenshot(dir); });
    ASSERT_TRUE(OpenNoisy(dir, folder)) << Errors.join("\n").toStdString();
    QObject::disconnect(shown);
    ASSERT_EQ(Window->State().Zoom, 1);
    {
      SCOPED_TRACE("the first frame");
      ASSERT_FALSE(first.isNull());
      ExpectGridExact(first);
    }
    SCOPED_TRACE("the pack's atlases");
    ExpectGridExact(Screenshot(dir));
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

TEST_F(VtViewPixels, TheSpriteViewAt100PercentDrawsEachSpritePixelForPixel) {
  ScratchFolder dir;
  ASSERT_TRUE(OpenNoisy(dir, true)) << Errors.join("\n").toStdString();
  Window->SetViewMode(TViewMode::Sprite);
  Window->SetZoom(1);
  const std::vector<TNoisySprite> sprites = NoisySprites();
  for (size_t k = 0; k < sprites.size(); ++k) {
    const TNoisySprite& s = sprites[k];
    SCOPED_TRACE("sprite " + std::to_string(k + 1) + ", " + std::to_string(s.Width) + " x " + std::to_string(s.Height));
    ASSERT_TRUE(Window->SelectSprite(int32_t(k + 1)));
    ASSERT_EQ(Window->State().SpriteZoom, 1);
    const QImage shot = Screenshot(dir);
    const TSpriteLayout layout = LayoutSprite(shot.width(), shot.height(), s.Width, s.Height, s.PivotX, s.PivotY, 1);
    EXPECT_EQ(FindSprite(shot, s), std::pair(layout.Picture.Left, layout.Picture.Top));
    EXPECT_TRUE(RingIs(shot, layout.Picture, BackdropAt(shot, 1, 1)));
  }
}

// With the outlines off the atlases show as they are; with them on, every
// sprite pixel but the outermost ones, which the outline takes.
TEST_F(VtViewPixels, TheAtlasViewAt100PercentDrawsTheAtlasesPixelForPixel) {
  ScratchFolder dir;
  ASSERT_TRUE(OpenNoisy(dir, false)) << Errors.join("\n").toStdString();
  Window->SetViewMode(TViewMode::Atlases);
  const std::vector<TNoisySprite> sprites = NoisySprites();
  const vt::TRXData& data = Window->Source()->Data(vt::rxUnits);
  const std::vector<TAtlas> atlases = AtlasesOf(data, Window->Source()->Tex[vt::rxUnits]);
  ASSERT_EQ(atlases.size(), 1u) << "the sprites are neighbours in one atlas";
  for (const bool outlines : {false, true}) {
    SCOPED_TRACE(outlines ? "outlined" : "without outlines");
    Window->SetOutlines(outlines);
    const QImage shot = Screenshot(dir);
    const TRect place = LayoutAtlases(shot.width(), 1, 0, {{atlases[0].Width, atlases[0].Height}}).front();
    for (size_t k = 0; k < sprites.size(); ++k) {
      SCOPED_TRACE("sprite " + std::to_string(k + 1));
      const vt::TSpriteTexEntry entry = Window->Source()->Entry(vt::rxUnits, int32_t(k + 1));
      const float left = place.Left + entry.Tex.u1 * float(atlases[0].Width);
      const float top = place.Top + entry.Tex.v1 * float(atlases[0].Height);
      if (!outlines) {
        EXPECT_EQ(FindSprite(shot, sprites[k]), std::pair(left, top));
        continue;
      }
      // The sprite less its outermost ring of pixels.
      TNoisySprite inner{sprites[k].Width - 2, sprites[k].Height - 2, 0, 0, {}};
      for (int y = 1; y + 1 < sprites[k].Height; ++y)
        for (int x = 1; x + 1 < sprites[k].Width; ++x)
          inner.RGBA.push_back(sprites[k].RGBA[size_t(y) * size_t(sprites[k].Width) + size_t(x)]);
      EXPECT_TRUE(DrawnAt(shot, inner, left + 1, top + 1));
      EXPECT_TRUE(RingIs(shot, {left + 1, top + 1, float(inner.Width), float(inner.Height)}, 0xFF0000FFu));
    }
  }
}

// 100 % is one screen pixel per sprite pixel; the sprite view opens at the
// largest whole zoom that fits, and every zoom draws the sprite pixel for
// pixel in squares of its scale.
TEST_F(VtViewPixels, TheSpriteViewsZoomIsScreenPixelsPerSpritePixel) {
  ScratchFolder dir;
  ASSERT_TRUE(OpenNoisy(dir, false)) << Errors.join("\n").toStdString();
  const TNoisySprite sprite = NoisySprites()[5];  // 17 x 9
  ASSERT_TRUE(Window->SelectSprite(6));
  Window->SetViewMode(TViewMode::Sprite);
  const QImage opened = Screenshot(dir);
  const TSpriteShape shape{sprite.Width, sprite.Height, sprite.PivotX, sprite.PivotY};
  const float fit = FitZoom(opened.width(), opened.height(), {shape});
  EXPECT_GE(fit, 8);
  EXPECT_EQ(Window->State().SpriteZoom, fit);
  for (const int zoom : {int(fit), 1, 2, 3}) {
    SCOPED_TRACE(std::to_string(zoom * 100) + " %");
    Window->SetZoom(float(zoom));
    const QImage shot = Screenshot(dir);
    const TSpriteLayout layout = LayoutSprite(shot.width(), shot.height(), sprite.Width, sprite.Height, sprite.PivotX,
                                              sprite.PivotY, float(zoom));
    EXPECT_EQ(layout.Picture.Width, float(sprite.Width * zoom));
    EXPECT_TRUE(DrawnAt(shot, sprite, layout.Picture.Left, layout.Picture.Top, zoom));
  }
  // The grid keeps its own zoom.
  Window->SetViewMode(TViewMode::Grid);
  EXPECT_EQ(Window->State().ViewZoom(), 1);
}

// Every zoom step puts each picture's corner, and the sprite view's anchor,
// on a whole pixel, for sprites of odd and even sides.
TEST(ViewLayout, PicturesStartOnWholePixels) {
  const auto whole = [](float aValue) { return aValue == std::floor(aValue); };
  std::vector<float> zooms = {MinZoom};
  while (zooms.back() < MaxZoom) zooms.push_back(NextZoom(zooms.back(), true));
  for (const float zoom : zooms)
    for (const int width : {777, 778})
      for (const auto& [w, h] : {std::pair{40, 40}, {33, 31}, {17, 9}, {1, 1}, {60, 45}}) {
        SCOPED_TRACE(std::to_string(zoom) + " x, " + std::to_string(w) + " x " + std::to_string(h) + " in " +
                     std::to_string(width));
        const TGridLayout grid(width, zoom, 3);
        for (const int32_t n : {1, 2, 7}) {
          const TRect picture = grid.Picture(n, w, h);
          EXPECT_TRUE(whole(picture.Left) && whole(picture.Top)) << picture.Left << ", " << picture.Top;
        }
        const TSpriteLayout sprite = LayoutSprite(width, 601, w, h, -w / 2, -h, zoom);
        EXPECT_TRUE(whole(sprite.Picture.Left) && whole(sprite.Picture.Top));
        EXPECT_TRUE(whole(sprite.AnchorX) && whole(sprite.AnchorY));
        for (const TRect& place : LayoutAtlases(width, zoom, 0, {{w, h}, {w, h}, {256, 128}}))
          EXPECT_TRUE(whole(place.Left) && whole(place.Top));
      }
}

// Compared sprites share the anchor and the scale: a sprite made larger
// shows larger in B, and one moved shows moved.
TEST(ViewLayout, ComparedSpritesShareTheAnchorAndTheScale) {
  const TSpriteShape a{20, 20, -10, -20}, b{30, 36, -12, -36};
  const float fit = FitZoom(300, 600, {a, b});
  EXPECT_EQ(fit, std::floor((300 - 2 * (ViewMargin + CrossArm)) / 30));
  EXPECT_LT(fit, FitZoom(300, 600, {a}));
  const TSpriteLayout inA = LayoutSprite(300, 600, {a, b}, a, fit), inB = LayoutSprite(300, 600, {a, b}, b, fit);
  EXPECT_EQ(inA.AnchorX, inB.AnchorX);
  EXPECT_EQ(inA.AnchorY, inB.AnchorY);
  EXPECT_EQ(inA.Picture.Width, 20 * fit);
  EXPECT_EQ(inB.Picture.Width, 30 * fit);
  EXPECT_EQ(inB.Picture.Left - inA.Picture.Left, -2 * fit);
  EXPECT_EQ(inB.Picture.Bottom(), inA.Picture.Bottom());
  // A sprite larger than the view, or a dot, stays within 100 % .. MaxZoom.
  EXPECT_EQ(FitZoom(300, 600, {{900, 900, 0, 0}}), 1);
  EXPECT_EQ(FitZoom(300, 600, {{1, 1, 0, 0}}), MaxZoom);
}

}  // namespace
}  // namespace vtview
