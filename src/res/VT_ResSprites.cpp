#include "VT_ResSprites.h"

#include <algorithm>

namespace vt {

int32_t MaxAtlasSize = 0;

void TVTResSprites::SetMaxAtlasSize(int32_t aMaxSupportedTxSize) {
  MaxAtlasSize = std::min(aMaxSupportedTxSize, int32_t(2048));
}

}  // namespace vt
