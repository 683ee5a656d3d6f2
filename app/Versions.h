#pragma once
// The file version stored in the executable's version resource, as dotted text.
#include <string>

#include "ExeResources.h"

namespace vt {

// "major.minor", then ".release" if asked, then ".build" if asked. Empty when
// the version resource is missing or too short to hold the file version.
// Never throws.
std::u16string GetExeVersion(bool aWithRelease, bool aWithBuild);

// The same, read from the given resources instead of this executable's.
std::u16string GetExeVersion(TExeResources aModule, bool aWithRelease, bool aWithBuild);

}  // namespace vt
