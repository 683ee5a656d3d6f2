#pragma once
// What the viewer's tests share: generated game folders and archives, and
// pixels read from the screenshots.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFolderBuilder.h"
#include "SpriteArchiveBuilder.h"
#include "SpriteDrawing.h"

namespace vtview::fixtures {

inline constexpr int PackSpriteCount = 24;
inline constexpr int32_t EmptySlot = 5;

// The program's screenshots in these tests are JPEG pictures of quality 90.
inline constexpr int JpegTolerance = 28;

inline void WriteTestGame(const std::filesystem::path& aGame) {
  sprite_fixtures::WriteAllPacks(aGame, PackSpriteCount, {EmptySlot});
}

// An archive of 20 sprites whose compressed data is damaged after the first few.
inline std::vector<uint8_t> DamagedArchive() {
  std::vector<sprite_fixtures::TestSprite> sprites;
  for (uint32_t k = 0; k < 20; ++k) sprites.push_back(sprite_fixtures::CountingSprite(32, 32, k * 5000, true));
  const std::vector<uint8_t> content = sprite_fixtures::RXXContent(sprites);
  sprite_fixtures::SplitStream stream = sprite_fixtures::DeflateSplit(content, content.size() * 3 / 10);
  stream.bytes[stream.secondPartAt + 2] ^= 0x10;
  return stream.bytes;
}

inline QColor ToColor(uint32_t aRGBA) { return QColor(aRGBA & 0xFF, (aRGBA >> 8) & 0xFF, (aRGBA >> 16) & 0xFF); }
inline QColor ToColor(TRGB aColor) {
  return QColor(int(aColor.R * 255 + 0.5f), int(aColor.G * 255 + 0.5f), int(aColor.B * 255 + 0.5f));
}

inline ::testing::AssertionResult ColorNear(const QImage& aImage, float aX, float aY, const QColor& aExpected) {
  const QColor actual = aImage.pixelColor(int(aX), int(aY));
  const int d = std::max({std::abs(actual.red() - aExpected.red()), std::abs(actual.green() - aExpected.green()),
                          std::abs(actual.blue() - aExpected.blue())});
  if (d <= JpegTolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << int(aX) << ", " << int(aY) << ") " << actual.name().toStdString()
                                       << " instead of " << aExpected.name().toStdString();
}

// A point on a sprite's disc, below the number written across it, when
// the sprite is drawn at aPicture.
inline std::pair<float, float> DiscPoint(const TRect& aPicture) {
  return {aPicture.Left + aPicture.Width / 2, aPicture.Top + aPicture.Height * 0.8f};
}

}  // namespace vtview::fixtures
