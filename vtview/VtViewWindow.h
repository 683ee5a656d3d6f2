#pragma once
// The sprite viewer's window: a pack selector, the render control with the
// grid, sprite or atlas view, the selected sprite's details, and the status
// bar with the loading steps.
#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "SourceLoader.h"
#include "SpriteDrawing.h"
#include "SpriteSource.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QAction;
class QLabel;
class QMenu;

namespace vt {
class TRender;
class TVTRenderControl;
}  // namespace vt

namespace vtview {

// Shows an error to the user; the default is a message box.
using TErrorReporter = std::function<void(const QString& aMessage)>;

class TfrmVtView : public QMainWindow {
  Q_OBJECT

public:
  explicit TfrmVtView(TErrorReporter aReportError = {});
  ~TfrmVtView() override;

  // Both run as soon as the renderer exists (at the first paint). An error is
  // reported and the source shown before stays. aKindOption chooses the pack
  // shown first (and an archive's kind); empty: from the archive's name.
  void OpenGameFolder(const QString& aFolder, const QString& aKindOption = {});
  void OpenArchive(const QString& aArchive, const QString& aKindOption = {});
  // The folder whose palettes an .rx archive takes; opening a game folder
  // sets it too.
  void SetPaletteFolder(const QString& aFolder) { fGameFolder = aFolder.toStdString(); }

  bool Loading() const { return fLoader->Busy(); }
  const TSpriteSource* Source() const { return fSource.get(); }
  const TViewState& State() const { return fState; }
  void SelectPack(vt::TRXType aKind);
  void SetViewMode(TViewMode aMode);
  // False when aNumber is not a sprite number of the pack.
  bool SelectSprite(int32_t aNumber);
  void SetTint(bool aOn, const QColor& aColor);
  void SetBrightness(int aValue);
  // Draws one frame and writes it as a JPEG picture; raises on failure.
  void SaveScreenshot(const std::filesystem::path& aFile);

protected:
  void changeEvent(QEvent* aEvent) override;

signals:
  // A source was opened (true) or failed to open (false).
  void OpenFinished(bool aOpened);
  void CaptionShown(const QString& aCaption);
  // A frame was drawn on the screen.
  void FrameDrawn();

private:
  void BuildMenus();
  void BuildControls();
  // Every text the window shows in the current language.
  void RetranslateUi();
  void UpdateTitle();
  void OnRender();
  void Draw();
  void StartRenderer();
  void MakeCurrent();
  void RunWhenReady(std::function<void()> aAction);
  void ConnectLoader();
  void LoadingStarted(int aSteps);
  void LoadingFinished();
  void LoadingFailed(const QString& aMessage);
  void StepCaption(const QString& aCaption);
  void StepProgress();
  void ShowSource(std::optional<vt::TRXType> aKind);
  void UpdatePackList();
  void UpdateDetails();
  void UpdateScrollRange();
  void UpdateActions();
  void Invalidate();
  void OnWheel(QWheelEvent& aEvent);
  void ChooseGameFolder();
  void ChooseArchive();
  void ChooseScreenshot();
  void ChooseTintColor();

  TErrorReporter fReportError;
  vt::TVTRenderControl* fRenderControl = nullptr;
  std::unique_ptr<vt::TRender> fRender;
  std::vector<std::function<void()>> fPending;
  std::unique_ptr<TSpriteSource> fSource;
  std::unique_ptr<TSourceLoader> fLoader;
  // Strings: copying a path into another trips UBSan inside libstdc++ 12.
  std::string fGameFolder;
  QTimer fFrameTimer;
  TViewState fState;
  uint8_t fBrightness = 0;
  QColor fTintColor{230, 26, 26};

  QComboBox* fPackBox = nullptr;
  QComboBox* fViewBox = nullptr;
  QSpinBox* fSpriteBox = nullptr;
  QSpinBox* fZoomBox = nullptr;
  QSpinBox* fBrightnessBox = nullptr;
  QCheckBox* fTintBox = nullptr;
  QPushButton* fTintButton = nullptr;
  QLabel* fDetails = nullptr;
  QScrollBar* fScrollBar = nullptr;
  QLabel* fCaption = nullptr;
  QProgressBar* fProgress = nullptr;
  QAction* fOpenGameAction = nullptr;
  QAction* fOpenArchiveAction = nullptr;
  QAction* fScreenshotAction = nullptr;
  QMenu* fFileMenu = nullptr;
  QAction* fQuitAction = nullptr;
  // The form's labels with their English texts.
  std::vector<std::pair<QLabel*, const char*>> fFormLabels;
};

}  // namespace vtview
