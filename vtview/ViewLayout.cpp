/*
 * Turns view sizes, zoom and scroll into places on screen, and selection moves into sprite
 * numbers. The grid half derives a column count from the view's width, from which the cells, the
 * content height and the visible range follow; MoveSelection and ScrollToShow build on the same
 * rows and columns. The other half centres sprites around an anchor and flows atlases into rows.
 * The code keeps no state between calls beyond what a TGridLayout is built with, so a new width,
 * zoom or scroll needs a new layout.
 */
#include "ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace vtview {

TGridLayout::TGridLayout(int aViewWidth, float aZoom, float aScroll)
    : fZoom(aZoom), fScroll(aScroll), fCell(GridCellSize * aZoom) {
  // A view 800 wide at zoom 1 gives (800 - 16) / 48 = 16 columns. There is at least one, however
  // narrow the view, since the other methods divide by this number.
  fColumns = std::max(1, int((float(aViewWidth) - 2 * ViewMargin) / fCell));
}

TRect TGridLayout::Cell(int32_t aNumber) const {
  // With 16 columns, sprite 18 has index 17, so it stands in column 1 of row 1, both from 0; at
  // zoom 1 its left edge is 8 + 48 = 56.
  const int32_t index = aNumber - 1;
  return {ViewMargin + float(index % fColumns) * fCell, ViewMargin + float(index / fColumns) * fCell - fScroll, fCell,
          fCell};
}

TRect TGridLayout::Picture(int32_t aNumber, int aWidth, int aHeight) const {
  const TRect cell = Cell(aNumber);
  const float room = std::max(1.0f, fCell - GridCellGap);
  // The longer side decides: at zoom 1 there are 44 pixels of room, so an 88 x 40 sprite shrinks
  // to half. The 1 in the list keeps an empty picture from dividing by zero.
  const float scale = std::min(fZoom, room / float(std::max({aWidth, aHeight, 1})));
  const float w = float(aWidth) * scale, h = float(aHeight) * scale;
  // Centred at half a pixel, an odd side would put every pixel centre on a
  // texel's edge, where the atlas's neighbour is as near as the sprite.
  return {std::floor(cell.Left + (fCell - w) / 2), std::floor(cell.Top + (fCell - h) / 2), w, h};
}

float TGridLayout::ContentHeight(int32_t aCount) const {
  // Rounds up, so a part-filled last row counts: 33 sprites in 16 columns take 3 rows.
  const int32_t rows = (aCount + fColumns - 1) / fColumns;
  return 2 * ViewMargin + float(rows) * fCell;
}

int32_t TGridLayout::FirstVisible() const {
  // With 16 columns at zoom 1, a scroll of 200 gives (200 - 8) / 48 = 4, so the first sprite is
  // 65. A scroll inside the top margin would be negative and counts as row 0.
  const int32_t row = std::max(0, int32_t((fScroll - ViewMargin) / fCell));
  return row * fColumns + 1;
}

int32_t TGridLayout::LastVisible(int aViewHeight, int32_t aCount) const {
  // This is the row at the view's lower edge; the whole row is taken, then cut to the number of
  // sprites.
  const int32_t row = int32_t((fScroll + float(aViewHeight) - ViewMargin) / fCell);
  return std::min(aCount, (row + 1) * fColumns);
}

float NextZoom(float aZoom, bool aIn) {
  static constexpr float Steps[] = {0.25f, 0.5f, 0.75f, 1, 1.5f, 2, 3, 4, 6, 8, 12, 16};
  // The tolerance of 0.001 keeps a zoom that is a hair off a step from being given that same step
  // again. Zooms between steps go to the neighbour: 1.2 goes in to 1.5 and out to 1.
  if (aIn) {
    for (const float step : Steps)
      if (step > aZoom + 0.001f) return step;
    return MaxZoom;
  }
  for (auto it = std::rbegin(Steps); it != std::rend(Steps); ++it)
    if (*it < aZoom - 0.001f) return *it;
  return MinZoom;
}

int32_t MoveSelection(int32_t aSprite, TGridMove aMove, int32_t aCount, int aColumns, int aRowsPerPage) {
  if (aCount < 1) return 1;
  const int32_t columns = std::max(aColumns, 1), page = columns * std::max(aRowsPerPage, 1);
  // Wider than the sprite numbers, so adding a page to a large number cannot overflow before the
  // clamp at the end.
  int64_t next = aSprite;
  switch (aMove) {
    case TGridMove::Left: next -= 1; break;
    case TGridMove::Right: next += 1; break;
    case TGridMove::Up: next -= columns; break;
    case TGridMove::Down: next += columns; break;
    case TGridMove::PageUp: next -= page; break;
    case TGridMove::PageDown: next += page; break;
    case TGridMove::Home: next = 1; break;
    case TGridMove::End: next = aCount; break;
  }
  // A row up or down from the first or last row stays; a page goes as far
  // as it can, up in its column.
  if (aMove == TGridMove::Up && next < 1) next = aSprite;
  if (aMove == TGridMove::Down && next > aCount) next = aSprite;
  // With 16 columns, a page up from sprite 20 that passes the top lands on 19 % 16 + 1 = 4, the
  // top of the same column. A page down past the end is left to the clamp, which gives the last
  // sprite.
  if (aMove == TGridMove::PageUp && next < 1) next = (aSprite - 1) % columns + 1;
  return int32_t(std::clamp<int64_t>(next, 1, aCount));
}

float ScrollToShow(const TGridLayout& aUnscrolled, int32_t aNumber, float aScroll, int aViewHeight) {
  // The layout must have a scroll of 0, so that the cell's place can be compared with scroll
  // values directly.
  const TRect cell = aUnscrolled.Cell(aNumber);
  if (cell.Top - ViewMargin < aScroll || cell.Height + 2 * ViewMargin > float(aViewHeight))
    return std::max(0.0f, cell.Top - ViewMargin);
  // Scrolls just far enough: a cell that ends at 1048 in a view 700 high needs 1048 + 8 - 700 =
  // 356.
  if (cell.Bottom() + ViewMargin > aScroll + float(aViewHeight)) return cell.Bottom() + ViewMargin - float(aViewHeight);
  return aScroll;
}

namespace {

// The box around sprites and their anchor, in sprite pixels from the anchor.
struct TBox {
  // The box starts as the anchor point itself and grows from there, so it contains the anchor even
  // when the sprites lie to one side of it.
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  float Width() const { return std::max(Right - Left, 1.0f); }
  float Height() const { return std::max(Bottom - Top, 1.0f); }
};

TBox BoxAround(const std::vector<TSpriteShape>& aAll) {
  TBox box;
  for (const TSpriteShape& shape : aAll) {
    box.Left = std::min(box.Left, float(shape.PivotX));
    box.Top = std::min(box.Top, float(shape.PivotY));
    box.Right = std::max(box.Right, float(shape.PivotX + shape.Width));
    box.Bottom = std::max(box.Bottom, float(shape.PivotY + shape.Height));
  }
  return box;
}

}  // namespace

TSpriteLayout LayoutSprite(int aViewWidth, int aViewHeight, const std::vector<TSpriteShape>& aAll,
                           const TSpriteShape& aShown, float aScale) {
  const TBox box = BoxAround(aAll);
  TSpriteLayout layout;
  layout.Scale = aScale;
  // A box from -10 to 30 at scale 1 in a view 100 wide puts the anchor at (100 - 40) / 2 + 10 =
  // 40, so the box runs from 30 to 70.
  layout.AnchorX = std::round((float(aViewWidth) - box.Width() * aScale) / 2 - box.Left * aScale);
  layout.AnchorY = std::round((float(aViewHeight) - box.Height() * aScale) / 2 - box.Top * aScale);
  layout.Picture = {std::round(layout.AnchorX + float(aShown.PivotX) * aScale),
                    std::round(layout.AnchorY + float(aShown.PivotY) * aScale), float(aShown.Width) * aScale,
                    float(aShown.Height) * aScale};
  return layout;
}

TSpriteLayout LayoutSprite(int aViewWidth, int aViewHeight, int aWidth, int aHeight, int aPivotX, int aPivotY,
                           float aScale) {
  const TSpriteShape shape{aWidth, aHeight, aPivotX, aPivotY};
  return LayoutSprite(aViewWidth, aViewHeight, {shape}, shape, aScale);
}

float FitZoom(int aViewWidth, int aViewHeight, const std::vector<TSpriteShape>& aAll) {
  const TBox box = BoxAround(aAll);
  const float room = 2 * (ViewMargin + CrossArm);
  // A view of 500 and a box of 100 leave (500 - 48) / 100 = 4.52, so scale 4. A view smaller than
  // the margins gives a negative value, which the clamp raises to 1.
  const float fit =
      std::floor(std::min((float(aViewWidth) - room) / box.Width(), (float(aViewHeight) - room) / box.Height()));
  return std::clamp(fit, 1.0f, MaxZoom);
}

std::vector<TRect> LayoutAtlases(int aViewWidth, float aZoom, float aScroll,
                                 const std::vector<std::pair<int, int>>& aSizes) {
  std::vector<TRect> places;
  float x = ViewMargin, y = ViewMargin - aScroll, rowHeight = 0;
  for (const auto& [width, height] : aSizes) {
    const float w = float(width) * aZoom, h = float(height) * aZoom;
    // The first atlas of a row is placed even when it is wider than the view; wrapping it would
    // only leave an empty row.
    if (x > ViewMargin && x + w > float(aViewWidth) - ViewMargin) {
      x = ViewMargin;
      y += rowHeight + ViewMargin;
      rowHeight = 0;
    }
    // Only the returned corner is rounded; x and y run on unrounded, so rounding does not add up
    // along a row.
    places.push_back({std::floor(x), std::floor(y), w, h});
    x += w + ViewMargin;
    rowHeight = std::max(rowHeight, h);
  }
  return places;
}

}  // namespace vtview
