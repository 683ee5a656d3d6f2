// Transparent borders cut off the sprites.
#include "VT_ResSpritesEdit.h"

#include <algorithm>

#include "VT_Errors.h"

namespace vt {

int32_t TVTSpritePackEdit::TrimSprites() {
  const auto trimmed = [&](int32_t i) {
    return fRXData.Flag[i] != 0 && fRXData.Size[i].X > 0 && fRXData.Size[i].Y > 0;
  };
  // Checked for every sprite first, so that a failure leaves no sprite trimmed.
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    if (!trimmed(i)) continue;
    const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
    VT_ASSERT(fRXData.RGBA[i].size() >= pixels && fRXData.Mask[i].size() >= pixels, "Sprite pixels are not loaded");
  }
  int32_t removed = 0;
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    if (!trimmed(i)) continue;
    const int32_t w = fRXData.Size[i].X, h = fRXData.Size[i].Y;
    std::vector<uint32_t>& rgba = fRXData.RGBA[i];
    std::vector<uint8_t>& mask = fRXData.Mask[i];
    int32_t left = w, top = h, right = 0, bottom = 0;  // right and bottom: one past the last opaque pixel
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (rgba[size_t(y) * w + x] >> 24 != 0) {
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x + 1);
          bottom = std::max(bottom, y + 1);
        }
    if (right == 0) {
      // Nothing opaque: one pixel stays, the old top-left one.
      fRXData.Size[i] = {1, 1};
      rgba.resize(1);
      mask.resize(1);
      continue;
    }
    VT_ASSERT(left <= right && top <= bottom, "Left > Right or Top > Bottom");
    const int32_t newW = right - left, newH = bottom - top;
    removed += int32_t(int64_t(w) * h - int64_t(newW) * newH);
    // Rows only move forward, so copying in increasing order never overwrites a row still to come.
    for (int32_t k = 0; k < newH; ++k) {
      const size_t from = size_t(top + k) * w + left, to = size_t(k) * newW;
      std::copy_n(rgba.begin() + ptrdiff_t(from), newW, rgba.begin() + ptrdiff_t(to));
      std::copy_n(mask.begin() + ptrdiff_t(from), newW, mask.begin() + ptrdiff_t(to));
    }
    // Shrinking keeps the capacity: nothing is allocated.
    rgba.resize(size_t(newW) * newH);
    mask.resize(size_t(newW) * newH);
    fRXData.Size[i] = {uint16_t(newW), uint16_t(newH)};
    fRXData.Pivot[i].X += left;
    fRXData.Pivot[i].Y += top;
  }
  return removed;
}

}  // namespace vt
