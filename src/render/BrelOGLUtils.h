#pragma once
// The window-system side of the engine's OpenGL: the pixel format, the
// context on a window, the entry points loaded by name, the bitmap font,
// rectangle vertices and vertical sync. Failures are shown through the
// engine's message handler, captioned "Error"; nothing here raises.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <memory>
#include <optional>

class QFont;
class QOpenGLContext;
class QSurfaceFormat;
class QWindow;

namespace vt {

// One entry point resolved by name. Calling one that is not loaded does
// nothing and gives a zero value, as OpenGL does without a current context.
// Every call is counted, loaded or not.
template <typename F>
class TGLEntryPoint;

template <typename R, typename... A>
class TGLEntryPoint<R(A...)> {
public:
  using Pointer = R (*)(A...);

  explicit constexpr TGLEntryPoint(const char* aName) : fName(aName) {}

  R operator()(A... aArgs) {
    ++fCalls;
    if (fPointer == nullptr) return R();
    return fPointer(aArgs...);
  }

  bool Loaded() const { return fPointer != nullptr; }
  const char* Name() const { return fName; }
  uint64_t Calls() const { return fCalls; }
  void Load(void* aAddress) { fPointer = reinterpret_cast<Pointer>(aAddress); }
  void ResetCalls() { fCalls = 0; }

private:
  const char* fName;
  Pointer fPointer = nullptr;
  uint64_t fCalls = 0;
};

// The OpenGL 1.x entry points the engine calls, resolved through the context.
// clang-format off
#define VT_GL_ENTRY_POINTS(X)                                                                              \
  X(glBegin) X(glBindTexture) X(glBitmap) X(glBlendFunc) X(glClear) X(glClearColor) X(glClearStencil)      \
  X(glColor4f) X(glColor4ub) X(glDeleteTextures) X(glDepthFunc) X(glDisable) X(glEnable) X(glEnd)          \
  X(glEndList) X(glFinish) X(glGenTextures) X(glGetIntegerv) X(glGetString) X(glHint) X(glLoadIdentity)    \
  X(glMatrixMode) X(glNewList) X(glOrtho) X(glPolygonMode) X(glReadPixels) X(glShadeModel) X(glTexCoord2f) \
  X(glTexEnvi) X(glTexImage2D) X(glTexParameteri) X(glVertex2f) X(glViewport)
// clang-format on

// The loading layer's table. The swap-interval entry points take the window
// system's handles as plain pointers and numbers, so that no X11 or EGL
// header leaks into the engine.
struct TGLEntryPoints {
#define VT_GL_DECLARE_ENTRY_POINT(aName) TGLEntryPoint<decltype(::aName)> aName{#aName};
  VT_GL_ENTRY_POINTS(VT_GL_DECLARE_ENTRY_POINT)
#undef VT_GL_DECLARE_ENTRY_POINT
  TGLEntryPoint<decltype(::gluPerspective)> gluPerspective{"gluPerspective"};
  TGLEntryPoint<void*()> glXGetCurrentDisplay{"glXGetCurrentDisplay"};
  TGLEntryPoint<unsigned long()> glXGetCurrentDrawable{"glXGetCurrentDrawable"};
  TGLEntryPoint<void(void*, unsigned long, int)> glXSwapIntervalEXT{"glXSwapIntervalEXT"};
  TGLEntryPoint<int(unsigned)> glXSwapIntervalMESA{"glXSwapIntervalMESA"};
  TGLEntryPoint<void*()> eglGetCurrentDisplay{"eglGetCurrentDisplay"};
  TGLEntryPoint<unsigned(void*, int32_t)> eglSwapInterval{"eglSwapInterval"};

  // The driver reports OpenGL 1.4 or later.
  bool Version14 = false;
  // One of the swap-interval entry points above may be used.
  bool SwapControl = false;

  // Sum of the calls of every entry point, loaded or not.
  uint64_t TotalCalls() const;
  void ResetCalls();
};

extern TGLEntryPoints gGL;

// Fills gGL from aContext, which must be current; the GLU entry points come
// from the GLU library, loaded by name.
void LoadGLEntryPoints(QOpenGLContext& aContext);
// Empties gGL; the GLU library stays loaded for the process.
void UnloadGLEntryPoints();

// RGB of 8 bits each without alpha, depth 16, stencil 8, double buffered.
QSurfaceFormat EnginePixelFormat();

// Gives the window aDC an OpenGL surface of aPixelFormat, or of the closest
// match to EnginePixelFormat when none is given.
bool ApplyPixelFormat(QWindow* aDC, const std::optional<QSurfaceFormat>& aPixelFormat);
// aDC := aHandle, then a context on it, made current. aRC stays empty unless
// the context was created.
void CreateGLContext(QWindow* aHandle, const std::optional<QSurfaceFormat>& aPixelFormat, QWindow*& aDC,
                     std::unique_ptr<QOpenGLContext>& aRC);
// The whole start: unload, create the context, load the entry points. The
// steps run in this order even when the context could not be made.
void StartOpenGL(QWindow* aHandle, QWindow*& aDC, std::unique_ptr<QOpenGLContext>& aRC);

// The face of the bitmap font: a bold monospaced face of aSize pixels
// (16 and -16 alike).
QFont BitmapFont(int32_t aSize, uint16_t aWeight);
// Characters 0 to 127 of BitmapFont into the display lists 20000 + c of the
// current context.
void CreateBitmapFont(int32_t aSize, uint16_t aWeight);
inline constexpr GLuint BitmapFontListBase = 20000;

// Four glVertex2f, clockwise from the top left; the caller wraps them in
// glBegin and glEnd.
void DrawRectVertices(float aLeft, float aTop, float aRight, float aBottom);
// Swap interval 1 or 0 where the driver has a control for it; else nothing.
void SetVSync(bool aVSync);

}  // namespace vt
