#pragma once
// The engine's small geometric records and helpers on points.
#include <cstdint>

namespace vt {

enum TVTDirection : uint8_t { dir_NA, dir_N, dir_NE, dir_E, dir_SE, dir_S, dir_SW, dir_W, dir_NW };

struct TVTPoint {
  int32_t X, Y;
  bool operator==(const TVTPoint&) const = default;
};

struct TVTPointW {
  uint16_t X, Y;
  bool operator==(const TVTPointW&) const = default;
};

struct TVTPointF {
  float X, Y;
  bool operator==(const TVTPointF&) const = default;
};

#pragma pack(push, 1)
struct TVTPointDir {
  TVTPoint Loc;
  TVTDirection Dir;
  bool operator==(const TVTPointDir&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(TVTPointDir) == 9);

struct TVTRect {
  int32_t Left, Top, Right, Bottom;
  bool operator==(const TVTRect&) const = default;
};

TVTPoint MakePoint(int32_t X, int32_t Y);
bool SamePoint(TVTPoint A, TVTPoint B);
// Signed 32-bit arithmetic that wraps, as the engine always computed it.
int32_t DistanceSqr(TVTPoint A, TVTPoint B);
void SwapPoints(TVTPoint& A, TVTPoint& B);

}  // namespace vt
