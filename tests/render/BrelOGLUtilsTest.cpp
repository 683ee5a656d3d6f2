#include "BrelOGLUtils.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>
#include <functional>

#include "RenderTestSupport.h"

namespace vt {
namespace {

using fixtures::CapturedMessages;
using fixtures::RendererTest;

// Each failure of the context's creation is shown once, captioned "Error",
// and nothing is raised.
TEST(CreateGLContext, ShowsEachFailureOnceAndRaisesNothing) {
  // Mesa falls back from any OpenGL version it lacks, but makes no OpenVG.
  QSurfaceFormat impossible = EnginePixelFormat();
  impossible.setRenderableType(QSurfaceFormat::OpenVG);
  QSurfaceFormat other = EnginePixelFormat();
  other.setDepthBufferSize(24);
  struct Case {
    const char* Message;
    std::function<QWindow*(QWindow&)> Window;
    std::optional<QSurfaceFormat> Format;
  };
  const Case cases[] = {
      {"Unable to get a device context", [](QWindow&) { return nullptr; }, std::nullopt},
      {"Unable to create an OpenGL rendering context", [](QWindow& w) { return &w; }, impossible},
      {"Unable to set the pixel format",
       [&](QWindow& w) {
         ApplyPixelFormat(&w, other);
         return &w;
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    QWindow window;
    QWindow* handle = c.Window(window);
    CapturedMessages messages;
    QWindow* dc = &window;
    std::unique_ptr<QOpenGLContext> rc;
    EXPECT_NO_THROW(CreateGLContext(handle, c.Format, dc, rc));
    EXPECT_EQ(messages.Shown, (decltype(messages.Shown){{"Error", c.Message}}));
    EXPECT_EQ(dc, handle);
    EXPECT_EQ(rc, nullptr);
  }
}

TEST(CreateGLContext, MakesACurrentContextOfTheEngineFormat) {
  QWindow window;
  CapturedMessages messages;
  QWindow* dc = nullptr;
  std::unique_ptr<QOpenGLContext> rc;
  CreateGLContext(&window, std::nullopt, dc, rc);
  EXPECT_TRUE(messages.Shown.empty());
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(QOpenGLContext::currentContext(), rc.get());
  const QSurfaceFormat format = rc->format();
  EXPECT_GE(format.depthBufferSize(), 16);
  EXPECT_GE(format.stencilBufferSize(), 8);
  EXPECT_EQ(format.alphaBufferSize(), 0);
  EXPECT_EQ(format.swapBehavior(), QSurfaceFormat::DoubleBuffer);
  rc->doneCurrent();
}

// The frame has no alpha to show the desktop through: cleared pixels and
// those under a half-transparent quad read back opaque.
TEST_F(RendererTest, FrameHasNoAlpha) {
  StartRenderer(32, 32);
  Render->BeginFrame();
  TRender::BindTexture(0);
  glColor4ub(200, 100, 50, 128);
  glBegin(GL_QUADS);
  DrawRectVertices(0, 0, 16, 32);
  glEnd();
  EXPECT_EQ(PixelAt(4, 4)[3], 255);
  EXPECT_EQ(PixelAt(24, 4)[3], 255);
}

TEST(BitmapFont, IsABoldMonospacedFaceOfTheGivenHeight) {
  const QFont font = BitmapFont(16, 700);
  EXPECT_EQ(font, BitmapFont(-16, 700));
  const QFontInfo info(font);
  EXPECT_TRUE(info.fixedPitch());
  EXPECT_EQ(info.weight(), QFont::Bold);
  EXPECT_EQ(info.pixelSize(), 16);
}

TEST_F(RendererTest, BitmapFontDrawsCharactersFromItsDisplayLists) {
  StartRenderer(64, 32);
  auto litPixels = [&](char aCharacter) {
    Render->BeginFrame();
    TRender::BindTexture(0);
    glColor4ub(255, 255, 255, 255);
    glRasterPos2f(8, 24);
    glCallList(BitmapFontListBase + aCharacter);
    int lit = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) lit += PixelAt(x, y)[0] > 0;
    return lit;
  };
  EXPECT_TRUE(glIsList(BitmapFontListBase) && glIsList(BitmapFontListBase + 127));
  EXPECT_GT(litPixels('W'), 20);
  EXPECT_EQ(litPixels(' '), 0);
}

}  // namespace
}  // namespace vt

// Last: Xlib's macros would break the Qt headers above.
#include <GL/glx.h>

namespace vt {
namespace {

// Mesa's software GLX under Xvfb names no swap control; a driver with
// GLX_EXT_swap_control takes the other branch.
TEST_F(RendererTest, SetVSyncSwitchesTheSwapIntervalWhereTheDriverHasAControl) {
  StartRenderer(32, 32);
  if (!gGL.SwapControl) {
    fixtures::CapturedMessages messages;
    gGL.ResetCalls();
    SetVSync(true);
    EXPECT_EQ(gGL.TotalCalls(), 0u);
    EXPECT_TRUE(messages.Shown.empty());
    return;
  }
  if (!gGL.glXSwapIntervalEXT.Loaded()) GTEST_SKIP() << "only GLX_EXT_swap_control can be read back";
  auto interval = [] {
    unsigned value = 99;
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_SWAP_INTERVAL_EXT, &value);
    return value;
  };
  SetVSync(true);
  EXPECT_EQ(interval(), 1u);
  SetVSync(false);
  EXPECT_EQ(interval(), 0u);
}

}  // namespace
}  // namespace vt
