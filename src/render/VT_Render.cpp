/*
 * Draws through the gGL table with fixed-function OpenGL and turns the drawing area into JPEG
 * screenshots. A renderer with a control creates the context first, then sets the state later
 * drawing relies on and installs the process-wide texture sink; a blind one leaves its drawing
 * methods at once. The texture operations are static and share LastBoundTexture, so binds must go
 * through BindTexture for the cache to agree with the driver. A frame runs from BeginFrame through
 * the drawing to EndFrame, which swaps the buffers.
 */
#include "VT_Render.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "BrelOGLUtils.h"
#include "BrelUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_Log.h"
#include "VT_RenderControl.h"
#include "VT_ResSprites.h"

namespace vt {

uint32_t LastBoundTexture = 0;

namespace {

// Without a current context the driver gives no text; that reads as empty.
std::string DriverString(GLenum aName) {
  const GLubyte* text = gGL.glGetString(aName);
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// The driver's text is ASCII; other bytes are taken as Latin-1.
std::u16string Widened(const std::string& aText) {
  std::u16string wide;
  // The unsigned loop variable matters: byte 0xE9 becomes U+00E9, while a signed char would be
  // sign-extended to 0xFFE9.
  for (const unsigned char c : aText) wide.push_back(c);
  return wide;
}

// Chooses only how the driver stores the texels; UpdateTexture hands them over as four RGBA bytes
// whatever the mode.
GLint InternalFormat(TTexFormat aMode) {
  switch (aMode) {
    case tf_RGB5A1: return GL_RGB5_A1;
    case tf_RGBA8: return GL_RGBA;
    case tf_Alpha8: return GL_ALPHA;
  }
  return GL_RGBA;
}

// Pub must stay the first member: OnJpegError casts libjpeg's pointer to it back to the whole
// structure.
struct TJpegErrorManager {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's own handler, which would end the process. The text is formatted before the
// jump, while aInfo still describes the error.
[[noreturn]] void OnJpegError(j_common_ptr aInfo) {
  auto* errors = reinterpret_cast<TJpegErrorManager*>(aInfo->err);
  (*aInfo->err->format_message)(aInfo, errors->Message);
  std::longjmp(errors->Jump, 1);
}

// Encodes aHeight rows of aWidth RGBX texels, top row first, into aFile.
// libjpeg leaves through longjmp on an error, so nothing in this frame may
// need a destructor; false then, with libjpeg's text in aErrors.Message.
bool EncodeJpeg(std::FILE* aFile, const uint32_t* aTexels, uint32_t aWidth, uint32_t aHeight,
                TJpegErrorManager& aErrors) {
  jpeg_compress_struct info;
  info.err = jpeg_std_error(&aErrors.Pub);
  // Set after jpeg_std_error, which fills in all the handlers and would overwrite it.
  aErrors.Pub.error_exit = OnJpegError;
  if (setjmp(aErrors.Jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, aFile);
  info.image_width = aWidth;
  info.image_height = aHeight;
  info.input_components = 4;
  // The fourth byte of each texel is skipped, so the alpha that ReadScreen sets never reaches the
  // picture.
  info.in_color_space = JCS_EXT_RGBX;
  // Needs in_color_space already set, and resets the other parameters, so quality, progression and
  // transform follow it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_simple_progression(&info);
  info.dct_method = JDCT_ISLOW;  // the most accurate transform
  jpeg_start_compress(&info, TRUE);
  // Each jpeg_write_scanlines call moves next_scanline on, which both ends the loop and picks the
  // next row.
  while (info.next_scanline < aHeight) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(aTexels + size_t{info.next_scanline} * aWidth));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// The sprite atlases' way to the renderer's texture operations.
class TRenderTextureSink final : public TVTTextureSink {
public:
  uint32_t GenTexture(uint16_t aWidth, uint16_t aHeight, const void* aData, TTexFormat aFormat) override {
    return TRender::GenTexture(aWidth, aHeight, aData, aFormat);
  }
  void DeleteTexture(uint32_t aTexture) override { TRender::DeleteTexture(aTexture); }
  void FakeRender(uint32_t aTexture) override { TRender::FakeRender(aTexture); }
};

TRenderTextureSink gRenderTextureSink;
// Renderers with a render control, alive: the sink stays while one is. As
// the sink it counts for, the count belongs to the process, not to a renderer.
int gSinkRenderers = 0;

}  // namespace

TRender::TRender(TVTRenderControl* aRenderControl, int32_t ScreenX, int32_t ScreenY, bool aVSync)
    : fRenderControl(aRenderControl), fBlind(aRenderControl == nullptr) {
  if (fBlind) return;
  fRenderControl->CreateRenderContext();
  // A new context has texture 0 bound, whatever an earlier one had.
  LastBoundTexture = 0;
  // The limit is asked of the driver, so the context must exist by now.
  TVTResSprites::SetMaxAtlasSize(GetMaxTexSize());

  gGL.glClearColor(0, 0, 0, 0);
  gGL.glClearStencil(0);
  gGL.glDepthFunc(GL_LEQUAL);
  gGL.glShadeModel(GL_SMOOTH);
  gGL.glPolygonMode(GL_FRONT, GL_FILL);
  gGL.glEnable(GL_NORMALIZE);
  gGL.glEnable(GL_BLEND);
  gGL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gGL.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  gGL.glEnable(GL_COLOR_MATERIAL);
  gGL.glEnable(GL_TEXTURE_2D);
  gGL.glDisable(GL_LIGHTING);

  const std::string vendor = DriverString(GL_VENDOR);
  fOpenGL_Vendor = Widened(vendor);
  LogUntimed("OpenGL Vendor: " + vendor);
  const std::string renderer = DriverString(GL_RENDERER);
  fOpenGL_Renderer = Widened(renderer);
  LogUntimed("OpenGL Renderer: " + renderer);
  const std::string version = DriverString(GL_VERSION);
  fOpenGL_Version = Widened(version);
  LogUntimed("OpenGL Version: " + version);

  SetVSync(aVSync);
  Resize(ScreenX, ScreenY);
  // Only the first renderer with a control installs the sink; later ones just raise the count.
  if (gSinkRenderers++ == 0) SetTextureSink(&gRenderTextureSink);
}

TRender::~TRender() {
  if (fBlind) return;
  // The last renderer takes the sink away before its context goes, but leaves alone a sink that
  // someone else has set since.
  if (--gSinkRenderers == 0 && TextureSink() == &gRenderTextureSink) SetTextureSink(nullptr);
  fRenderControl->DestroyRenderContext();
}

void TRender::Resize(int32_t aWidth, int32_t aHeight) {
  if (fBlind) return;
  // The minimum of 1 also keeps the aspect ratio in SetRenderMode from dividing by zero.
  fScreenX = static_cast<uint16_t>(std::max(aWidth, 1));
  fScreenY = static_cast<uint16_t>(std::max(aHeight, 1));
  gGL.glViewport(0, 0, fScreenX, fScreenY);
}

void TRender::SetRenderMode(TRenderMode aRenderMode) {
  if (fBlind) return;
  gGL.glMatrixMode(GL_PROJECTION);
  gGL.glLoadIdentity();
  switch (aRenderMode) {
    // Top 0 and bottom fScreenY put the origin at the top left with y downwards, one unit to a
    // pixel.
    case rm2D: gGL.glOrtho(0, fScreenX, fScreenY, 0, -100, 100); break;
    case rm3D:
      // The negative aspect mirrors the picture left to right, as the game's
      // 3-D views expect.
      gGL.gluPerspective(80, -static_cast<double>(fScreenX) / fScreenY, 0.1, 5000);
      break;
  }
  // Modelview stays selected, so a later glLoadIdentity, as in RenderBrightness, does not wipe the
  // projection.
  gGL.glMatrixMode(GL_MODELVIEW);
  gGL.glLoadIdentity();
}

void TRender::BeginFrame() {
  if (fBlind) return;
  gGL.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SetRenderMode(rm2D);
}

void TRender::EndFrame() {
  if (fBlind) return;
  gGL.glFinish();
  fRenderControl->SwapBuffers();
}

// Covers the screen with one quad in pixel coordinates, so the 2-D projection must be in force.
void TRender::RenderBrightness(uint8_t aValue) {
  if (fBlind || aValue == 0) return;
  BindTexture(0);
  gGL.glLoadIdentity();
  // The result is source times destination plus destination: aValue 10 gives v = 0.5, and a
  // channel of 100 becomes 150. Colours are clamped to 1, so values above 20 do no more than
  // double a pixel.
  gGL.glBlendFunc(GL_DST_COLOR, GL_ONE);
  const float v = aValue / 20.0f;
  gGL.glColor4f(v, v, v, v);
  gGL.glBegin(GL_QUADS);
  DrawRectVertices(0, 0, fScreenX, fScreenY);
  gGL.glEnd();
  // Back to the blending set in the constructor, which other drawing expects.
  gGL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void TRender::DoPrintScreen(const std::filesystem::path& aFileName) {
  if (fBlind) return;
  const std::vector<uint32_t> texels = ReadScreen();
  WriteFileAtomically(aFileName, [&](std::FILE* aFile) {
    // EncodeJpeg reports failure by its result, and the exception is raised only after it returns,
    // so none passes through libjpeg's C frames.
    TJpegErrorManager errors;
    if (!EncodeJpeg(aFile, texels.data(), fScreenX, fScreenY, errors))
      throw EVTFileError(std::string("Cannot write the JPEG picture: ") + errors.Message, aFileName);
  });
}

std::vector<uint32_t> TRender::ReadScreen() const {
  if (fBlind) return {};
  const uint32_t width = fScreenX;
  const uint32_t height = fScreenY;
  std::vector<uint32_t> texels(size_t{width} * height);
  // Rows of four-byte texels always fit OpenGL's default row alignment of 4, so the buffer needs
  // no padding.
  gGL.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // OpenGL gives the bottom row first; the drawing area has no alpha of its own.
  for (uint32_t i = 0; i < height / 2; ++i) {
    // With 5 rows, 0 swaps with 4 and 1 with 3; the middle row stays.
    uint32_t* top = texels.data() + size_t{i} * width;
    std::swap_ranges(top, top + width, texels.data() + size_t{height - 1 - i} * width);
  }
  for (uint32_t& texel : texels) texel |= 0xFF000000u;
  return texels;
}

bool TRender::IsOldGLVersion() const { return !fBlind && !gGL.Version14; }

int32_t TRender::GetMaxTexSize() {
  // Stays 0 when the entry point is not loaded or there is no current context.
  GLint size = 0;
  gGL.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

// Leaves the new texture bound, with no image yet; UpdateTexture supplies that.
uint32_t TRender::GenerateTextureCommon() {
  if (!gGL.glGenTextures.Loaded()) return 0;
  GLuint texture = 0;
  gGL.glGenTextures(1, &texture);
  BindTexture(texture);
  // Texels are multiplied by the current colour, which is how DrawTextureRect tints.
  gGL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Only level 0 is ever uploaded, so the driver must not look for smaller ones.
  gGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  gGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  gGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  return texture;
}

uint32_t TRender::GenTexture(uint16_t DestX, uint16_t DestY, const void* Data, TTexFormat Mode) {
  const uint32_t texture = GenerateTextureCommon();
  UpdateTexture(texture, DestX, DestY, Mode, Data);
  return texture;
}

void TRender::UpdateTexture(uint32_t aTexture, uint16_t DestX, uint16_t DestY, TTexFormat Mode, const void* Data) {
  // Comes before the size check, so without OpenGL no size is refused.
  if (!gGL.glTexImage2D.Loaded()) return;
  VT_ASSERT(DestX > 0 && DestY > 0 && DestX == NextPowerOfTwo(DestX) && DestY == NextPowerOfTwo(DestY),
            "Game designed to handle only POT textures");
  BindTexture(aTexture);
  gGL.glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat(Mode), DestX, DestY, 0, GL_RGBA, GL_UNSIGNED_BYTE, Data);
  BindTexture(0);
}

void TRender::BindTexture(uint32_t aTexId) {
  if (aTexId == LastBoundTexture) return;
  gGL.glBindTexture(GL_TEXTURE_2D, aTexId);
  LastBoundTexture = aTexId;
}

void TRender::FillRects(std::span<const TFlatRect> aRects, TFlatColor aColor) {
  // Binding is not allowed between glBegin and glEnd, so it comes first, and one pair then serves
  // all the rectangles.
  BindTexture(0);
  gGL.glColor4f(aColor.R, aColor.G, aColor.B, 1);
  gGL.glBegin(GL_QUADS);
  for (const TFlatRect& r : aRects) DrawRectVertices(r.Left, r.Top, r.Right, r.Bottom);
  gGL.glEnd();
}

void TRender::DrawTextureRect(const TVTTexCoords& aCoords, const TFlatRect& aRect, TFlatColor aColor) {
  BindTexture(aCoords.ID);
  gGL.glColor4f(aColor.R, aColor.G, aColor.B, 1);
  gGL.glBegin(GL_QUADS);
  gGL.glTexCoord2f(aCoords.u1, aCoords.v1);
  gGL.glVertex2f(aRect.Left, aRect.Top);
  gGL.glTexCoord2f(aCoords.u2, aCoords.v1);
  gGL.glVertex2f(aRect.Right, aRect.Top);
  gGL.glTexCoord2f(aCoords.u2, aCoords.v2);
  gGL.glVertex2f(aRect.Right, aRect.Bottom);
  gGL.glTexCoord2f(aCoords.u1, aCoords.v2);
  gGL.glVertex2f(aRect.Left, aRect.Bottom);
  gGL.glEnd();
}

void TRender::ResetColor() { gGL.glColor4f(1, 1, 1, 1); }

void TRender::DeleteTexture(uint32_t aTex) {
  gGL.glDeleteTextures(1, &aTex);
  // OpenGL binds 0 in place of a deleted bound texture, and the next
  // glGenTextures may hand the name out again: the cache must follow.
  if (aTex == LastBoundTexture) LastBoundTexture = 0;
}

// The three corners coincide and the colour is transparent black, so no pixel changes. That colour
// stays current, so the next drawing must set its own.
void TRender::FakeRender(uint32_t aID) {
  gGL.glColor4ub(0, 0, 0, 0);
  BindTexture(aID);
  gGL.glBegin(GL_TRIANGLES);
  gGL.glVertex2f(0, 0);
  gGL.glVertex2f(0, 0);
  gGL.glVertex2f(0, 0);
  gGL.glEnd();
}

}  // namespace vt
