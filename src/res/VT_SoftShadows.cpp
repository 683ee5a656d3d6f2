/*
 * Converts one sprite at a time in three passes over its pixels. The first marks the dither
 * pattern in fPatternMap, the second copies the marks without loose ends to fShadowMap, and the
 * third writes a blurred alpha and a colour back into the sprite. The first two only read the
 * pixels. The helpers depend on the size, pixels, mode and maps that ConvertShadows sets up at its
 * start, so they have no meaning outside a conversion.
 */
#include "VT_SoftShadows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "VT_Errors.h"

namespace vt {

namespace {

constexpr uint32_t OpaqueBlack = 0xFF000000;
// The alpha at full coverage, out of 255, so a converted pixel stays partly see-through.
constexpr float MaxAlpha = 150;
constexpr int32_t BlurRadius = 2;

}  // namespace

bool TVTSoftShadowConverter::IsShadow(uint32_t aPixel) const {
  // When fOnlyShadows is false every visible pixel is shadow, so IsObject is false for all pixels.
  return fOnlyShadows ? aPixel == OpaqueBlack : !IsTransparent(aPixel);
}

bool TVTSoftShadowConverter::IsPatternPixel(int32_t aX, int32_t aY) const {
  const uint32_t c = PixelAt(aX, aY);
  const std::array<uint32_t, 4> around = {PixelAt(aX - 1, aY), PixelAt(aX + 1, aY), PixelAt(aX, aY - 1),
                                          PixelAt(aX, aY + 1)};
  int transparent = 0;
  int shadow = 0;
  for (const uint32_t p : around) {
    transparent += IsTransparent(p);
    shadow += IsShadow(p);
  }
  // A dithered shadow pixel has a transparent neighbour and at most one shadow neighbour. Pixels
  // outside the sprite count as transparent. Inside a solid shadow all four neighbours are shadow,
  // so nothing is marked.
  if (IsShadow(c)) return transparent >= 1 && 4 - shadow >= 3;
  // The gaps of the dither are marked too: a transparent pixel with a shadow neighbour and at most
  // one transparent one.
  if (IsTransparent(c)) return shadow >= 1 && 4 - transparent >= 3;
  return false;
}

// Counts marked and object neighbours, but gives 0 when none is marked. A result of 1 therefore
// means one marked neighbour and no object, which is the loose end that the caller drops; an
// isolated pixel gives 0 and is kept.
int TVTSoftShadowConverter::NeighbourCount(int32_t aX, int32_t aY) const {
  const std::array<std::array<int32_t, 2>, 4> around = {{{aX - 1, aY}, {aX + 1, aY}, {aX, aY - 1}, {aX, aY + 1}}};
  bool anyMarked = false;
  int count = 0;
  for (const auto& [x, y] : around) {
    if (!Inside(x, y)) continue;
    const bool marked = Marked(fPatternMap, x, y);
    anyMarked |= marked;
    count += marked || IsObject(PixelAt(x, y));
  }
  return anyMarked ? count : 0;
}

namespace {

// The blur's taps within BlurRadius, in the scan order of the sum (columns,
// then rows), with their weights, and the sum of all weights in that order:
// computed once, they give the same floats as computing them at every pixel.
struct TBlurTap {
  int32_t dx, dy;
  float weight;
};

struct TBlurKernel {
  std::vector<TBlurTap> taps;
  float total = 0;
};

const TBlurKernel& BlurKernel() {
  static const TBlurKernel kernel = [] {
    TBlurKernel k;
    for (int32_t dx = -BlurRadius; dx <= BlurRadius; ++dx)
      for (int32_t dy = -BlurRadius; dy <= BlurRadius; ++dy) {
        // The weight is 2 at the centre, 1 beside it and about 0.59 on the diagonals. At distance
        // 2 it is 0, so nine taps remain with a total of about 8.34.
        const float g = float(BlurRadius) - std::sqrt(float(dx * dx + dy * dy));
        if (g <= 0) continue;
        k.total += g;
        k.taps.push_back({dx, dy, g});
      }
    return k;
  }();
  return kernel;
}

}  // namespace

float TVTSoftShadowConverter::BlurredCoverage(int32_t aX, int32_t aY) const {
  const TBlurKernel& kernel = BlurKernel();
  float sum = 0;
  bool anyMarked = false;
  for (const TBlurTap& tap : kernel.taps) {
    const int32_t i = aX + tap.dx, j = aY + tap.dy;
    if (!Inside(i, j)) continue;
    const bool marked = Marked(fShadowMap, i, j);
    anyMarked |= marked;
    if (marked || !IsTransparent(PixelAt(i, j))) sum += tap.weight;
  }
  // Taps outside the sprite add nothing but stay in the total, so coverage falls off at the
  // border. With only the centre covered it is 2 / 8.34, or about 0.24, which becomes alpha 36.
  // Without a marked pixel in reach it is 0, which keeps distant transparent pixels transparent.
  return anyMarked ? sum / kernel.total : 0;
}

// At an edge the clamped samples can repeat or fall on the pixel itself. The caller asks only for
// transparent pixels, so the pixel never adds its own colour.
uint32_t TVTSoftShadowConverter::MeanColor(int32_t aX, int32_t aY) const {
  const int32_t left = std::max(aX - 1, 0), right = std::min(aX + 1, fWidth - 1);
  const int32_t up = std::max(aY - 1, 0), down = std::min(aY + 1, fHeight - 1);
  const std::array<std::array<int32_t, 2>, 8> samples = {
      {{aX, up}, {aX, down}, {left, aY}, {right, aY}, {right, up}, {left, down}, {left, up}, {right, down}}};
  uint32_t r = 0, g = 0, b = 0, n = 0;
  for (const auto& [x, y] : samples) {
    const uint32_t p = PixelAt(x, y);
    if (IsTransparent(p)) continue;
    r += p & 0xFF;
    g += (p >> 8) & 0xFF;
    b += (p >> 16) & 0xFF;
    ++n;
  }
  // No visible neighbour gives black, and avoids a division by zero.
  if (n == 0) return 0;
  return (r / n) | (g / n) << 8 | (b / n) << 16;
}

void TVTSoftShadowConverter::ConvertShadows(int32_t aID, bool aOnlyShadows) {
  VT_ASSERT(aID >= 1 && aID <= fRXData.Count, "Sprite index out of range");
  fWidth = fRXData.Size[size_t(aID)].X;
  fHeight = fRXData.Size[size_t(aID)].Y;
  fPixels = &fRXData.RGBA[size_t(aID)];
  const size_t area = size_t(fWidth) * size_t(fHeight);
  // Index relies on this: the maps and the pixels share one row-by-row layout of this size.
  VT_ASSERT(fPixels->size() == area, "Sprite pixels were released");

  fOnlyShadows = aOnlyShadows;
  fPatternMap.assign(area, 0);
  fShadowMap.assign(area, 0);

  for (int32_t x = 0; x < fWidth; ++x)
    for (int32_t y = 0; y < fHeight; ++y) fPatternMap[Index(x, y)] = IsPatternPixel(x, y);

  // Loose ends, touching the pattern on one side only, are dropped.
  for (int32_t x = 0; x < fWidth; ++x)
    for (int32_t y = 0; y < fHeight; ++y)
      fShadowMap[Index(x, y)] = fPatternMap[Index(x, y)] && NeighbourCount(x, y) != 1;

  // In place: the coverage and mean colour see the pixels already rewritten
  // to the left and above, so the scan order is part of the result.
  for (int32_t x = 0; x < fWidth; ++x)
    for (int32_t y = 0; y < fHeight; ++y) {
      const uint32_t p = PixelAt(x, y);
      // A loose end is missing from fShadowMap but still marked in fPatternMap, so it is rewritten
      // like the rest.
      const bool marked = fPatternMap[Index(x, y)] || fShadowMap[Index(x, y)];
      // Skips objects and unmarked visible pixels. Unmarked transparent ones go on, since the blur
      // may spread the shadow into them.
      if ((!marked && !IsTransparent(p)) || IsObject(p)) continue;
      const auto alpha = uint32_t(std::nearbyint(BlurredCoverage(x, y) * MaxAlpha));
      uint32_t color = 0;
      // Shadows become pure black. Otherwise a visible pixel keeps its colour, and a gap takes the
      // mean of its neighbours.
      if (!fOnlyShadows) color = IsTransparent(p) ? MeanColor(x, y) : p & 0xFFFFFF;
      (*fPixels)[Index(x, y)] = alpha << 24 | color;
    }
}

}  // namespace vt
