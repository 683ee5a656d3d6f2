#pragma once
// The engine's OpenGL renderer: the fixed-function state, the screen size and
// projections, frames, textures, brightness and screenshots. Without a render
// control it runs blind and makes no OpenGL call. Every operation runs on the
// thread whose context is current.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "VT_ResSpritesAtlas.h"
#include "VT_TextureSink.h"

namespace vt {

class TVTRenderControl;

enum TRenderMode : uint8_t { rm2D, rm3D };

// The texture last bound by TRender::BindTexture, shared by all renderers: a
// global, not a member, since the binding it mirrors belongs to the one GL
// context, which every renderer draws into.
extern uint32_t LastBoundTexture;

class TRender {
public:
  // Starts OpenGL on aRenderControl, which must outlive the renderer; none
  // makes a blind renderer. While a renderer with a control lives, it is
  // the texture sink of the sprite atlases.
  TRender(TVTRenderControl* aRenderControl, int32_t ScreenX, int32_t ScreenY, bool aVSync);
  ~TRender();
  TRender(const TRender&) = delete;
  TRender& operator=(const TRender&) = delete;

  // Sizes below 1 become 1; only the viewport changes, not the projection.
  void Resize(int32_t aWidth, int32_t aHeight);
  void SetRenderMode(TRenderMode aRenderMode);
  void BeginFrame();
  void EndFrame();
  // Adds aValue / 20 of every pixel to it: 10 brightens by half.
  void RenderBrightness(uint8_t aValue);
  // The drawing area as a progressive JPEG of quality 90, written atomically.
  // Raises EVTFileError when the file cannot be written.
  void DoPrintScreen(const std::filesystem::path& aFileName);
  // The drawing area's pixels as they are, ScreenX() by ScreenY(), rows from
  // the top: red in bits 0-7 .. blue in 16-23, alpha 255. Empty when blind.
  std::vector<uint32_t> ReadScreen() const;
  bool IsOldGLVersion() const;

  const std::u16string& RendererVersion() const { return fOpenGL_Version; }
  uint16_t ScreenX() const { return fScreenX; }
  uint16_t ScreenY() const { return fScreenY; }
  bool Blind() const { return fBlind; }

  // Texture operations. They need the entry points loaded by a renderer with
  // a render control; without them GenerateTextureCommon and GenTexture give
  // 0 and UpdateTexture does nothing.
  static int32_t GetMaxTexSize();
  static uint32_t GenerateTextureCommon();
  static uint32_t GenTexture(uint16_t DestX, uint16_t DestY, const void* Data, TTexFormat Mode);
  // Sizes must be powers of two, else EVTAssertionFailed. Leaves texture 0 bound.
  static void UpdateTexture(uint32_t aTexture, uint16_t DestX, uint16_t DestY, TTexFormat Mode, const void* Data);
  static void BindTexture(uint32_t aTexId);
  static void DeleteTexture(uint32_t aTex);
  // Draws one invisible triangle with aID, so that the driver prepares it now.
  static void FakeRender(uint32_t aID);

  // Flat drawing in screen pixels for the tools beside the game (the sprite
  // viewer), through the same entry points: rectangles of one colour with no
  // texture, many at once, and a texture's part over a rectangle tinted
  // with aColor. Each leaves the colour it drew with.
  struct TFlatRect {
    float Left, Top, Right, Bottom;
  };
  struct TFlatColor {
    float R, G, B;
  };
  static void FillRects(std::span<const TFlatRect> aRects, TFlatColor aColor);
  static void DrawTextureRect(const TVTTexCoords& aCoords, const TFlatRect& aRect, TFlatColor aColor);
  // White: textures show their own colours again.
  static void ResetColor();

private:
  TVTRenderControl* fRenderControl;
  std::u16string fOpenGL_Vendor;
  std::u16string fOpenGL_Renderer;
  std::u16string fOpenGL_Version;
  uint16_t fScreenX = 0;
  uint16_t fScreenY = 0;
  bool fBlind;
};

}  // namespace vt
