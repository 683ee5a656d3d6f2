#include "VT_Errors.h"

namespace vt {

EVTAssertionFailed::EVTAssertionFailed(const std::string& aMessage, std::string aUnitPath, int aLine)
    : std::logic_error(aMessage + " (" + aUnitPath + ", line " + std::to_string(aLine) + ")"),
      fMessage(aMessage),
      fUnitPath(std::move(aUnitPath)),
      fLine(aLine) {}

EVTFileError::EVTFileError(const std::string& aWhat, const std::filesystem::path& aPath)
    : std::runtime_error(aWhat + ": " + aPath.string()), fPath(aPath) {}

std::string UnitPathOf(const char* aSourceFile) {
  std::string path = aSourceFile;
#ifdef VT_SOURCE_ROOT
  const std::string root = VT_SOURCE_ROOT;
  if (path.compare(0, root.size(), root) == 0) path.erase(0, root.size());
#endif
  // Ninja passes paths relative to the build folder.
  while (path.compare(0, 3, "../") == 0) path.erase(0, 3);
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path;
}

void RaiseAssertion(const std::string& aMessage, const char* aSourceFile, int aLine) {
  throw EVTAssertionFailed(aMessage, UnitPathOf(aSourceFile), aLine);
}

}  // namespace vt
