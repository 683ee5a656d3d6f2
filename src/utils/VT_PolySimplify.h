#pragma once
// Arrays of outlines: a shape is a run of grid corners.
#include <cstdint>
#include <vector>

#include "VT_CommonClasses.h"

namespace vt {

// Only the first Count nodes are valid; Nodes may be longer.
struct TVTNodesArray {
  int32_t Count = 0;
  TVTPointArray Nodes;
};

// Only the first Count shapes are valid; Shape may hold one more.
struct TVTShapesArray {
  int32_t Count = 0;
  std::vector<TVTNodesArray> Shape;
};

}  // namespace vt
