#pragma once
// Draws the viewer's scene with the engine's renderer state (2-D mode,
// texturing on, GL_MODULATE): the grid, one sprite enlarged, or the atlases.
#include <cstdint>

#include "SpriteSource.h"
#include "ViewLayout.h"

namespace vtview {

enum class TViewMode { Grid, Sprite, Atlases };

struct TRGB {
  float R = 0, G = 0, B = 0;
};

struct TViewState {
  TViewMode Mode = TViewMode::Grid;
  vt::TRXType Kind = vt::rxTrees;
  int32_t Sprite = 1;
  float Zoom = 1;
  float Scroll = 0;
  bool Tint = false;
  TRGB TintColor{0.9f, 0.1f, 0.1f};
};

inline constexpr TRGB BackgroundColor{0.16f, 0.16f, 0.16f};
inline constexpr TRGB CellColor{0.24f, 0.24f, 0.24f};
inline constexpr TRGB EmptySlotColor{0.10f, 0.10f, 0.10f};
inline constexpr TRGB SelectionColor{1.0f, 0.85f, 0.2f};
inline constexpr TRGB CrossColor{1.0f, 0.0f, 1.0f};
inline constexpr TRGB OutlineColor{1.0f, 0.0f, 0.0f};

// The whole frame's content; the caller begins and ends the frame.
void DrawScene(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth, int aViewHeight);
// How tall the scene is, for scrolling; 0 when it never scrolls.
float SceneHeight(const TSpriteSource* aSource, const TViewState& aState, int aViewWidth);

}  // namespace vtview
