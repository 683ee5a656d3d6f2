#include "ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace vtview {

TGridLayout::TGridLayout(int aViewWidth, float aZoom, float aScroll)
    : fZoom(aZoom), fScroll(aScroll), fCell(GridCellSize * aZoom) {
  fColumns = std::max(1, int((float(aViewWidth) - 2 * ViewMargin) / fCell));
}

TRect TGridLayout::Cell(int32_t aNumber) const {
  const int32_t index = aNumber - 1;
  return {ViewMargin + float(index % fColumns) * fCell, ViewMargin + float(index / fColumns) * fCell - fScroll, fCell,
          fCell};
}

TRect TGridLayout::Picture(int32_t aNumber, int aWidth, int aHeight) const {
  const TRect cell = Cell(aNumber);
  const float room = std::max(1.0f, fCell - GridCellGap);
  const float scale = std::min(fZoom, room / float(std::max({aWidth, aHeight, 1})));
  const float w = float(aWidth) * scale, h = float(aHeight) * scale;
  return {cell.Left + (fCell - w) / 2, cell.Top + (fCell - h) / 2, w, h};
}

float TGridLayout::ContentHeight(int32_t aCount) const {
  const int32_t rows = (aCount + fColumns - 1) / fColumns;
  return 2 * ViewMargin + float(rows) * fCell;
}

int32_t TGridLayout::FirstVisible() const {
  const int32_t row = std::max(0, int32_t((fScroll - ViewMargin) / fCell));
  return row * fColumns + 1;
}

int32_t TGridLayout::LastVisible(int aViewHeight, int32_t aCount) const {
  const int32_t row = int32_t((fScroll + float(aViewHeight) - ViewMargin) / fCell);
  return std::min(aCount, (row + 1) * fColumns);
}

float NextZoom(float aZoom, bool aIn) {
  static constexpr float Steps[] = {0.25f, 0.5f, 0.75f, 1, 1.5f, 2, 3, 4, 6, 8, 12, 16};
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
  if (aMove == TGridMove::PageUp && next < 1) next = (aSprite - 1) % columns + 1;
  return int32_t(std::clamp<int64_t>(next, 1, aCount));
}

float ScrollToShow(const TGridLayout& aUnscrolled, int32_t aNumber, float aScroll, int aViewHeight) {
  const TRect cell = aUnscrolled.Cell(aNumber);
  if (cell.Top - ViewMargin < aScroll || cell.Height + 2 * ViewMargin > float(aViewHeight))
    return std::max(0.0f, cell.Top - ViewMargin);
  if (cell.Bottom() + ViewMargin > aScroll + float(aViewHeight)) return cell.Bottom() + ViewMargin - float(aViewHeight);
  return aScroll;
}

TSpriteLayout LayoutSprite(int aViewWidth, int aViewHeight, int aWidth, int aHeight, int aPivotX, int aPivotY,
                           float aZoom) {
  // The box around the sprite and its anchor, in sprite pixels from the top-left.
  const float left = std::min(0.0f, -float(aPivotX)), right = std::max(float(aWidth), -float(aPivotX));
  const float top = std::min(0.0f, -float(aPivotY)), bottom = std::max(float(aHeight), -float(aPivotY));
  const float boxWidth = std::max(right - left, 1.0f), boxHeight = std::max(bottom - top, 1.0f);
  const float room = 2 * (ViewMargin + CrossArm);
  const float fit = std::floor(std::min((float(aViewWidth) - room) / boxWidth, (float(aViewHeight) - room) / boxHeight));
  TSpriteLayout layout;
  layout.Scale = std::max(1.0f, fit) * aZoom;
  // Whole pixels, so that every sprite pixel covers the same screen pixels.
  const float boxLeft = std::round((float(aViewWidth) - boxWidth * layout.Scale) / 2);
  const float boxTop = std::round((float(aViewHeight) - boxHeight * layout.Scale) / 2);
  layout.Picture = {boxLeft - left * layout.Scale, boxTop - top * layout.Scale, float(aWidth) * layout.Scale,
                    float(aHeight) * layout.Scale};
  layout.AnchorX = layout.Picture.Left - float(aPivotX) * layout.Scale;
  layout.AnchorY = layout.Picture.Top - float(aPivotY) * layout.Scale;
  return layout;
}

std::vector<TRect> LayoutAtlases(int aViewWidth, float aZoom, float aScroll,
                                 const std::vector<std::pair<int, int>>& aSizes) {
  std::vector<TRect> places;
  float x = ViewMargin, y = ViewMargin - aScroll, rowHeight = 0;
  for (const auto& [width, height] : aSizes) {
    const float w = float(width) * aZoom, h = float(height) * aZoom;
    if (x > ViewMargin && x + w > float(aViewWidth) - ViewMargin) {
      x = ViewMargin;
      y += rowHeight + ViewMargin;
      rowHeight = 0;
    }
    places.push_back({x, y, w, h});
    x += w + ViewMargin;
    rowHeight = std::max(rowHeight, h);
  }
  return places;
}

}  // namespace vtview
