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
  // The build maps the source root away from __FILE__ (cmake/Compiling.cmake).
  std::string path = aSourceFile;
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path;
}

void RaiseAssertion(const std::string& aMessage, const char* aSourceFile, int aLine) {
  throw EVTAssertionFailed(aMessage, UnitPathOf(aSourceFile), aLine);
}

}  // namespace vt
