/*
 * Appends a record's fields in order: size, pivot, pixels, mask flag, then the mask if there is
 * one. Mask bytes are gathered apart while the pixels are written, since they come after them.
 */
#include "BenchSprites.h"

#include <cstring>

namespace vt::bench {

size_t AppendBlobSprite(std::mt19937& aRng, std::vector<uint8_t>& aRecords) {
  auto put = [&](const void* aData, size_t aSize) {
    const size_t at = aRecords.size();
    aRecords.resize(at + aSize);
    std::memcpy(aRecords.data() + at, aData, aSize);
  };
  const uint16_t w = uint16_t(16 + aRng() % 241), h = uint16_t(16 + aRng() % 241);
  // Both sides promote to int, so the pivot can go negative: w = 17 gives -8.
  const int32_t pivot[2] = {-w / 2, -h};
  put(&w, 2);
  put(&h, 2);
  put(pivot, 8);
  const uint32_t base = aRng() & 0x00FFFFFF;
  const bool withMask = aRng() % 2;
  std::vector<uint8_t> mask;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      uint32_t px = 0;
      uint8_t m = 0;
      if (dx * dx + dy * dy < 1.0) {
        const uint32_t shade = uint32_t(x * 3 + y * 2 + (aRng() & 7));
        // Adding shade can carry out of the top colour byte; the AND keeps that out of alpha.
        px = 0xFF000000u | ((base + shade * 0x010101u) & 0x00FFFFFFu);
        // Columns cycle through 96, 144, 192 and 240.
        if (withMask && y > h / 3 && y < h / 2) m = uint8_t(96 + (x % 4) * 48);
      }
      put(&px, 4);
      mask.push_back(m);
    }
  const uint8_t hasMask = withMask ? 1 : 0;
  put(&hasMask, 1);
  if (withMask) put(mask.data(), mask.size());
  return size_t(w) * h;
}

}  // namespace vt::bench
