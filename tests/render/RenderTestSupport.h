#pragma once
// What the OpenGL tests share: one QApplication for the program, a shown
// render control with a renderer on it, and pixels read back from the frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VT_CommonUtils.h"
#include "VT_Render.h"
#include "VT_RenderControl.h"

namespace vt::fixtures {

// Messages shown through the engine's notifier while it lives.
struct CapturedMessages {
  std::vector<std::pair<std::string, std::string>> Shown;  // caption, text
  CapturedMessages() {
    SetMessageHandler(
        [this](const std::string& aCaption, const std::string& aText) { Shown.emplace_back(aCaption, aText); });
  }
  ~CapturedMessages() { SetMessageHandler({}); }
};

using TRGBA = std::array<uint8_t, 4>;

// A top-level render control at a fixed place, shown and exposed.
inline std::unique_ptr<TVTRenderControl> ShownControl(int aWidth, int aHeight, QPoint aPos = {40, 30}) {
  auto control = std::make_unique<TVTRenderControl>();
  control->setGeometry(QRect(aPos, QSize(aWidth, aHeight)));
  control->show();
  // Generous: under the sanitizers and a full parallel test run the server is slow.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(control.get(), 60000));
  return control;
}

// A renderer on a shown control of aWidth x aHeight.
class RendererTest : public ::testing::Test {
protected:
  void StartRenderer(int aWidth, int aHeight) {
    Render.reset();
    Control = ShownControl(aWidth, aHeight);
    Render = std::make_unique<TRender>(Control.get(), aWidth, aHeight, false);
  }
  void TearDown() override {
    Render.reset();
    Control.reset();
  }

  // The frame's pixel at (aX, aY), counted from the top left.
  TRGBA PixelAt(int aX, int aY) const {
    TRGBA pixel{};
    glReadPixels(aX, Render->ScreenY() - 1 - aY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
  }

  std::unique_ptr<TVTRenderControl> Control;
  std::unique_ptr<TRender> Render;
};

}  // namespace vt::fixtures
