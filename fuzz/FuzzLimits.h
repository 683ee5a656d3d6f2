#pragma once
// Fuzz inputs are a few bytes: lower limits than the product's keep each one
// quick while both sides of every limit stay reachable. Set through the same
// call as any caller's, so the fuzzers run the code that ships.
#include "VT_ResSprites.h"

inline constexpr vt::TVTReadLimits FuzzLimits = [] {
  vt::TVTReadLimits limits;
  limits.MaxSpriteCount = 1 << 12;
  limits.TrustedPixelBytes = size_t(64) << 10;
  limits.MaxExchangeSide = 256;
  limits.MaxPicturePixels = uint64_t(1) << 14;
  limits.MaxPictureBytes = uint64_t(64) << 10;
  limits.MaxPackPixels = uint64_t(1) << 16;
  limits.MaxManifestBytes = uint64_t(32) << 10;
  return limits;
}();
