#pragma once
// The sprite viewer's window: a pack selector, the render control with the
// grid, sprite or atlas view, the selected sprite's details, and the status
// bar with the loading steps.
#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PackCompare.h"
#include "RecentSources.h"
#include "ShownSource.h"
#include "SourceWatcher.h"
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
class QDragEnterEvent;
class QDropEvent;
class QMenu;

namespace vt {
class TRender;
class TVTRenderControl;
}  // namespace vt

namespace vtview {

enum class TPictureFormat { Png, Jpeg };
// The format a screenshot's name asks for: .png, or .jpg and .jpeg (any
// case); none for any other name.
std::optional<TPictureFormat> ScreenshotFormat(const std::filesystem::path& aFile);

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
  // An exchange folder as `vtres export` writes it, with or without its manifest.
  void OpenFolder(const QString& aFolder, const QString& aKindOption = {});
  // What was dropped or named: a game folder, an exchange folder or an archive.
  void OpenPath(const QString& aPath);
  // The folder whose palettes an .rx archive takes; opening a game folder
  // sets it too.
  void SetPaletteFolder(const QString& aFolder) { fGameFolder = aFolder.toStdString(); }

  // True from the open until every atlas of the new source is made, and
  // while a comparison is read.
  bool Loading() const { return fShown->Busy(); }
  const TSpriteSource* Source() const { return fShown->Source(); }
  const TViewState& State() const { return fState; }
  void SelectPack(vt::TRXType aKind);
  void SetViewMode(TViewMode aMode);
  // False when aNumber is not a sprite number of the pack.
  bool SelectSprite(int32_t aNumber);
  void SetTint(bool aOn, const QColor& aColor);
  void SetBrightness(int aValue);
  // Draws one frame and writes it in the format its name asks for
  // (ScreenshotFormat); raises for any other name and on failure.
  void SaveScreenshot(const std::filesystem::path& aFile);

  // Compares the shown pack with the same kind of pack in the archive or
  // exchange folder aOther, read while the window goes on; ComparisonFinished
  // follows. False (and reported) when it cannot start.
  bool CompareWith(const QString& aOther);
  void EndComparison();
  const TComparison* Comparison() const { return fShown->Comparison(); }
  // Selects the next (or previous) differing sprite; false when there is none.
  bool GoToDifference(bool aForward);
  // Moves the selection as the keys do: in the sprite view the arrows step
  // through the sprites.
  void MoveSelection(TGridMove aMove);
  // The zoom of the view on show: screen pixels per sprite pixel.
  void SetZoom(float aZoom);
  void SetBackground(TBackground aBackground);
  // Reads the shown source again whole, keeping the view.
  void Reload();
  void SetWatching(bool aOn);
  // Each sprite's rectangle outlined in the atlas view, or the atlases alone.
  void SetOutlines(bool aOn);
  // The selected sprite as the exchange writes it: aFile, its area picture
  // ("…a.png") when it has team colour, and its pivot file ("….txt"). Raises.
  void SaveSprite(const std::filesystem::path& aFile);
  // Puts the selected sprite's picture on the clipboard; false when it has none.
  bool CopySprite();
  const TRecentSources& RecentSources() const { return fRecent; }
  // Opens recent source aIndex, or reports that it has gone and drops it.
  void OpenRecent(int aIndex);
  QString StatusText() const;

protected:
  void changeEvent(QEvent* aEvent) override;

signals:
  // A source was read and is on show: the next frame shows the sprites in
  // view. OpenFinished follows once every atlas is made.
  void SourceShown();
  // A source was opened (true) or failed to open (false).
  void OpenFinished(bool aOpened);
  void CaptionShown(const QString& aCaption);
  // A frame was drawn on the screen.
  void FrameDrawn();
  // Changed files of the watched source were read again.
  void SourceReloaded();
  // A comparison that CompareWith started is shown (true) or failed (false).
  void ComparisonFinished(bool aMade);

private:
  void BuildMenus();
  void BuildViewMenu();
  void BuildGoMenu();
  void BuildSpriteMenu();
  // Gives the item aText (marked with QT_TR_NOOP) in the language in use,
  // now and whenever the language changes.
  QAction* Translated(QAction* aAction, const char* aText);
  QMenu* Translated(QMenu* aMenu, const char* aText);
  void ReadSettings();
  void UpdateRecentMenu();
  void RememberSource();
  void ShowReloaded(const TReloadReport& aReport);
  void ShowComparison(bool aMade, const QString& aCaption);
  void UpdateDiffPicture();
  void ShowSelection();
  TCompareScene CompareScene() const;
  vt::TVTSpritePack* ShownPack();
  void ChooseFolder();
  void ChooseComparison();
  void ChooseSpriteFile();
  void OpenArchiveAskingKind(const QString& aArchive);
  bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
  void dragEnterEvent(QDragEnterEvent* aEvent) override;
  void dropEvent(QDropEvent* aEvent) override;
  void BuildControls();
  // Every text the window shows in the current language.
  void RetranslateUi();
  void UpdateTitle();
  void OnRender();
  void Draw();
  void StartRenderer();
  void MakeCurrent();
  void RunWhenReady(std::function<void()> aAction);
  void ConnectSource();
  void LoadingStarted(int aSteps);
  void LoadingProgress(int aDone, int aTotal);
  void SourceReplaced();
  void SourceReady(bool aMade);
  std::vector<int32_t> SpritesInView(const TSpriteSource& aSource) const;
  void LoadingFailed(const QString& aMessage);
  void StepCaption(const QString& aCaption);
  void StepProgress();
  void ShowSource(std::optional<vt::TRXType> aKind);
  void UpdatePackList();
  // The shown pack's sprite range, details and scrolling after it changed.
  void ShowPack();
  void UpdateDetails();
  void UpdateScrollRange();
  // The zoom box shows the zoom of the view on show.
  void ShowZoom();
  void UpdateActions();
  void Invalidate();
  void OnWheel(QWheelEvent& aEvent);
  void ChooseGameFolder();
  void ChooseArchive();
  void ChooseScreenshot();
  void ChooseTintColor();

  TErrorReporter fReportError;
  TSourceWatcher fWatcher;
  TRecentSources fRecent;
  // A reload's view, put back once the source is read again.
  std::optional<TViewState> fKeptState;
  vt::TVTRenderControl* fRenderControl = nullptr;
  std::unique_ptr<vt::TRender> fRender;
  std::vector<std::function<void()>> fPending;
  std::unique_ptr<TShownSource> fShown;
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
  QAction* fOpenFolderAction = nullptr;
  QAction* fCompareAction = nullptr;
  QAction* fReloadAction = nullptr;
  QAction* fWatchAction = nullptr;
  QAction* fOutlinesAction = nullptr;
  QAction* fNextDifferenceAction = nullptr;
  QAction* fPreviousDifferenceAction = nullptr;
  QAction* fSaveSpriteAction = nullptr;
  QAction* fCopySpriteAction = nullptr;
  QMenu* fRecentMenu = nullptr;
  // The menus' items with their English texts.
  std::vector<std::pair<QAction*, const char*>> fActionTexts;
  std::vector<std::pair<QMenu*, const char*>> fMenuTexts;
};

}  // namespace vtview
