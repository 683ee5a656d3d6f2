#pragma once
// Sprite packs and the sprite resource set.
#include <cstdint>

namespace vt {

// Side in pixels of a standard texture atlas; 0 until a renderer sets it.
extern int32_t MaxAtlasSize;

class TVTResSprites {
public:
  // MaxAtlasSize := min(aMaxSupportedTxSize, 2048).
  static void SetMaxAtlasSize(int32_t aMaxSupportedTxSize);
};

}  // namespace vt
