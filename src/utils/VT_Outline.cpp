#include "VT_Outline.h"

#include "VT_Errors.h"

namespace vt {

namespace {

enum class TStep { None, Up, Down, Left, Right };

// Grows the node arrays in steps of this many points, not one per point.
constexpr size_t NodesGrowth = 32;

class TOutlineWalker {
public:
  explicit TOutlineWalker(TVTByte2Array& aMask) : fMask(aMask) {}

  // Solid cells inside the mask; marks each one it sees as traced.
  bool TakeSolid(int64_t aX, int64_t aY) {
    if (aX < 0 || aY < 0 || size_t(aY) >= fMask.size() || size_t(aX) >= fMask[size_t(aY)].size()) return false;
    uint8_t& cell = fMask[size_t(aY)][size_t(aX)];
    if (cell == 0) return false;
    cell = 255;
    return true;
  }

  bool IsUntraced(size_t aX, size_t aY) const {
    return aY < fMask.size() && aX < fMask[aY].size() && fMask[aY][aX] == 1;
  }

  TStep NextStep(int64_t aX, int64_t aY, TStep aPrevious) {
    const int index = (TakeSolid(aX, aY) ? 1 : 0) + (TakeSolid(aX + 1, aY) ? 2 : 0) + (TakeSolid(aX, aY + 1) ? 4 : 0) +
                      (TakeSolid(aX + 1, aY + 1) ? 8 : 0);
    switch (index) {
      case 1:
      case 5:
      case 13: return TStep::Up;
      case 2:
      case 3:
      case 7: return TStep::Right;
      case 4:
      case 12:
      case 14: return TStep::Left;
      case 8:
      case 10:
      case 11: return TStep::Down;
      // The two saddles: keep to the cell the walk came along.
      case 6: return aPrevious == TStep::Up ? TStep::Left : TStep::Right;
      case 9: return aPrevious == TStep::Right ? TStep::Up : TStep::Down;
      default: return TStep::None;
    }
  }

  void Walk(int64_t aStartX, int64_t aStartY, TVTNodesArray& aShape) {
    aShape.Count = 0;
    int64_t x = aStartX, y = aStartY;
    TStep step = TStep::None;
    do {
      step = NextStep(x, y, step);
      switch (step) {
        case TStep::Up: --y; break;
        case TStep::Down: ++y; break;
        case TStep::Left: --x; break;
        case TStep::Right: ++x; break;
        case TStep::None: break;
      }
      if (size_t(aShape.Count) == aShape.Nodes.size()) aShape.Nodes.resize(aShape.Nodes.size() + NodesGrowth);
      aShape.Nodes[size_t(aShape.Count++)] = TVTPoint{int32_t(x), int32_t(y)};
    } while (x != aStartX || y != aStartY);
  }

private:
  TVTByte2Array& fMask;
};

}  // namespace

void TraceOutlines(TVTByte2Array& aMask, uint8_t aMinPoints, TVTShapesArray& aOutlines) {
  aOutlines.Count = 0;
  const size_t height = aMask.size();
  const size_t width = height > 0 ? aMask[0].size() : 0;
  VT_ASSERT(height <= 65535 && width <= 65535, "Mask is larger than 65535 x 65535");
  if (height < 2 || width < 2) return;

  TOutlineWalker walker(aMask);
  for (size_t i = 0; i + 1 < height; ++i) {
    // Untraced cells in column j of rows i and i + 1; each block reuses the
    // column its left neighbour already counted, unless a walk changed it.
    auto column = [&](size_t j) { return walker.IsUntraced(j, i) + walker.IsUntraced(j, i + 1); };
    int left = column(0);
    for (size_t j = 0; j + 1 < width; ++j) {
      const int right = column(j + 1);
      const int untraced = left + right;
      left = right;
      if (untraced == 0 || untraced == 4) continue;
      if (aOutlines.Shape.size() < size_t(aOutlines.Count) + 1) aOutlines.Shape.resize(size_t(aOutlines.Count) + 1);
      TVTNodesArray& shape = aOutlines.Shape[size_t(aOutlines.Count)];
      walker.Walk(int64_t(j), int64_t(i), shape);
      if (shape.Count >= aMinPoints) ++aOutlines.Count;
      left = column(j + 1);
    }
  }
}

}  // namespace vt
