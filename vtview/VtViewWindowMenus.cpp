// The viewer window's menus and their texts in the language in use.
#include "VtViewWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <tuple>

#include "Language.h"
#include "ShownText.h"
#include "ViewerLanguage.h"

namespace vtview {

// The texts passed through Translated are set at once and recorded. The File title and the game,
// archive, screenshot and quit actions start blank and get their texts by name in RetranslateUi,
// so that must run once after this.
void TfrmVtView::BuildMenus() {
  fFileMenu = menuBar()->addMenu(QString());
  fOpenGameAction = fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseGameFolder);
  fOpenGameAction->setShortcut(QKeySequence("Ctrl+G"));
  fOpenArchiveAction = fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseArchive);
  fOpenArchiveAction->setShortcut(QKeySequence::Open);
  fOpenFolderAction =
      Translated(fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseFolder), QT_TR_NOOP("Open &folder…"));
  fOpenFolderAction->setShortcut(QKeySequence("Ctrl+Shift+O"));
  // Holds only its title here; UpdateRecentMenu fills it. That method uses the pointer unchecked,
  // so this menu has to exist before ReadSettings or RetranslateUi runs.
  fRecentMenu = Translated(fFileMenu->addMenu(QString()), QT_TR_NOOP("Open &recent"));
  fCompareAction =
      Translated(fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseComparison), QT_TR_NOOP("&Compare with…"));
  fCompareAction->setShortcut(QKeySequence("Ctrl+D"));
  fScreenshotAction = fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseScreenshot);
  fScreenshotAction->setShortcut(QKeySequence::Save);
  fFileMenu->addSeparator();
  fQuitAction = fFileMenu->addAction(QString(), QKeySequence::Quit, this, &QWidget::close);
}

// Qt sends LanguageChange when a translator is installed or removed, which is how a switch of
// language reaches the menus. The base class still gets the event afterwards.
void TfrmVtView::changeEvent(QEvent* aEvent) {
  if (aEvent->type() == QEvent::LanguageChange) RetranslateUi();
  QMainWindow::changeEvent(aEvent);
}

// Sets each text from its source string, not from the text on show, so it can run again for every
// change of language. It checks no pointer: the menus and the boxes used below must be built
// first.
void TfrmVtView::RetranslateUi() {
  UseCaptionLanguage(vt::CurrentLanguage(), vt::SystemLanguages());
  fFileMenu->setTitle(tr("&File"));
  fOpenGameAction->setText(tr("Open &game folder…"));
  fOpenArchiveAction->setText(tr("&Open archive…"));
  fScreenshotAction->setText(tr("&Save screenshot…"));
  fQuitAction->setText(tr("&Quit"));
  // The tables hold the untranslated strings, so tr() looks them up afresh in the language now in
  // use. A stored translation could not be looked up again.
  for (const auto& [action, text] : fActionTexts) action->setText(tr(text));
  for (const auto& [menu, text] : fMenuTexts) menu->setTitle(tr(text));
  // The recent entries are not in the tables because clearing their menu deletes them, which would
  // leave dangling pointers there. Rebuilding the menu translates its placeholder instead.
  UpdateRecentMenu();
  for (const auto& [label, text] : fFormLabels) label->setText(tr(text));
  // The enum's value is the item's index, so the box must list its items in the order of
  // TViewMode.
  fViewBox->setItemText(int(TViewMode::Grid), tr("Grid"));
  fViewBox->setItemText(int(TViewMode::Sprite), tr("Sprite"));
  fViewBox->setItemText(int(TViewMode::Atlases), tr("Atlases"));
  fZoomBox->setSuffix(tr(" %"));
  fTintBox->setText(tr("&Team colour"));
  UpdateDetails();
  UpdateTitle();
}

void TfrmVtView::UpdateTitle() {
  setWindowTitle(Source() ? tr("%1 – vtview").arg(Shown(Source()->Name)) : tr("vtview"));
}

// Works the enabled state out from scratch and remembers nothing, so it has to be called after
// each change of the loading state, the source, the comparison or the render. It uses actions from
// the File, View, Go and Sprite menus, so all four must be built before.
void TfrmVtView::UpdateActions() {
  fOpenGameAction->setEnabled(!Loading());
  fOpenArchiveAction->setEnabled(!Loading());
  fScreenshotAction->setEnabled(fRender != nullptr);
  fOpenFolderAction->setEnabled(!Loading());
  fRecentMenu->setEnabled(!Loading());
  fCompareAction->setEnabled(!Loading() && Source() != nullptr);
  fReloadAction->setEnabled(!Loading() && Source() != nullptr);
  fNextDifferenceAction->setEnabled(Comparison() != nullptr);
  fPreviousDifferenceAction->setEnabled(Comparison() != nullptr);
  // Saving and copying stay enabled while something loads, as long as there is a source. A sprite
  // without a picture is found out only when copying is tried, and the caption then says so.
  fSaveSpriteAction->setEnabled(Source() != nullptr);
  fCopySpriteAction->setEnabled(Source() != nullptr);
}

void TfrmVtView::BuildViewMenu() {
  QMenu* view = Translated(menuBar()->addMenu(QString()), QT_TR_NOOP("&View"));
  // The zoom is read when the action is triggered, so each step starts from the zoom then in use.
  QAction* zoomIn = Translated(view->addAction(QString(), this, [this] { SetZoom(NextZoom(fState.ViewZoom(), true)); }),
                               QT_TR_NOOP("Zoom &in"));
  // On many keyboards plus needs Shift on the key that gives =, so the bare key zooms in too. The
  // menu shows the first of the two.
  zoomIn->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
  QAction* zoomOut =
      Translated(view->addAction(QString(), this, [this] { SetZoom(NextZoom(fState.ViewZoom(), false)); }),
                 QT_TR_NOOP("Zoom &out"));
  zoomOut->setShortcut(QKeySequence(Qt::Key_Minus));
  Translated(view->addAction(QString(), QKeySequence("Ctrl+0"), this, [this] { SetZoom(1); }),
             QT_TR_NOOP("&Reset zoom"));
  view->addSeparator();
  QMenu* background = Translated(view->addMenu(QString()), QT_TR_NOOP("&Background"));
  auto* backgrounds = new QActionGroup(this);
  // QT_TR_NOOP only marks a literal for translation and returns it unchanged. The literals outlive
  // this local array, so the pointers Translated records stay valid.
  const std::pair<const char*, TBackground> choices[] = {{QT_TR_NOOP("&Dark"), TBackground::Dark},
                                                         {QT_TR_NOOP("&Light"), TBackground::Light},
                                                         {QT_TR_NOOP("&Checkerboard"), TBackground::Checker}};
  for (const auto& [text, choice] : choices) {
    // The choice is captured by value, since the array it comes from is gone when the action is
    // triggered.
    QAction* action =
        Translated(background->addAction(QString(), this, [this, choice] { SetBackground(choice); }), text);
    action->setCheckable(true);
    action->setData(int(choice));
    backgrounds->addAction(action);
  }
  // The check mark is taken from fState.Background whenever the menu opens, so a background set
  // elsewhere, as by ReadSettings, needs no update here. The number compared is the one stored
  // with setData.
  connect(background, &QMenu::aboutToShow, this, [this, backgrounds] {
    for (QAction* action : backgrounds->actions()) action->setChecked(action->data().toInt() == int(fState.Background));
  });
  view->addSeparator();
  fReloadAction = Translated(view->addAction(QString(), QKeySequence(Qt::Key_F5), this, &TfrmVtView::Reload),
                             QT_TR_NOOP("Re&load"));
  fWatchAction =
      Translated(view->addAction(QString(), this, &TfrmVtView::SetWatching), QT_TR_NOOP("&Watch for changes"));
  fWatchAction->setCheckable(true);
  // setChecked emits toggled but not triggered, to which SetWatching is connected, so this sets
  // the mark without calling it. The same holds for the outlines below; the state behind each mark
  // must start out as on.
  fWatchAction->setChecked(true);
  fOutlinesAction =
      Translated(view->addAction(QString(), this, &TfrmVtView::SetOutlines), QT_TR_NOOP("Sprite o&utlines"));
  fOutlinesAction->setCheckable(true);
  fOutlinesAction->setChecked(true);
}

void TfrmVtView::BuildGoMenu() {
  QMenu* go = Translated(menuBar()->addMenu(QString()), QT_TR_NOOP("&Go"));
  const std::tuple<const char*, QKeySequence, TGridMove> moves[] = {
      {QT_TR_NOOP("&Previous sprite"), QKeySequence(Qt::Key_Left), TGridMove::Left},
      {QT_TR_NOOP("&Next sprite"), QKeySequence(Qt::Key_Right), TGridMove::Right},
      {QT_TR_NOOP("Row &up"), QKeySequence(Qt::Key_Up), TGridMove::Up},
      {QT_TR_NOOP("Row &down"), QKeySequence(Qt::Key_Down), TGridMove::Down},
      {QT_TR_NOOP("Pa&ge up"), QKeySequence(Qt::Key_PageUp), TGridMove::PageUp},
      {QT_TR_NOOP("Page do&wn"), QKeySequence(Qt::Key_PageDown), TGridMove::PageDown},
      {QT_TR_NOOP("&First sprite"), QKeySequence(Qt::Key_Home), TGridMove::Home},
      {QT_TR_NOOP("&Last sprite"), QKeySequence(Qt::Key_End), TGridMove::End},
  };
  // The move is copied into the lambda, as the table ends with this method.
  for (const auto& [text, key, move] : moves)
    Translated(go->addAction(QString(), key, this, [this, move] { MoveSelection(move); }), text);
  go->addSeparator();
  QAction* open = Translated(go->addAction(QString(), this, [this] { SetViewMode(TViewMode::Sprite); }),
                             QT_TR_NOOP("&Open sprite"));
  // Qt tells the main Return key from the keypad's Enter, so both are listed.
  open->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  Translated(go->addAction(QString(), QKeySequence(Qt::Key_Escape), this, [this] { SetViewMode(TViewMode::Grid); }),
             QT_TR_NOOP("&Back to the grid"));
  go->addSeparator();
  // GoToDifference returns false when there is nowhere to go; the caption then names the sprite
  // the search started from.
  fNextDifferenceAction =
      Translated(go->addAction(QString(), QKeySequence(Qt::Key_F8), this,
                               [this] {
                                 if (!GoToDifference(true))
                                   fCaption->setText(tr("No difference after sprite %1").arg(fState.Sprite));
                               }),
                 QT_TR_NOOP("Ne&xt difference"));
  fPreviousDifferenceAction =
      Translated(go->addAction(QString(), QKeySequence(Qt::SHIFT | Qt::Key_F8), this,
                               [this] {
                                 if (!GoToDifference(false))
                                   fCaption->setText(tr("No difference before sprite %1").arg(fState.Sprite));
                               }),
                 QT_TR_NOOP("Pre&vious difference"));
}

void TfrmVtView::BuildSpriteMenu() {
  QMenu* sprite = Translated(menuBar()->addMenu(QString()), QT_TR_NOOP("&Sprite"));
  fSaveSpriteAction =
      Translated(sprite->addAction(QString(), QKeySequence("Ctrl+Shift+S"), this, &TfrmVtView::ChooseSpriteFile),
                 QT_TR_NOOP("Save sprite as &PNG…"));
  fCopySpriteAction =
      Translated(sprite->addAction(QString(), QKeySequence::Copy, this,
                                   [this] {
                                     if (!CopySprite())
                                       fCaption->setText(tr("Sprite %1 has no picture to copy").arg(fState.Sprite));
                                   }),
                 QT_TR_NOOP("&Copy sprite"));
}

// Records the pair for RetranslateUi and returns the action, so a call can wrap addAction. Only
// the pointers are kept: the text must be a literal or live as long, and the action must not be
// deleted before the window's last retranslation.
QAction* TfrmVtView::Translated(QAction* aAction, const char* aText) {
  fActionTexts.emplace_back(aAction, aText);
  aAction->setText(tr(aText));
  return aAction;
}

QMenu* TfrmVtView::Translated(QMenu* aMenu, const char* aText) {
  fMenuTexts.emplace_back(aMenu, aText);
  aMenu->setTitle(tr(aText));
  return aMenu;
}

// A missing background counts as Dark. A number outside 0 to Checker leaves fState.Background as
// it was, which relies on Checker being the last value of the enum.
void TfrmVtView::ReadSettings() {
  const std::unique_ptr<QSettings> settings = OpenSettings();
  fRecent.Read(*settings);
  const int background = settings->value("background", int(TBackground::Dark)).toInt();
  if (background >= 0 && background <= int(TBackground::Checker)) fState.Background = TBackground(background);
  UpdateRecentMenu();
}

// Each entry keeps its index, not its path, so this has to run after every change of fRecent;
// otherwise an entry would open whatever has moved to its place.
void TfrmVtView::UpdateRecentMenu() {
  fRecentMenu->clear();
  const QList<TRecentSource>& items = fRecent.Items();
  // The first item becomes "&1 " and its path, so the key 1 picks it. The path is filled in last,
  // so a %1 within it is left alone.
  for (int i = 0; i < items.size(); ++i)
    fRecentMenu->addAction(QString("&%1 %2").arg(i + 1).arg(items[i].Path), this, [this, i] { OpenRecent(i); });
  if (items.isEmpty()) fRecentMenu->addAction(tr("No recent sources"))->setEnabled(false);
}

}  // namespace vtview
