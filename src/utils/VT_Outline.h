#pragma once
// Outlines of the solid cells of a byte mask, traced as closed runs of grid corners.
#include <cstdint>

#include "VT_CommonTypes.h"
#include "VT_PolySimplify.h"

namespace vt {

// Walks the perimeter of every group of cells that hold 1 and returns each
// closed outline as a shape of unit steps. A point (x, y) is the bottom-right
// corner of cell (x, y). Every solid cell the walk touches is set to 255 in
// aMask, so that a traced group starts no second walk. Shapes of fewer than
// aMinPoints points are dropped. Rows shorter than the first row count as
// empty beyond their end. At most 65535 rows and columns.
void TraceOutlines(TVTByte2Array& aMask, uint8_t aMinPoints, TVTShapesArray& aOutlines);

}  // namespace vt
