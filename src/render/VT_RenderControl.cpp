#include "VT_RenderControl.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <exception>

#include "BrelOGLUtils.h"
#include "VT_CommonUtils.h"

namespace vt {

// The native window inside the control; its expose and update requests are
// the control's paint messages.
class TVTRenderWindow : public QWindow {
public:
  // The native window is made when the control is shown, so it gets the
  // engine's pixel format from the start.
  explicit TVTRenderWindow(TVTRenderControl& aControl) : fControl(aControl) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(EnginePixelFormat());
  }

protected:
  void exposeEvent(QExposeEvent*) override {
    if (isExposed()) PaintGuarded();
  }

  bool event(QEvent* aEvent) override {
    if (aEvent->type() != QEvent::UpdateRequest) return QWindow::event(aEvent);
    PaintGuarded();
    return true;
  }

  void wheelEvent(QWheelEvent* aEvent) override {
    if (fControl.OnMouseWheel) fControl.OnMouseWheel(*aEvent);
  }

private:
  // An exception must not cross Qt's event loop; it is shown instead.
  void PaintGuarded() {
    try {
      fControl.Paint();
    } catch (const std::exception& e) {
      ShowEngineMessage(e.what(), "Error");
    }
  }

  TVTRenderControl& fControl;
};

TVTRenderControl::TVTRenderControl(QWidget* aParent) : QWidget(aParent), fWindow(new TVTRenderWindow(*this)) {
  // Nothing erases the background: every frame covers it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(QWidget::createWindowContainer(fWindow, this));
}

TVTRenderControl::~TVTRenderControl() = default;

void TVTRenderControl::CreateRenderContext() {
  StartOpenGL(fWindow, h_DC, h_RC);
  CreateBitmapFont(16, 700);
}

void TVTRenderControl::DestroyRenderContext() {
  if (h_RC == nullptr) return;
  h_RC->doneCurrent();
  h_RC.reset();
}

void TVTRenderControl::SwapBuffers() {
  if (h_RC != nullptr && h_DC != nullptr) h_RC->swapBuffers(h_DC);
}

void TVTRenderControl::Invalidate() { fWindow->requestUpdate(); }

void TVTRenderControl::resizeEvent(QResizeEvent* aEvent) {
  if (OnResize) OnResize(aEvent->size().width(), aEvent->size().height());
}

void TVTRenderControl::Paint() {
  // A move changes no size, yet the application may place its view by the
  // screen position: it gets one resize of the current size.
  const QPoint screenPos = fWindow->mapToGlobal(QPoint(0, 0));
  if (screenPos != LastScreenPos) {
    QCoreApplication::postEvent(this, new QResizeEvent(size(), size()));
    LastScreenPos = screenPos;
  }
  if (OnRender) OnRender(this);
}

}  // namespace vt
