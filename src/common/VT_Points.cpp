/*
 * Compares, swaps and measures points.
 */
#include "VT_Points.h"

#include <utility>

namespace vt {

TVTPoint MakePoint(int32_t X, int32_t Y) { return {X, Y}; }

bool SamePoint(TVTPoint A, TVTPoint B) { return A.X == B.X && A.Y == B.Y; }

int32_t DistanceSqr(TVTPoint A, TVTPoint B) {
  // Unsigned arithmetic wraps where signed would be undefined; a difference of -2 still squares to
  // 4.
  const uint32_t dx = uint32_t(A.X) - uint32_t(B.X);
  const uint32_t dy = uint32_t(A.Y) - uint32_t(B.Y);
  return int32_t(dx * dx + dy * dy);
}

void SwapPoints(TVTPoint& A, TVTPoint& B) { std::swap(A, B); }

}  // namespace vt
