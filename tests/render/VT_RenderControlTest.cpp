/*
 * Runs the render control in a real window and checks when it reports a resize, how long its
 * OpenGL context lives, where an exception from painting ends up and how a wheel event reaches its
 * callback. Painting is asynchronous, so a test that needs a frame calls Invalidate and runs the
 * event loop until a callback has noted the result. Handlers that capture locals by reference must
 * not be called once those locals are gone.
 */
#include "VT_RenderControl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QWheelEvent>
#include <QWindow>
#include <stdexcept>
#include <vector>

#include "RenderTestSupport.h"

namespace vt {
namespace {

// The handler keeps a pointer to this object, so the object must stay where it was built while the
// control can still report a resize.
struct Resizes {
  std::vector<QSize> Seen;
  explicit Resizes(TVTRenderControl& aControl) {
    aControl.OnResize = [this](int32_t aWidth, int32_t aHeight) { Seen.emplace_back(aWidth, aHeight); };
  }
};

// Paints once and lets the posted events arrive.
void PaintNow(TVTRenderControl& aControl) {
  int painted = 0;
  aControl.OnRender = [&](QObject* aSender) {
    EXPECT_EQ(aSender, &aControl);
    ++painted;
  };
  aControl.Invalidate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted > 0; }, 60000));
  QCoreApplication::sendPostedEvents();
  // The handler refers to painted, which dies with this call, so a later paint must not reach it.
  aControl.OnRender = nullptr;
}

TEST(RenderControl, MovingOnTheScreenGivesOneResizeAtTheNextPaint) {
  auto control = fixtures::ShownControl(64, 48, {40, 30});
  // Counting starts after this paint, because a first paint away from the origin gives a resize of
  // its own.
  PaintNow(*control);
  Resizes resizes(*control);

  PaintNow(*control);
  EXPECT_TRUE(resizes.Seen.empty());

  control->move(200, 150);
  PaintNow(*control);
  EXPECT_EQ(resizes.Seen, std::vector<QSize>{QSize(64, 48)});
  EXPECT_EQ(control->LastScreenPos, control->mapToGlobal(QPoint(0, 0)));

  PaintNow(*control);
  EXPECT_EQ(resizes.Seen.size(), 1u);
}

TEST(RenderControl, FirstPaintAwayFromTheOriginGivesOneResize) {
  TVTRenderControl control;
  control.setGeometry(50, 60, 40, 20);
  control.show();
  // Attached before the wait, since the window may already paint while it is being exposed and
  // that resize must be counted too.
  Resizes resizes(control);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control, 60000));
  PaintNow(control);
  EXPECT_EQ(resizes.Seen, std::vector<QSize>{QSize(40, 20)});
}

TEST(RenderControl, ContextLivesFromCreateToDestroy) {
  auto control = fixtures::ShownControl(32, 32);
  control->CreateRenderContext();
  ASSERT_NE(control->h_RC, nullptr);
  EXPECT_NE(control->h_DC, nullptr);
  EXPECT_EQ(QOpenGLContext::currentContext(), control->h_RC.get());
  control->DestroyRenderContext();
  EXPECT_EQ(control->h_RC, nullptr);
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

TEST(RenderControl, AnErrorWhileRenderingIsShownNotThrownIntoTheEventLoop) {
  auto control = fixtures::ShownControl(32, 32);
  fixtures::CapturedMessages messages;
  // Only the first frame fails: a late expose may paint once more.
  int frames = 0;
  control->OnRender = [&](QObject*) {
    if (frames++ == 0) throw std::runtime_error("no frame");
  };
  control->Invalidate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.Shown.empty(); }, 60000));
  using Shown = decltype(messages.Shown);
  EXPECT_EQ(messages.Shown, (Shown{{"Error", "no frame"}}));
  control->OnRender = nullptr;
}

TEST(RenderControl, WheelOverTheDrawingAreaReachesOnMouseWheel) {
  auto control = fixtures::ShownControl(32, 32);
  control->CreateRenderContext();
  QPoint delta;
  control->OnMouseWheel = [&](QWheelEvent& aEvent) { delta = aEvent.angleDelta(); };
  QWheelEvent wheel(QPointF(5, 5), QPointF(45, 35), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // The event goes to the h_DC window, not to the control, so the control has to pass it on.
  QCoreApplication::sendEvent(control->h_DC, &wheel);
  EXPECT_EQ(delta, QPoint(0, 120));
  control->DestroyRenderContext();
}

}  // namespace
}  // namespace vt
