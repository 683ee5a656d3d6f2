#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "VT_Errors.h"
#include "VT_SoftShadows.h"

using namespace vt;

namespace {

constexpr uint32_t Black = 0xFF000000;

// A record holding one 5 x 5 sprite, pixel (x, y) at y * 5 + x.
TRXData FiveByFive(const std::vector<uint32_t>& aPixels) {
  TRXData rx;
  rx.Count = 1;
  rx.Flag = {0, 1};
  rx.Size = {{0, 0}, {5, 5}};
  rx.Pivot = {{0, 0}, {0, 0}};
  rx.RGBA = {{}, aPixels};
  rx.Mask = {{}, std::vector<uint8_t>(25, 7)};
  rx.HasMask = {false, true};
  return rx;
}

using Grid = std::array<std::array<uint32_t, 5>, 5>;  // [y][x]

std::vector<uint32_t> Flatten(const Grid& aGrid) {
  std::vector<uint32_t> pixels;
  for (const auto& row : aGrid) pixels.insert(pixels.end(), row.begin(), row.end());
  return pixels;
}

Grid Alphas(const TRXData& aRX) {
  Grid alphas{};
  for (size_t i = 0; i < 25; ++i) alphas[i / 5][i % 5] = aRX.RGBA[1][i] >> 24;
  return alphas;
}

}  // namespace

TEST(SoftShadows, CheckerboardBecomesEvenShadowFadingAtTheEdges) {
  std::vector<uint32_t> pixels(25, 0);
  for (size_t i = 0; i < 25; ++i)
    if ((i / 5 + i % 5) % 2 == 0) pixels[i] = Black;
  TRXData rx = FiveByFive(pixels);
  TVTSoftShadowConverter(rx).ConvertShadows(1, true);

  const Grid expected = {{{82, 111, 111, 111, 82},
                          {111, 150, 150, 150, 111},
                          {111, 150, 150, 150, 111},
                          {111, 150, 150, 150, 111},
                          {82, 111, 111, 111, 82}}};
  EXPECT_EQ(Alphas(rx), expected);
  for (uint32_t p : rx.RGBA[1]) EXPECT_EQ(p & 0xFFFFFF, 0u) << "shadows are black";
}

TEST(SoftShadows, SinglePixelSpreadsInScanOrder) {
  std::vector<uint32_t> pixels(25, 0);
  pixels[2 * 5 + 2] = Black;
  TRXData rx = FiveByFive(pixels);
  TVTSoftShadowConverter(rx).ConvertShadows(1, true);

  const Grid expected = {{{0, 0, 0, 0, 0},
                          {0, 11, 46, 29, 0},
                          {0, 36, 93, 57, 0},
                          {0, 29, 46, 46, 0},
                          {0, 0, 0, 0, 0}}};
  EXPECT_EQ(Alphas(rx), expected);
  for (uint32_t p : rx.RGBA[1]) EXPECT_EQ(p & 0xFFFFFF, 0u);
}

TEST(SoftShadows, SolidBlockStaysAndOnlyTransparentPixelsAreCleared) {
  Grid grid{};
  for (auto& row : grid) row.fill(0x00123456);  // transparent with colour left in it
  for (size_t y = 1; y <= 3; ++y)
    for (size_t x = 1; x <= 3; ++x) grid[y][x] = Black;
  TRXData rx = FiveByFive(Flatten(grid));
  TVTSoftShadowConverter(rx).ConvertShadows(1, true);

  Grid expected{};
  for (size_t y = 1; y <= 3; ++y)
    for (size_t x = 1; x <= 3; ++x) expected[y][x] = Black;
  EXPECT_EQ(rx.RGBA[1], Flatten(expected));
}

TEST(SoftShadows, ObjectPixelsNeverChangeInOnlyShadowsMode) {
  // A checkerboard of a coloured figure: not shadow, so nothing is a pattern.
  std::vector<uint32_t> pixels(25, 0);
  for (size_t i = 0; i < 25; ++i)
    if ((i / 5 + i % 5) % 2 == 0) pixels[i] = 0xFF2040A0;
  TRXData rx = FiveByFive(pixels);
  TVTSoftShadowConverter(rx).ConvertShadows(1, true);
  EXPECT_EQ(rx.RGBA[1], pixels);
}

TEST(SoftShadows, BothModeTakesTheMeanColourOfVisibleNeighbours) {
  // A solid coloured block: no pattern, so the pixels around it keep alpha 0
  // but take the colour of the visible pixels among their eight neighbours.
  Grid grid{};
  grid[1][1] = 0xFF000010;
  grid[1][2] = 0xFF000030;
  grid[2][1] = 0xFF002000;
  grid[2][2] = 0xFF002000;
  TRXData rx = FiveByFive(Flatten(grid));
  TVTSoftShadowConverter(rx).ConvertShadows(1, false);

  EXPECT_EQ(rx.RGBA[1][1 * 5 + 1], 0xFF000010u) << "visible pixels away from a pattern are skipped";
  EXPECT_EQ(rx.RGBA[1][0], 0x00000010u) << "(0,0) sees only (1,1)";
  // (1,0) sees (1,1) and (2,1): red (0x10 + 0x30) / 2.
  EXPECT_EQ(rx.RGBA[1][1], 0x00000020u);
  // (0,1) sees (1,1) and (1,2) and, clamped, nothing else visible: red 0x10 / 2, green 0x20 / 2.
  EXPECT_EQ(rx.RGBA[1][5], 0x00001008u);
  EXPECT_EQ(rx.RGBA[1][4 * 5 + 4], 0u) << "nothing visible around";
}

TEST(SoftShadows, SpritesOutsideThePackOrWithoutPixelsAreRefused) {
  TRXData rx = FiveByFive(std::vector<uint32_t>(25, 0));
  TVTSoftShadowConverter converter(rx);
  EXPECT_THROW(converter.ConvertShadows(0, true), EVTAssertionFailed);
  EXPECT_THROW(converter.ConvertShadows(2, true), EVTAssertionFailed);
  rx.RGBA[1].clear();  // released
  EXPECT_THROW(converter.ConvertShadows(1, true), EVTAssertionFailed);
}
