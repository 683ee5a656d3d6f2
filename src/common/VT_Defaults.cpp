#include "VT_Defaults.h"

namespace vt {

const std::string GameRevision = "r" + std::to_string(GameRevisionNumber);
const std::string GameRevisionUnsecure = GameRevision + " (UNSECURE!)";

std::filesystem::path EngineRootPath;

}  // namespace vt
