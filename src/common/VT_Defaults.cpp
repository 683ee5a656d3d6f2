#include "VT_Defaults.h"

#include <algorithm>

namespace vt {

const std::string GameRevision = "r8166";
const std::string GameRevisionUnsecure = GameRevision + " (UNSECURE!)";

std::filesystem::path EngineRootPath;

int32_t MaxAtlasSize = 0;

bool SkipSpriteLoading = false;
bool DrawSpriteBorders = false;
bool ExportGenTextures = false;

void SetMaxAtlasSize(int32_t aMaxSupportedTxSize) { MaxAtlasSize = std::min(aMaxSupportedTxSize, int32_t(2048)); }

}  // namespace vt
