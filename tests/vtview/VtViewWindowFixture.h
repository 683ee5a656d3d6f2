#pragma once
// A shown viewer window for each test, with no remembered settings, and the
// errors it reports.
#include <gtest/gtest.h>

#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

#include "ScratchFolder.h"
#include "VtViewWindow.h"

namespace vtview::fixtures {

class WindowFixture : public ::testing::Test {
protected:
  void SetUp() override {
    QSettings("stockwise", "vtview").clear();
    Window = std::make_unique<TfrmVtView>([this](const QString& aMessage) { Errors << aMessage; });
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }
  void TearDown() override { Window.reset(); }

  // Waits for the open that aOpen starts; true when it succeeded.
  bool Open(const std::function<void()>& aOpen) {
    QSignalSpy finished(Window.get(), &TfrmVtView::OpenFinished);
    aOpen();
    if (finished.isEmpty() && !finished.wait(60000)) return false;
    return finished.front().front().toBool();
  }

  // Waits for the comparison with aOther; true when it is shown.
  bool Compare(const QString& aOther) {
    QSignalSpy finished(Window.get(), &TfrmVtView::ComparisonFinished);
    if (!Window->CompareWith(aOther)) return false;
    if (finished.isEmpty() && !finished.wait(60000)) return false;
    return finished.front().front().toBool();
  }

  // The drawing area as it is, read back without loss.
  QImage Screenshot(const vt::fixtures::ScratchFolder& aDir) {
    const auto file = aDir / "shot.png";
    Window->SaveScreenshot(file);
    return QImage(QString::fromStdString(file.string()));
  }

  QStringList Errors;
  std::unique_ptr<TfrmVtView> Window;
};

}  // namespace vtview::fixtures
