#pragma once
// Where the viewer draws, in pixels of its drawing area (x right, y down):
// the grid's cells, the enlarged sprite with its anchor and the atlases.
// Plain arithmetic, so that tests can find things in a screenshot.
#include <cstdint>
#include <vector>

namespace vtview {

struct TRect {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  float Right() const { return Left + Width; }
  float Bottom() const { return Top + Height; }
};

inline constexpr float ViewMargin = 8;
inline constexpr float GridCellSize = 48;  // at zoom 1
inline constexpr float GridCellGap = 4;
inline constexpr float MinZoom = 0.25f;
inline constexpr float MaxZoom = 16;
// The pivot cross: arms this long from the anchor, this thick.
inline constexpr float CrossArm = 16;
inline constexpr float CrossThickness = 5;

// The sprite grid, sprite 1 first, row by row, scrolled down by aScroll.
class TGridLayout {
public:
  TGridLayout(int aViewWidth, float aZoom, float aScroll = 0);
  int Columns() const { return fColumns; }
  float CellSize() const { return fCell; }
  // aNumber counts from 1.
  TRect Cell(int32_t aNumber) const;
  // A sprite of aWidth x aHeight centred in its cell, at the zoom or smaller
  // when it would not fit; its corner on a whole pixel, so that at 100 % each
  // sprite pixel covers one screen pixel.
  TRect Picture(int32_t aNumber, int aWidth, int aHeight) const;
  float ContentHeight(int32_t aCount) const;
  // The first and last sprite numbers whose cells cross rows 0 .. aViewHeight.
  int32_t FirstVisible() const;
  int32_t LastVisible(int aViewHeight, int32_t aCount) const;

private:
  float fZoom;
  float fScroll;
  float fCell;
  int fColumns;
};

// The zoom one step in (or out) from aZoom, within MinZoom .. MaxZoom.
float NextZoom(float aZoom, bool aIn);

// Keyboard moves of the selection in the grid.
enum class TGridMove { Left, Right, Up, Down, PageUp, PageDown, Home, End };
// Where aMove takes the selection aSprite among aCount sprites, in a grid of
// aColumns with aRowsPerPage rows in view; it stops at the first and last.
int32_t MoveSelection(int32_t aSprite, TGridMove aMove, int32_t aCount, int aColumns, int aRowsPerPage);
// The scroll nearest to aScroll at which sprite aNumber's cell is in view
// whole (its top, when the view is lower than a cell).
float ScrollToShow(const TGridLayout& aUnscrolled, int32_t aNumber, float aScroll, int aViewHeight);

struct TSpriteLayout {
  TRect Picture;
  float AnchorX = 0, AnchorY = 0;
  float Scale = 1;
};
// A sprite's size and its pivot: where its top-left pixel is drawn relative
// to the anchor.
struct TSpriteShape {
  int Width = 0, Height = 0, PivotX = 0, PivotY = 0;
};
// Sprites aAll drawn around one anchor, which lies in the middle of the view
// with the box around them all: where aShown of them goes at aScale screen
// pixels per sprite pixel. The anchor and the picture's corner lie on whole
// pixels, so that at a whole scale each sprite pixel covers the same square.
TSpriteLayout LayoutSprite(int aViewWidth, int aViewHeight, const std::vector<TSpriteShape>& aAll,
                           const TSpriteShape& aShown, float aScale);
// One sprite alone.
TSpriteLayout LayoutSprite(int aViewWidth, int aViewHeight, int aWidth, int aHeight, int aPivotX, int aPivotY,
                           float aScale);
// The largest whole scale, from 1 to MaxZoom, at which sprites aAll around
// their anchor fit the view with the cross.
float FitZoom(int aViewWidth, int aViewHeight, const std::vector<TSpriteShape>& aAll);

// Atlases side by side at aZoom, wrapping to a new row where the view ends,
// scrolled down by aScroll, each with its corner on a whole pixel.
std::vector<TRect> LayoutAtlases(int aViewWidth, float aZoom, float aScroll,
                                 const std::vector<std::pair<int, int>>& aSizes);

}  // namespace vtview
