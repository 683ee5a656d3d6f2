#pragma once
// Placeholder of the renderer's texture operations until the renderer lands.
#include <cstdint>

namespace vt {

enum TTexFormat : uint8_t { tf_RGB5A1, tf_RGBA8, tf_Alpha8 };

class TRender {
public:
  static uint32_t GenTexture(uint16_t, uint16_t, const void*, TTexFormat) { return 0; }
  static void FakeRender(uint32_t) {}
  static void DeleteTexture(uint32_t) {}
};

}  // namespace vt
