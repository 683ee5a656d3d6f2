#pragma once
// What differs in a sprite, in the viewer's language. The engine's own text
// (vt::DifferenceText) stays English for vtres and its JSON.
#include <QString>

#include "VT_SpriteDiff.h"

namespace vtview {

QString ShownDifference(const vt::TSpriteDifference& aDifference);

}  // namespace vtview
