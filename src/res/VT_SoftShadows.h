#pragma once
// Turns dithered shadows (and dithered figure edges) of a sprite into smooth,
// partly transparent areas, in place.
#include <cstdint>
#include <vector>

#include "VT_ResSprites.h"

namespace vt {

class TVTSoftShadowConverter {
public:
  // Works on the pixels of aRXData, which must outlive the converter.
  explicit TVTSoftShadowConverter(TRXData& aRXData) : fRXData(aRXData) {}

  // Converts sprite aID: only the opaque black shadow when aOnlyShadows,
  // else every visible pixel counts as shadow. A number outside 1..Count, or
  // a sprite whose pixels were released, is an assertion failure.
  void ConvertShadows(int32_t aID, bool aOnlyShadows);

private:
  bool IsTransparent(uint32_t aPixel) const { return (aPixel >> 24) == 0; }
  bool IsShadow(uint32_t aPixel) const;
  bool IsObject(uint32_t aPixel) const { return !IsTransparent(aPixel) && !IsShadow(aPixel); }
  bool Inside(int32_t aX, int32_t aY) const { return aX >= 0 && aY >= 0 && aX < fWidth && aY < fHeight; }
  // The pixel, or 0 (transparent) outside the sprite.
  uint32_t PixelAt(int32_t aX, int32_t aY) const { return Inside(aX, aY) ? (*fPixels)[Index(aX, aY)] : 0; }
  size_t Index(int32_t aX, int32_t aY) const { return size_t(aY) * size_t(fWidth) + size_t(aX); }
  bool Marked(const std::vector<uint8_t>& aMap, int32_t aX, int32_t aY) const {
    return Inside(aX, aY) && aMap[Index(aX, aY)] != 0;
  }

  bool IsPatternPixel(int32_t aX, int32_t aY) const;
  int NeighbourCount(int32_t aX, int32_t aY) const;
  float BlurredCoverage(int32_t aX, int32_t aY) const;
  uint32_t MeanColor(int32_t aX, int32_t aY) const;

  TRXData& fRXData;
  bool fOnlyShadows = false;

  // The sprite of the current conversion and its maps.
  std::vector<uint32_t>* fPixels = nullptr;
  int32_t fWidth = 0;
  int32_t fHeight = 0;
  std::vector<uint8_t> fPatternMap;
  std::vector<uint8_t> fShadowMap;
};

}  // namespace vt
