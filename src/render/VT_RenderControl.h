#pragma once
// The window control the engine draws on with OpenGL: a widget holding a
// native OpenGL window and its context. It forwards painting and resizing
// to the application and swaps the frame buffers on request.
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QOpenGLContext;
class QWheelEvent;
class QWindow;

namespace vt {

class TVTRenderWindow;

using TNotifyEvent = std::function<void(QObject* aSender)>;
using TResizeEvent = std::function<void(int32_t aWidth, int32_t aHeight)>;
using TMouseWheelEvent = std::function<void(QWheelEvent& aEvent)>;

class TVTRenderControl : public QWidget {
public:
  explicit TVTRenderControl(QWidget* aParent = nullptr);
  ~TVTRenderControl() override;

  // The native window drawn on, set when the context is created.
  QWindow* h_DC = nullptr;
  // The context, empty outside CreateRenderContext .. DestroyRenderContext.
  std::unique_ptr<QOpenGLContext> h_RC;
  // Screen position of the drawing area's top-left corner at the last paint.
  QPoint LastScreenPos{0, 0};
  TNotifyEvent OnRender;
  TResizeEvent OnResize;
  TMouseWheelEvent OnMouseWheel;

  // StartOpenGL on the control's window, then the bold bitmap font of 16
  // pixels; failures are shown, not raised.
  void CreateRenderContext();
  void DestroyRenderContext();
  void SwapBuffers();
  // Asks for a paint at the next turn of the event loop.
  void Invalidate();

protected:
  void resizeEvent(QResizeEvent* aEvent) override;

private:
  friend class TVTRenderWindow;
  void Paint();

  TVTRenderWindow* fWindow;  // owned by its container, a child of this widget
};

}  // namespace vt
