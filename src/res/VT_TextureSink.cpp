#include "VT_TextureSink.h"

namespace vt {

namespace {
// One for the process: the formats cannot reach the renderer that installs it.
TVTTextureSink* gTextureSink = nullptr;
}  // namespace

TVTTextureSink* TextureSink() { return gTextureSink; }

void SetTextureSink(TVTTextureSink* aSink) { gTextureSink = aSink; }

uint32_t SinkGenTexture(uint16_t aWidth, uint16_t aHeight, const void* aData, TTexFormat aFormat) {
  return gTextureSink ? gTextureSink->GenTexture(aWidth, aHeight, aData, aFormat) : 0;
}

void SinkDeleteTexture(uint32_t aTexture) {
  if (gTextureSink) gTextureSink->DeleteTexture(aTexture);
}

void SinkFakeRender(uint32_t aTexture) {
  if (gTextureSink) gTextureSink->FakeRender(aTexture);
}

}  // namespace vt
