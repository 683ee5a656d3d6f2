#pragma once
// Draws the viewer's scene with the engine's renderer state (2-D mode,
// texturing on, GL_MODULATE): the grid, one sprite enlarged, or the atlases.
#include <cstdint>

#include "PackCompare.h"
#include "SpriteSource.h"
#include "ViewLayout.h"

namespace vtview {

enum class TViewMode { Grid, Sprite, Atlases };
// What is drawn behind the sprites, to judge transparency and soft shadows.
enum class TBackground { Dark, Light, Checker };

struct TRGB {
  float R = 0, G = 0, B = 0;
};

struct TViewState {
  TViewMode Mode = TViewMode::Grid;
  vt::TRXType Kind = vt::rxTrees;
  int32_t Sprite = 1;
  // Screen pixels per sprite pixel: of the grid and the atlases, and of the
  // sprite view, which opens at the scale that fits.
  float Zoom = 1;
  float SpriteZoom = 1;
  float Scroll = 0;
  bool Tint = false;
  TRGB TintColor{0.9f, 0.1f, 0.1f};
  TBackground Background = TBackground::Dark;
  // Each sprite's rectangle outlined in the atlas view.
  bool Outlines = true;

  // The zoom of the view on show.
  float ViewZoom() const { return Mode == TViewMode::Sprite ? SpriteZoom : Zoom; }
};

// A comparison on show, with the picture of the selected sprite's differing
// pixels as a texture (coordinates and size in pixels).
struct TCompareScene {
  const TComparison* Comparison = nullptr;
  vt::TVTTexCoords Diff;
  int DiffWidth = 0, DiffHeight = 0;
};

inline constexpr TRGB BackgroundColor{0.16f, 0.16f, 0.16f};
inline constexpr TRGB CellColor{0.24f, 0.24f, 0.24f};
inline constexpr TRGB EmptySlotColor{0.10f, 0.10f, 0.10f};
inline constexpr TRGB SelectionColor{1.0f, 0.85f, 0.2f};
inline constexpr TRGB CrossColor{1.0f, 0.0f, 1.0f};
inline constexpr TRGB OutlineColor{1.0f, 0.0f, 0.0f};
inline constexpr TRGB LightBackgroundColor{0.70f, 0.70f, 0.70f};
inline constexpr TRGB LightCellColor{0.92f, 0.92f, 0.92f};
inline constexpr TRGB CheckerDarkColor{0.40f, 0.40f, 0.40f};
inline constexpr TRGB CheckerLightColor{0.60f, 0.60f, 0.60f};
inline constexpr float CheckerSquare = 8;
// A compared sprite's mark in the grid, this thick just inside its cell.
inline constexpr TRGB ChangedColor{1.0f, 0.5f, 0.0f};
inline constexpr TRGB AddedColor{0.1f, 0.85f, 0.1f};
inline constexpr TRGB RemovedColor{0.9f, 0.1f, 0.1f};
inline constexpr float MarkThickness = 4;
// The compared sprite view: A, B and the differing pixels in three panes.
inline constexpr int ComparePanes = 3;

// The whole frame's content; the caller begins and ends the frame.
// With aCompare, the grid holds both packs' sprites with their marks and the
// sprite view shows A, B and the differing pixels side by side.
void DrawScene(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth, int aViewHeight,
               const TCompareScene* aCompare = nullptr);
// How tall the scene is, for scrolling; 0 when it never scrolls.
float SceneHeight(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth,
                  const TComparison* aCompare = nullptr);
// The largest whole scale, 1 to MaxZoom, at which the sprite view shows the
// selected sprite (both compared sprites) whole with its anchor.
float SpriteFitZoom(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth, int aViewHeight,
                    const TComparison* aCompare = nullptr);
// The sprites the grid holds: the pack's, or both compared packs'.
int32_t GridCount(const TSpriteSource* aSource, const TViewState& aState, const TComparison* aCompare);
// The colour that marks a compared sprite.
TRGB MarkColor(vt::TSpriteChange aChange);

}  // namespace vtview
