#include "SpriteDrawing.h"

#include <GL/gl.h>

#include <algorithm>

#include "VT_Render.h"

namespace vtview {

namespace {

void FillRect(const TRect& aRect, TRGB aColor) {
  vt::TRender::BindTexture(0);
  glColor4f(aColor.R, aColor.G, aColor.B, 1);
  glBegin(GL_QUADS);
  glVertex2f(aRect.Left, aRect.Top);
  glVertex2f(aRect.Right(), aRect.Top);
  glVertex2f(aRect.Right(), aRect.Bottom());
  glVertex2f(aRect.Left, aRect.Bottom());
  glEnd();
}

// A frame aThickness wide just inside aRect.
void OutlineRect(const TRect& aRect, float aThickness, TRGB aColor) {
  const float t = std::min({aThickness, aRect.Width, aRect.Height});
  FillRect({aRect.Left, aRect.Top, aRect.Width, t}, aColor);
  FillRect({aRect.Left, aRect.Bottom() - t, aRect.Width, t}, aColor);
  FillRect({aRect.Left, aRect.Top, t, aRect.Height}, aColor);
  FillRect({aRect.Right() - t, aRect.Top, t, aRect.Height}, aColor);
}

void DrawTexture(const vt::TVTTexCoords& aCoords, const TRect& aRect, TRGB aColor) {
  if (aCoords.ID == 0) return;
  vt::TRender::BindTexture(aCoords.ID);
  glColor4f(aColor.R, aColor.G, aColor.B, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(aCoords.u1, aCoords.v1);
  glVertex2f(aRect.Left, aRect.Top);
  glTexCoord2f(aCoords.u2, aCoords.v1);
  glVertex2f(aRect.Right(), aRect.Top);
  glTexCoord2f(aCoords.u2, aCoords.v2);
  glVertex2f(aRect.Right(), aRect.Bottom());
  glTexCoord2f(aCoords.u1, aCoords.v2);
  glVertex2f(aRect.Left, aRect.Bottom());
  glEnd();
}

constexpr TRGB White{1, 1, 1};

void DrawGrid(const TSpriteSource& aSource, const TViewState& aState, int aViewWidth, int aViewHeight) {
  const vt::TRXData& data = aSource.Data(aState.Kind);
  const TGridLayout grid(aViewWidth, aState.Zoom, aState.Scroll);
  const int32_t last = grid.LastVisible(aViewHeight, data.Count);
  for (int32_t i = grid.FirstVisible(); i <= last; ++i) {
    const TRect cell = grid.Cell(i);
    const TRect inner{cell.Left + 1, cell.Top + 1, cell.Width - 2, cell.Height - 2};
    if (data.Flag[size_t(i)] == 0) {
      FillRect(inner, EmptySlotColor);
      continue;
    }
    FillRect(inner, CellColor);
    const vt::TSpriteTexEntry entry = aSource.Entry(aState.Kind, i);
    DrawTexture(entry.Tex, grid.Picture(i, data.Size[size_t(i)].X, data.Size[size_t(i)].Y), White);
  }
  if (aState.Sprite >= 1 && aState.Sprite <= data.Count) OutlineRect(grid.Cell(aState.Sprite), 2, SelectionColor);
}

void DrawSprite(const TSpriteSource& aSource, const TViewState& aState, int aViewWidth, int aViewHeight) {
  const vt::TRXData& data = aSource.Data(aState.Kind);
  if (aState.Sprite < 1 || aState.Sprite > data.Count) return;
  const auto i = size_t(aState.Sprite);
  const TSpriteLayout layout = LayoutSprite(aViewWidth, aViewHeight, data.Size[i].X, data.Size[i].Y,
                                            data.Pivot[i].X, data.Pivot[i].Y, aState.Zoom);
  if (data.Flag[i] == 0) {
    FillRect(layout.Picture, EmptySlotColor);
  } else {
    const vt::TSpriteTexEntry entry = aSource.Entry(aState.Kind, aState.Sprite);
    DrawTexture(entry.Tex, layout.Picture, White);
    // The mask atlas is white with the mask as alpha: modulated, it lays the
    // colour over the team-colour area only.
    if (aState.Tint && data.HasMask[i]) DrawTexture(entry.Alt, layout.Picture, aState.TintColor);
  }
  const float half = CrossThickness / 2;
  FillRect({layout.AnchorX - CrossArm, layout.AnchorY - half, 2 * CrossArm, CrossThickness}, CrossColor);
  FillRect({layout.AnchorX - half, layout.AnchorY - CrossArm, CrossThickness, 2 * CrossArm}, CrossColor);
}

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
    // The outermost pixels of each sprite's rectangle, one atlas pixel wide.
    for (const int32_t i : atlases[a].Sprites) {
      const vt::TSpriteTexEntry entry = aSource.Entry(aState.Kind, i);
      const TRect sprite{place.Left + entry.Tex.u1 * place.Width, place.Top + entry.Tex.v1 * place.Height,
                         float(entry.PxWidth) * aState.Zoom, float(entry.PxHeight) * aState.Zoom};
      OutlineRect(sprite, aState.Zoom, OutlineColor);
    }
  }
}

}  // namespace

void DrawScene(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth, int aViewHeight) {
  FillRect({0, 0, float(aViewWidth), float(aViewHeight)}, BackgroundColor);
  if (aSource == nullptr) return;
  switch (aState.Mode) {
    case TViewMode::Grid: DrawGrid(*aSource, aState, aViewWidth, aViewHeight); break;
    case TViewMode::Sprite: DrawSprite(*aSource, aState, aViewWidth, aViewHeight); break;
    case TViewMode::Atlases: DrawAtlases(*aSource, aState, aViewWidth); break;
  }
  vt::TRender::BindTexture(0);
  glColor4f(1, 1, 1, 1);
}

float SceneHeight(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth) {
  if (aSource == nullptr) return 0;
  const vt::TRXData& data = aSource->Data(aState.Kind);
  switch (aState.Mode) {
    case TViewMode::Grid: return TGridLayout(aViewWidth, aState.Zoom).ContentHeight(data.Count);
    case TViewMode::Sprite: return 0;
    case TViewMode::Atlases: {
      float bottom = 0;
      for (const TRect& place : LayoutAtlases(aViewWidth, aState.Zoom, 0, SizesOf(AtlasesOf(data, aSource->Tex[aState.Kind]))))
        bottom = std::max(bottom, place.Bottom());
      return bottom + ViewMargin;
    }
  }
  return 0;
}

}  // namespace vtview
