/*
 * Sets up OpenGL on a Qt window and offers small drawing helpers on top of it. StartOpenGL empties
 * the shared table gGL, gives the window its pixel format, creates a context and makes it current,
 * and then resolves the entry points through that context. The helpers call OpenGL through gGL, so
 * they need that sequence to have succeeded first. SetVSync relies on the swap control chosen
 * while loading and does nothing when there is none.
 */
#include "BrelOGLUtils.h"

#include <dlfcn.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VT_CommonUtils.h"

// Last: Xlib defines macros (Status, Bool) that break Qt headers.
#include <GL/glx.h>

// No floating-point control word is set here: on x86-64 every exception is
// already masked (docs/decisions.md, "Engine foundation").

namespace vt {

TGLEntryPoints gGL;

namespace {

// Loaded once and kept: closing it would free its static data behind the
// back of what it allocated.
void* gGLULibrary = nullptr;

void ShowError(const char* aText) { ShowEngineMessage(aText, "Error"); }

template <typename F>
void Resolve(TGLEntryPoint<F>& aEntry, QOpenGLContext& aContext) {
  aEntry.Load(reinterpret_cast<void*>(aContext.getProcAddress(aEntry.Name())));
}

// Reads the leading "major.minor": "1.4" and "2.1 Mesa" pass, "1.3" does not. A null version or
// one that starts with other text, as OpenGL ES reports it, counts as too old.
bool ReportsVersion14(const GLubyte* aVersion) {
  int major = 0;
  int minor = 0;
  if (aVersion == nullptr || std::sscanf(reinterpret_cast<const char*>(aVersion), "%d.%d", &major, &minor) != 2)
    return false;
  return major > 1 || (major == 1 && minor >= 4);
}

// Matches whole names in a space-separated list: "GLX_EXT_swap_control" must not be found inside
// "GLX_EXT_swap_control_tear". A null list holds nothing.
bool HasExtension(const char* aList, const char* aName) {
  const size_t length = std::strlen(aName);
  for (const char* p = aList; p != nullptr && (p = std::strstr(p, aName)) != nullptr; p += length)
    if ((p == aList || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
  return false;
}

// GLX names its swap control in the extension list; glXGetProcAddress
// answers for any name, so a resolved pointer alone proves nothing. EGL has
// the control in its core.
void LoadSwapControl(QOpenGLContext& aContext) {
  Resolve(gGL.glXGetCurrentDisplay, aContext);
  void* display = gGL.glXGetCurrentDisplay.Loaded() ? gGL.glXGetCurrentDisplay() : nullptr;
  if (display != nullptr) {
    Resolve(gGL.glXGetCurrentDrawable, aContext);
    TGLEntryPoint<decltype(::glXQueryExtensionsString)> queryExtensions{"glXQueryExtensionsString"};
    Resolve(queryExtensions, aContext);
    Display* x11 = static_cast<Display*>(display);
    const char* extensions = queryExtensions(x11, DefaultScreen(x11));
    // The EXT function is preferred and at most one of the two is resolved. It takes a display and
    // a drawable, which is why their getters are loaded above.
    if (HasExtension(extensions, "GLX_EXT_swap_control"))
      Resolve(gGL.glXSwapIntervalEXT, aContext);
    else if (HasExtension(extensions, "GLX_MESA_swap_control"))
      Resolve(gGL.glXSwapIntervalMESA, aContext);
  } else {
    // No GLX display is current, so the pointer found above is dropped and EGL is asked instead.
    gGL.glXGetCurrentDisplay.Load(nullptr);
    Resolve(gGL.eglGetCurrentDisplay, aContext);
    if (gGL.eglGetCurrentDisplay.Loaded() && gGL.eglGetCurrentDisplay() != nullptr)
      Resolve(gGL.eglSwapInterval, aContext);
  }
  gGL.SwapControl = gGL.glXSwapIntervalEXT.Loaded() || gGL.glXSwapIntervalMESA.Loaded() || gGL.eglSwapInterval.Loaded();
}

}  // namespace

uint64_t TGLEntryPoints::TotalCalls() const {
  uint64_t total = 0;
// VT_GL_ENTRY_POINTS applies the macro to each name in its list. The seven entries outside that
// list are written out by hand, here and in ResetCalls; a new one has to be added to both.
#define VT_GL_ADD_CALLS(aName) total += aName.Calls();
  VT_GL_ENTRY_POINTS(VT_GL_ADD_CALLS)
#undef VT_GL_ADD_CALLS
  return total + gluPerspective.Calls() + glXGetCurrentDisplay.Calls() + glXGetCurrentDrawable.Calls() +
         glXSwapIntervalEXT.Calls() + glXSwapIntervalMESA.Calls() + eglGetCurrentDisplay.Calls() +
         eglSwapInterval.Calls();
}

void TGLEntryPoints::ResetCalls() {
#define VT_GL_RESET_CALLS(aName) aName.ResetCalls();
  VT_GL_ENTRY_POINTS(VT_GL_RESET_CALLS)
#undef VT_GL_RESET_CALLS
  gluPerspective.ResetCalls();
  glXGetCurrentDisplay.ResetCalls();
  glXGetCurrentDrawable.ResetCalls();
  glXSwapIntervalEXT.ResetCalls();
  glXSwapIntervalMESA.ResetCalls();
  eglGetCurrentDisplay.ResetCalls();
  eglSwapInterval.ResetCalls();
}

// aContext must be current, since glGetString and the display getters are called here. The table
// is resolved first because glGetString is called through it.
void LoadGLEntryPoints(QOpenGLContext& aContext) {
#define VT_GL_RESOLVE(aName) Resolve(gGL.aName, aContext);
  VT_GL_ENTRY_POINTS(VT_GL_RESOLVE)
#undef VT_GL_RESOLVE
  if (gGLULibrary == nullptr) gGLULibrary = dlopen("libGLU.so.1", RTLD_NOW | RTLD_LOCAL);
  // gluPerspective lives in the GLU library and not in the driver, hence dlsym. Without the
  // library it stays unloaded and the rest still works.
  if (gGLULibrary != nullptr) gGL.gluPerspective.Load(dlsym(gGLULibrary, gGL.gluPerspective.Name()));
  gGL.Version14 = ReportsVersion14(gGL.glGetString(GL_VERSION));
  LoadSwapControl(aContext);
}

// A fresh table drops pointers, Version14 and SwapControl together; the GLU library stays open for
// the next load.
void UnloadGLEntryPoints() { gGL = TGLEntryPoints{}; }

QSurfaceFormat EnginePixelFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  // No alpha: nothing reads the frame's alpha back, and a compositor that
  // honours a window's alpha would show the desktop through cleared and
  // half-transparent pixels.
  format.setAlphaBufferSize(0);
  format.setDepthBufferSize(16);
  format.setStencilBufferSize(8);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

bool ApplyPixelFormat(QWindow* aDC, const std::optional<QSurfaceFormat>& aPixelFormat) {
  const QSurfaceFormat format = aPixelFormat.value_or(EnginePixelFormat());
  // A native window keeps the visual it was made with.
  if (aDC->handle() != nullptr) {
    // Starting again on the same window succeeds only if it is already an OpenGL window that was
    // asked for an identical format.
    if (aDC->surfaceType() == QSurface::OpenGLSurface && aDC->requestedFormat() == format) return true;
    ShowError("Unable to set the pixel format");
    return false;
  }
  aDC->setSurfaceType(QSurface::OpenGLSurface);
  aDC->setFormat(format);
  aDC->create();
  if (aDC->handle() == nullptr) {
    ShowError("Unable to find a suitable pixel format");
    return false;
  }
  return true;
}

// Failures leave different states behind. A null window or a refused format leaves aRC as it was,
// a failed create empties it, and a failed makeCurrent keeps the new context although it is not
// current.
void CreateGLContext(QWindow* aHandle, const std::optional<QSurfaceFormat>& aPixelFormat, QWindow*& aDC,
                     std::unique_ptr<QOpenGLContext>& aRC) {
  aDC = aHandle;
  if (aDC == nullptr) {
    ShowError("Unable to get a device context");
    return;
  }
  if (!ApplyPixelFormat(aDC, aPixelFormat)) return;
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(aDC->requestedFormat());
  if (!context->create()) {
    aRC.reset();
    ShowError("Unable to create an OpenGL rendering context");
    return;
  }
  aRC = std::move(context);
  if (!aRC->makeCurrent(aDC)) ShowError("Unable to activate OpenGL rendering context");
}

void StartOpenGL(QWindow* aHandle, QWindow*& aDC, std::unique_ptr<QOpenGLContext>& aRC) {
  // Done before anything can fail, so that pointers from an earlier context do not outlive a
  // failed start.
  UnloadGLEntryPoints();
  CreateGLContext(aHandle, std::nullopt, aDC, aRC);
  // Without a current context nothing can be resolved; every entry point
  // then stays "not loaded".
  if (aRC != nullptr && QOpenGLContext::currentContext() == aRC.get()) LoadGLEntryPoints(*aRC);
}

QFont BitmapFont(int32_t aSize, uint16_t aWeight) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace, QFont::NoAntialias);
  font.setFixedPitch(true);
  // The sign is dropped, so -16 and 16 both mean 16 pixels. The 64-bit type matters for the lowest
  // int32_t, whose absolute value does not fit in 32 bits. 0 keeps the font's default size.
  const int64_t height = std::abs(static_cast<int64_t>(aSize));
  if (height > 0) font.setPixelSize(static_cast<int>(std::min<int64_t>(height, 1024)));
  // Weights share their scale with OpenType; 0 means "the usual one".
  font.setWeight(aWeight == 0 ? QFont::Normal : static_cast<QFont::Weight>(std::min<uint16_t>(aWeight, 1000)));
  return font;
}

// Compiles one display list for each code from 0 to 127, numbered BitmapFontListBase + code, so a
// text can be drawn by using its characters as offsets. Needs a current context with loaded entry
// points.
void CreateBitmapFont(int32_t aSize, uint16_t aWeight) {
  const QFont font = BitmapFont(aSize, aWeight);
  const QFontMetrics metrics(font);
  const int height = metrics.height();
  for (int c = 0; c < 128; ++c) {
    const QChar character(c);
    const int width = std::max(0, metrics.horizontalAdvance(character));
    // glBitmap rows run from the bottom, each padded to 4 bytes (the default
    // unpack alignment), leftmost pixel in the highest bit.
    const int rowBytes = ((width + 7) / 8 + 3) / 4 * 4;
    std::vector<GLubyte> bits(static_cast<size_t>(rowBytes) * height);
    // A character without width has no pixels to draw, but still gets its list, so the numbering
    // has no gaps.
    if (width > 0) {
      QImage glyph(width, height, QImage::Format_Grayscale8);
      glyph.fill(0);
      QPainter painter(&glyph);
      painter.setFont(font);
      painter.setPen(Qt::white);
      painter.drawText(0, metrics.ascent(), QString(character));
      painter.end();
      for (int y = 0; y < height; ++y) {
        // QImage rows run from the top, so the last one is read first.
        const uchar* line = glyph.constScanLine(height - 1 - y);
        // Grey values from 128 up become set bits: x = 10 lands in byte 1 as 0x80 >> 2 = 0x20.
        for (int x = 0; x < width; ++x)
          if (line[x] >= 128) bits[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
      }
    }
    gGL.glNewList(BitmapFontListBase + c, GL_COMPILE);
    // The origin lies descent rows above the bitmap's bottom, which puts the baseline at the
    // raster position; the raster position then moves right by width for the next character.
    gGL.glBitmap(width, height, 0, static_cast<GLfloat>(metrics.descent()), static_cast<GLfloat>(width), 0,
                 bits.data());
    gGL.glEndList();
  }
}

// Goes round the outline from the top left, so the four vertices form a quad without crossing
// edges. The caller opens and closes the primitive.
void DrawRectVertices(float aLeft, float aTop, float aRight, float aBottom) {
  gGL.glVertex2f(aLeft, aTop);
  gGL.glVertex2f(aRight, aTop);
  gGL.glVertex2f(aRight, aBottom);
  gGL.glVertex2f(aLeft, aBottom);
}

void SetVSync(bool aVSync) {
  if (!gGL.SwapControl) return;
  const int interval = aVSync ? 1 : 0;
  // Tests in the order in which LoadSwapControl prefers them; SwapControl being set means that one
  // of the three is loaded, so the last branch needs no test.
  if (gGL.glXSwapIntervalEXT.Loaded())
    gGL.glXSwapIntervalEXT(gGL.glXGetCurrentDisplay(), gGL.glXGetCurrentDrawable(), interval);
  else if (gGL.glXSwapIntervalMESA.Loaded())
    gGL.glXSwapIntervalMESA(static_cast<unsigned>(interval));
  else
    gGL.eglSwapInterval(gGL.eglGetCurrentDisplay(), interval);
}

}  // namespace vt
