/*
 * Paints the viewer's frame in one of three modes and answers the size questions that go with it.
 * DrawScene lays the background, hands over to DrawGrid, DrawSprite or DrawAtlases, and then
 * resets the renderer's texture and colour. Positions come from the layout helpers, and the code
 * here turns them into filled and textured rectangles, later ones covering earlier ones.
 * SceneHeight, SpriteFitZoom and GridCount use the same helpers as the drawing, so scrolling and
 * zoom agree with what is painted. Nothing is kept between calls: the source, the view state and
 * the comparison come in as arguments and are only read.
 */
#include "SpriteDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "VT_Render.h"

namespace vtview {

namespace {

// The renderer takes a rectangle by its four edges, while TRect holds a corner and a size.
vt::TRender::TFlatRect Flat(const TRect& aRect) { return {aRect.Left, aRect.Top, aRect.Right(), aRect.Bottom()}; }
vt::TRender::TFlatColor Flat(TRGB aColor) { return {aColor.R, aColor.G, aColor.B}; }

void FillRect(const TRect& aRect, TRGB aColor) {
  const vt::TRender::TFlatRect rect = Flat(aRect);
  vt::TRender::FillRects({&rect, 1}, Flat(aColor));
}

// A frame aThickness wide just inside aRect.
void OutlineRect(const TRect& aRect, float aThickness, TRGB aColor) {
  // A rectangle smaller than the frame is thick gets filled rather than overrun: at 3 wide and 10
  // high, a thickness of 4 becomes 3.
  const float t = std::min({aThickness, aRect.Width, aRect.Height});
  FillRect({aRect.Left, aRect.Top, aRect.Width, t}, aColor);
  FillRect({aRect.Left, aRect.Bottom() - t, aRect.Width, t}, aColor);
  FillRect({aRect.Left, aRect.Top, t, aRect.Height}, aColor);
  FillRect({aRect.Right() - t, aRect.Top, t, aRect.Height}, aColor);
}

void DrawTexture(const vt::TVTTexCoords& aCoords, const TRect& aRect, TRGB aColor) {
  // OpenGL gives no texture the name 0, so an entry without one leaves what was painted before in
  // view.
  if (aCoords.ID == 0) return;
  vt::TRender::DrawTextureRect(aCoords, Flat(aRect), Flat(aColor));
}

// Under GL_MODULATE this multiplies by 1 and leaves the texture's own colours as they are.
constexpr TRGB White{1, 1, 1};

// What lies behind a sprite: a plain colour or a checkerboard fixed to the view.
void FillBackdrop(const TRect& aRect, TBackground aBackground) {
  if (aBackground != TBackground::Checker) {
    FillRect(aRect, aBackground == TBackground::Light ? LightCellColor : CellColor);
    return;
  }
  // The dark squares at once, then the light ones in one batch: a large view
  // holds tens of thousands of squares.
  FillRect(aRect, CheckerDarkColor);
  // Starting on a multiple of the square's size in view coordinates makes the patterns of
  // neighbouring rectangles line up. A rectangle whose left edge is 21 starts at 16, and its first
  // square, 16 to 24, is clipped below to 21 to 24.
  const float firstX = std::floor(aRect.Left / CheckerSquare) * CheckerSquare;
  const float firstY = std::floor(aRect.Top / CheckerSquare) * CheckerSquare;
  std::vector<vt::TRender::TFlatRect> light;
  for (float y = firstY; y < aRect.Bottom(); y += CheckerSquare)
    for (float x = firstX; x < aRect.Right(); x += CheckerSquare) {
      // Squares whose column and row add up to an even number are light. At x 16, y 8 that is 2 +
      // 1 = 3, so the dark fill stays. Comparing with 0 rather than 1 also holds for squares left
      // of or above the view, where the remainder can be -1.
      if ((int(std::lround(x / CheckerSquare)) + int(std::lround(y / CheckerSquare))) % 2 != 0) continue;
      const float left = std::max(x, aRect.Left), top = std::max(y, aRect.Top);
      const float right = std::min(x + CheckerSquare, aRect.Right()),
                  bottom = std::min(y + CheckerSquare, aRect.Bottom());
      light.push_back({left, top, right, bottom});
    }
  vt::TRender::FillRects(light, Flat(CheckerLightColor));
}

// Draws only the slots between the first and the last visible one, so the cost follows the size of
// the view and not that of the pack.
void DrawGrid(const TSpriteSource& aSource, const TViewState& aState, int aViewWidth, int aViewHeight,
              const TComparison* aCompare) {
  const vt::TRXData& data = aSource.Data(aState.Kind);
  // Null when nothing is compared, which keeps inB false below. A comparison must come with a B
  // that holds a single pack, as Single is followed without a test.
  const vt::TRXData* other = aCompare ? &aCompare->B->Single->RXData() : nullptr;
  const int32_t count = GridCount(&aSource, aState, aCompare);
  const TGridLayout grid(aViewWidth, aState.Zoom, aState.Scroll);
  const int32_t last = grid.LastVisible(aViewHeight, count);
  for (int32_t i = grid.FirstVisible(); i <= last; ++i) {
    const TRect cell = grid.Cell(i);
    const TRect inner{cell.Left + 1, cell.Top + 1, cell.Width - 2, cell.Height - 2};
    // A sprite only B has is drawn from B.
    const bool inA = i <= data.Count && data.Flag[size_t(i)] != 0;
    // The count is tested before the flag is read, because i runs to the larger count of the
    // comparison: with 100 sprites in one pack and 120 in the other, slot 110 exists in only one
    // of them.
    const bool inB = other && i <= other->Count && other->Flag[size_t(i)] != 0;
    if (!inA && !inB) {
      FillRect(inner, EmptySlotColor);
    } else {
      FillBackdrop(inner, aState.Background);
      // Reaching this with inA false means inB is true, so other is not null. Size and texture
      // entry must come from the same pack, or the picture would be stretched to the other one's
      // size.
      const vt::TRXData& shown = inA ? data : *other;
      const vt::TSpriteTexEntry entry = inA ? aSource.Entry(aState.Kind, i) : aCompare->B->Entry(aState.Kind, i);
      DrawTexture(entry.Tex, grid.Picture(i, shown.Size[size_t(i)].X, shown.Size[size_t(i)].Y), White);
    }
    // Comes after the picture so that the mark lies on top of it.
    if (aCompare)
      if (const vt::TSpriteDifference* d = aCompare->Difference(i))
        OutlineRect(inner, MarkThickness, MarkColor(d->Change));
  }
  // Drawn after the loop and on the full cell, not the inner one. It covers pixels 0 to 2 from the
  // cell's edge while a mark covers 1 to 5, so a selected sprite still shows 3 pixels of its mark.
  if (aState.Sprite >= 1 && aState.Sprite <= count) OutlineRect(grid.Cell(aState.Sprite), 2, SelectionColor);
}

// Sprite aNumber of aData as the sprite view places it, when it is present.
std::optional<TSpriteShape> ShapeOf(const vt::TRXData& aData, int32_t aNumber) {
  // Sprite numbers start at 1. The range must be checked first, since the number then serves as an
  // index.
  if (aNumber < 1 || aNumber > aData.Count || aData.Flag[size_t(aNumber)] == 0) return std::nullopt;
  const auto i = size_t(aNumber);
  return TSpriteShape{aData.Size[i].X, aData.Size[i].Y, aData.Pivot[i].X, aData.Pivot[i].Y};
}

// The selected sprite of A, and of B when compared: the panes share one
// anchor and one scale, so that a change of size or pivot shows as it is.
std::vector<TSpriteShape> ShownShapes(const TSpriteSource& aSource, const TViewState& aState,
                                      const TComparison* aCompare) {
  // Holds A's shape before B's, or just one of them, and is empty when neither pack has the
  // sprite.
  std::vector<TSpriteShape> shapes;
  if (const auto a = ShapeOf(aSource.Data(aState.Kind), aState.Sprite)) shapes.push_back(*a);
  if (aCompare)
    if (const auto b = ShapeOf(aCompare->B->Single->RXData(), aState.Sprite)) shapes.push_back(*b);
  return shapes;
}

float PaneWidth(int aViewWidth, const TComparison* aCompare) {
  // Rounded down so that panes start on whole pixels: a view 1000 wide gives panes of 333 at 0,
  // 333 and 666, with one column left over.
  return aCompare ? std::floor(float(aViewWidth) / ComparePanes) : float(aViewWidth);
}

// aShape placed in aPane around the anchor of aAll.
TSpriteLayout LayoutInPane(const TRect& aPane, const std::vector<TSpriteShape>& aAll, const TSpriteShape& aShape,
                           float aScale) {
  // The layout is worked out as if the pane began at 0, 0. Picture and anchor must then move by
  // the same amount, or the cross would leave its place on the sprite.
  TSpriteLayout layout = LayoutSprite(int(aPane.Width), int(aPane.Height), aAll, aShape, aScale);
  layout.Picture.Left += aPane.Left;
  layout.Picture.Top += aPane.Top;
  layout.AnchorX += aPane.Left;
  layout.AnchorY += aPane.Top;
  return layout;
}

// One sprite of aData in aPane at the sprite view's zoom, with its anchor's
// cross, drawn from the textures aEntry names.
void DrawOneSprite(const vt::TRXData& aData, int32_t aNumber, const vt::TSpriteTexEntry& aEntry,
                   const TViewState& aState, const TRect& aPane, const std::vector<TSpriteShape>& aAll) {
  // Only a number out of range draws nothing. Unlike in ShapeOf, a slot with its flag at 0 goes
  // on: it gets a plain plate of its stored size, and the cross.
  if (aNumber < 1 || aNumber > aData.Count) return;
  const auto i = size_t(aNumber);
  const TSpriteLayout layout = LayoutInPane(
      aPane, aAll, {aData.Size[i].X, aData.Size[i].Y, aData.Pivot[i].X, aData.Pivot[i].Y}, aState.SpriteZoom);
  if (aData.Flag[i] == 0) {
    FillRect(layout.Picture, EmptySlotColor);
  } else {
    DrawTexture(aEntry.Tex, layout.Picture, White);
    // The mask atlas is white with the mask as alpha: modulated, it lays the
    // colour over the team-colour area only.
    if (aState.Tint && aData.HasMask[i]) DrawTexture(aEntry.Alt, layout.Picture, aState.TintColor);
  }
  // Half the thickness is taken off so that both bars are centred on the anchor. They come last to
  // stay visible over the picture.
  const float half = CrossThickness / 2;
  FillRect({layout.AnchorX - CrossArm, layout.AnchorY - half, 2 * CrossArm, CrossThickness}, CrossColor);
  FillRect({layout.AnchorX - half, layout.AnchorY - CrossArm, CrossThickness, 2 * CrossArm}, CrossColor);
}

void DrawSprite(const TSpriteSource& aSource, const TViewState& aState, int aViewWidth, int aViewHeight,
                const TCompareScene* aCompare) {
  const vt::TRXData& data = aSource.Data(aState.Kind);
  const TComparison* comparison = aCompare ? aCompare->Comparison : nullptr;
  const std::vector<TSpriteShape> shapes = ShownShapes(aSource, aState, comparison);
  if (!comparison) {
    // Dark is the view's own background.
    if (aState.Background != TBackground::Dark)
      FillBackdrop({0, 0, float(aViewWidth), float(aViewHeight)}, aState.Background);
    DrawOneSprite(data, aState.Sprite, aSource.Entry(aState.Kind, aState.Sprite), aState,
                  {0, 0, float(aViewWidth), float(aViewHeight)}, shapes);
    return;
  }
  const vt::TRXData& other = comparison->B->Single->RXData();
  const float pane = PaneWidth(aViewWidth, comparison);
  // Each backdrop is one pixel short on either side, which leaves a two-pixel line between panes:
  // at a width of 333 the first ends at 332 and the second starts at 334.
  for (int p = 0; p < ComparePanes; ++p)
    FillBackdrop({float(p) * pane + 1, 0, pane - 2, float(aViewHeight)}, aState.Background);
  DrawOneSprite(data, aState.Sprite, aSource.Entry(aState.Kind, aState.Sprite), aState,
                {0, 0, pane, float(aViewHeight)}, shapes);
  DrawOneSprite(other, aState.Sprite, comparison->B->Entry(aState.Kind, aState.Sprite), aState,
                {pane, 0, pane, float(aViewHeight)}, shapes);
  if (aCompare->DiffWidth > 0 && aCompare->DiffHeight > 0) {
    // The differing pixels at the place of A's sprite (B's when A lacks it).
    const bool inA = aState.Sprite <= data.Count && data.Flag[size_t(aState.Sprite)] != 0;
    const vt::TRXData& placed = inA ? data : other;
    const vt::TVTPoint pivot = placed.Pivot[size_t(aState.Sprite)];
    // The difference picture has its own size but takes the pivot of the sprite it stands for, and
    // shares the anchor and zoom of the other two panes.
    const TSpriteLayout layout =
        LayoutInPane({2 * pane, 0, pane, float(aViewHeight)}, shapes,
                     {aCompare->DiffWidth, aCompare->DiffHeight, pivot.X, pivot.Y}, aState.SpriteZoom);
    FillRect(layout.Picture, EmptySlotColor);
    DrawTexture(aCompare->Diff, layout.Picture, White);
  }
}

// Keeps the order of aAtlases, as DrawAtlases pairs places and atlases by index.
std::vector<std::pair<int, int>> SizesOf(const std::vector<TAtlas>& aAtlases) {
  std::vector<std::pair<int, int>> sizes;
  for (const TAtlas& atlas : aAtlases) sizes.emplace_back(atlas.Width, atlas.Height);
  return sizes;
}

void DrawAtlases(const TSpriteSource& aSource, const TViewState& aState, int aViewWidth) {
  const vt::TRXData& data = aSource.Data(aState.Kind);
  const std::vector<TAtlas> atlases = AtlasesOf(data, aSource.Tex[aState.Kind]);
  const std::vector<TRect> places = LayoutAtlases(aViewWidth, aState.Zoom, aState.Scroll, SizesOf(atlases));
  for (size_t a = 0; a < atlases.size(); ++a) {
    const TRect& place = places[a];
    FillRect(place, CellColor);
    DrawTexture({atlases[a].ID, 0, 0, 1, 1}, place, White);
    if (!aState.Outlines) continue;
    // The outermost pixels of each sprite's rectangle, one atlas pixel wide.
    for (const int32_t i : atlases[a].Sprites) {
      // Texture coordinates are fractions of the atlas, so they scale with its place: in a place
      // 2048 wide, a u1 of 0.25 puts the sprite 512 from the left edge. Its size is in atlas
      // pixels and is multiplied by the zoom instead.
      const vt::TSpriteTexEntry entry = aSource.Entry(aState.Kind, i);
      const TRect sprite{place.Left + entry.Tex.u1 * place.Width, place.Top + entry.Tex.v1 * place.Height,
                         float(entry.PxWidth) * aState.Zoom, float(entry.PxHeight) * aState.Zoom};
      OutlineRect(sprite, aState.Zoom, OutlineColor);
    }
  }
}

}  // namespace

TRGB MarkColor(vt::TSpriteChange aChange) {
  switch (aChange) {
    case vt::scChanged: return ChangedColor;
    case vt::scAdded: return AddedColor;
    case vt::scRemoved: return RemovedColor;
  }
  // Reached only by a value that is none of the three enumerators.
  return ChangedColor;
}

float SpriteFitZoom(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth, int aViewHeight,
                    const TComparison* aCompare) {
  if (aSource == nullptr) return 1;
  // Measures one pane, not the whole view, when comparing, with the same shapes that DrawSprite
  // lays out, so the zoom suits both sprites at once.
  return FitZoom(int(PaneWidth(aViewWidth, aCompare)), aViewHeight, ShownShapes(*aSource, aState, aCompare));
}

int32_t GridCount(const TSpriteSource* aSource, const TViewState& aState, const TComparison* aCompare) {
  if (aSource == nullptr) return 0;
  const int32_t count = aSource->Data(aState.Kind).Count;
  // The larger count, so that sprites beyond the end of the shorter pack get a cell too.
  return aCompare ? std::max(count, aCompare->Count()) : count;
}

void DrawScene(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth, int aViewHeight,
               const TCompareScene* aCompare) {
  FillRect({0, 0, float(aViewWidth), float(aViewHeight)},
           aState.Background == TBackground::Light ? LightBackgroundColor : BackgroundColor);
  if (aSource == nullptr) return;
  // A scene whose Comparison is null counts as no comparison, and the sprite view then fills the
  // whole width.
  const TComparison* comparison = aCompare ? aCompare->Comparison : nullptr;
  switch (aState.Mode) {
    case TViewMode::Grid: DrawGrid(*aSource, aState, aViewWidth, aViewHeight, comparison); break;
    case TViewMode::Sprite:
      DrawSprite(*aSource, aState, aViewWidth, aViewHeight, comparison ? aCompare : nullptr);
      break;
    case TViewMode::Atlases: DrawAtlases(*aSource, aState, aViewWidth); break;
  }
  // Keeps the last atlas and colour, such as a tint, from carrying over into whatever is drawn
  // next.
  vt::TRender::BindTexture(0);
  vt::TRender::ResetColor();
}

float SceneHeight(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth, const TComparison* aCompare) {
  if (aSource == nullptr) return 0;
  const vt::TRXData& data = aSource->Data(aState.Kind);
  switch (aState.Mode) {
    case TViewMode::Grid:
      return TGridLayout(aViewWidth, aState.Zoom).ContentHeight(GridCount(aSource, aState, aCompare));
    case TViewMode::Sprite: return 0;
    case TViewMode::Atlases: {
      // The places are laid out with a scroll of 0, so their bottoms count from the top of the
      // content. The lowest one decides, whatever its position in the list; without atlases only
      // the margin remains.
      float bottom = 0;
      for (const TRect& place :
           LayoutAtlases(aViewWidth, aState.Zoom, 0, SizesOf(AtlasesOf(data, aSource->Tex[aState.Kind]))))
        bottom = std::max(bottom, place.Bottom());
      return bottom + ViewMargin;
    }
  }
  return 0;
}

}  // namespace vtview
