/*
 * Defines the engine-wide settings; GameRevision must precede GameRevisionUnsecure, which is built
 * from it during start-up.
 */
#include "VT_Defaults.h"

#include <algorithm>

namespace vt {

const std::string GameRevision = "r8166";
const std::string GameRevisionUnsecure = GameRevision + " (UNSECURE!)";

std::filesystem::path EngineRootPath;

bool SkipSpriteLoading = false;
bool DrawSpriteBorders = false;
bool ExportGenTextures = false;

}  // namespace vt
