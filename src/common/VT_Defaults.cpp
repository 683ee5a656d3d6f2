#include "VT_Defaults.h"

namespace vt {

const std::string GameRevision = "r8166";
const std::string GameRevisionUnsecure = GameRevision + " (UNSECURE!)";

std::filesystem::path EngineRootPath;

}  // namespace vt
