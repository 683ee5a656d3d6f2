#pragma once
// Where atlases become textures. The sprite formats know no renderer: a
// renderer that can make textures installs itself as the sink while its
// context lives. Without a sink, atlases make no textures (name 0).
#include <cstdint>

namespace vt {

// How a texture is stored; its data is always 4 bytes per texel, RGBA.
enum TTexFormat : uint8_t { tf_RGB5A1, tf_RGBA8, tf_Alpha8 };

class TVTTextureSink {
public:
  virtual ~TVTTextureSink() = default;
  // A texture of aWidth x aHeight texels from aData; 0 when none was made.
  virtual uint32_t GenTexture(uint16_t aWidth, uint16_t aHeight, const void* aData, TTexFormat aFormat) = 0;
  virtual void DeleteTexture(uint32_t aTexture) = 0;
  // Lets the driver take in aTexture now (one invisible triangle).
  virtual void FakeRender(uint32_t aTexture) = 0;
};

// The installed sink, or null. Set on the thread that makes the textures,
// before loading starts.
TVTTextureSink* TextureSink();
void SetTextureSink(TVTTextureSink* aSink);

// Through the installed sink; without one GenTexture gives 0 and the others
// do nothing.
uint32_t SinkGenTexture(uint16_t aWidth, uint16_t aHeight, const void* aData, TTexFormat aFormat);
void SinkDeleteTexture(uint32_t aTexture);
void SinkFakeRender(uint32_t aTexture);

}  // namespace vt
