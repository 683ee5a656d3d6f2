#pragma once
// Fuzz inputs are a few bytes: lower limits than the product's keep each one
// quick while both sides of every limit stay reachable. Set through the same
// call as any caller's, so the fuzzers run the code that ships.
#include "VT_ResSprites.h"

inline constexpr vt::TVTReadLimits FuzzLimits{1 << 12, size_t(64) << 10, vt::TVTReadLimits{}.MaxImportSide};
