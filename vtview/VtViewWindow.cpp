/*
 * Runs the viewer's main window: it turns menus, boxes, the wheel and signals from the shown
 * source into changes of one view state, then draws that state. fShown does the loading, reloading
 * and comparing, and reports back through the signals joined in ConnectSource. A change ends in
 * Invalidate, which starts a timer that leads to OnRender and Draw. The renderer is made by the
 * first paint, so requests to open something wait in fPending until its context exists. Setters
 * write the state first and then update their control with its signals blocked, so that a control
 * does not call its setter again.
 */
#include "VtViewWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QOpenGLContext>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <utility>

#include "BrelUtils.h"
#include "Language.h"
#include "ShownDifference.h"
#include "ShownText.h"
#include "SpriteReload.h"
#include "VT_CommonUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_Render.h"
#include "VT_RenderControl.h"
#include "VT_SpriteSource.h"
#include "VT_TextureSink.h"
#include "ViewerLanguage.h"

namespace vtview {

TfrmVtView::TfrmVtView(TErrorReporter aReportError) : fReportError(std::move(aReportError)) {
  // An empty reporter is replaced, so the rest of the window can call fReportError without
  // checking it.
  if (!fReportError)
    fReportError = [this](const QString& aMessage) { QMessageBox::critical(this, tr("vtview"), aMessage); };
  setAcceptDrops(true);
  // Comes before the rest because UpdateDetails, called below, asks fShown for its comparison.
  ConnectSource();
  BuildMenus();
  BuildViewMenu();
  BuildGoMenu();
  BuildSpriteMenu();
  menuBar()->addMenu(new vt::TLanguageMenu("vtview", OpenSettings, this));
  BuildControls();
  RetranslateUi();
  // Reading sprites again needs the renderer's context, hence the check.
  connect(&fWatcher, &TSourceWatcher::Settled, this, [this](const std::vector<std::string>& aChanged) {
    if (fRender) fShown->ReadChanged(aChanged);
  });
  connect(&fWatcher, &TSourceWatcher::Interrupted, fCaption, &QLabel::setText);
  // Changes are drawn at the next turn of the event loop, all at once. The
  // control's update request was seen to get lost after a long load under
  // Xvfb, leaving the window unchanged.
  fFrameTimer.setSingleShot(true);
  fFrameTimer.setInterval(0);
  // The timer does not create the renderer: the first frame has to come from the control's own
  // paint, through OnRender.
  connect(&fFrameTimer, &QTimer::timeout, this, [this] {
    if (fRender) OnRender();
  });
  UpdateActions();
  UpdateDetails();
  ReadSettings();
}

TfrmVtView::~TfrmVtView() {
  // The reads stop and the textures go before the renderer, whose context
  // they need.
  fShown.reset();
  // The context goes with the renderer.
  fRender.reset();
}

// The boxes are filled and given their ranges before their signals are connected. Otherwise the
// first item added to a combo box, which changes its index from -1 to 0, would call handlers that
// use controls not yet made.
void TfrmVtView::BuildControls() {
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);

  auto* panel = new QWidget(central);
  panel->setFixedWidth(230);
  auto* form = new QFormLayout(panel);
  // Labels are made without text. QT_TR_NOOP only marks a text for translation, so the source text
  // is kept beside its label in fFormLabels.
  auto addRow = [this, form, panel](const char* aText, QWidget* aField) {
    auto* label = new QLabel(panel);
    label->setBuddy(aField);
    form->addRow(label, aField);
    fFormLabels.emplace_back(label, aText);
  };
  fPackBox = new QComboBox(panel);
  for (int t = 0; t < vt::RXTypeCount; ++t) fPackBox->addItem(vt::RXInfoTable[size_t(t)].FileName);
  connect(fPackBox, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
    // Items stand in the order of RXInfoTable, so the index is the kind; -1 means that nothing is
    // chosen.
    if (aIndex >= 0) SelectPack(vt::TRXType(aIndex));
  });
  addRow(QT_TR_NOOP("&Pack:"), fPackBox);
  fViewBox = new QComboBox(panel);
  fViewBox->addItems({QString(), QString(), QString()});
  connect(fViewBox, &QComboBox::currentIndexChanged, this,
          [this](int aIndex) { SetViewMode(TViewMode(std::max(aIndex, 0))); });
  addRow(QT_TR_NOOP("Vie&w:"), fViewBox);
  fSpriteBox = new QSpinBox(panel);
  fSpriteBox->setRange(1, 1);
  connect(fSpriteBox, &QSpinBox::valueChanged, this, [this](int aValue) { SelectSprite(aValue); });
  addRow(QT_TR_NOOP("Sp&rite:"), fSpriteBox);
  fZoomBox = new QSpinBox(panel);
  // The box counts in percent, so the zooms 0.25 to 16 become 25 to 1600.
  fZoomBox->setRange(int(MinZoom * 100), int(MaxZoom * 100));
  fZoomBox->setSingleStep(25);
  fZoomBox->setValue(100);
  // The grid and atlas views share one zoom and the sprite view has its own, so the value goes to
  // that of the current mode: 150 is stored as 1.5.
  connect(fZoomBox, &QSpinBox::valueChanged, this, [this](int aValue) {
    (fState.Mode == TViewMode::Sprite ? fState.SpriteZoom : fState.Zoom) = float(aValue) / 100;
    UpdateScrollRange();
    Invalidate();
  });
  addRow(QT_TR_NOOP("&Zoom:"), fZoomBox);
  fBrightnessBox = new QSpinBox(panel);
  fBrightnessBox->setRange(0, 20);
  connect(fBrightnessBox, &QSpinBox::valueChanged, this, [this](int aValue) { SetBrightness(aValue); });
  addRow(QT_TR_NOOP("&Brightness:"), fBrightnessBox);
  fTintBox = new QCheckBox(panel);
  connect(fTintBox, &QCheckBox::toggled, this, [this](bool aOn) { SetTint(aOn, fTintColor); });
  fTintButton = new QPushButton(panel);
  connect(fTintButton, &QPushButton::clicked, this, &TfrmVtView::ChooseTintColor);
  form->addRow(fTintBox, fTintButton);
  fDetails = new QLabel(panel);
  fDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(fDetails);
  layout->addWidget(panel);

  fRenderControl = new vt::TVTRenderControl(central);
  fRenderControl->OnRender = [this](QObject*) { OnRender(); };
  fRenderControl->OnResize = [this](int32_t aWidth, int32_t aHeight) {
    if (fRender) fRender->Resize(aWidth, aHeight);
    UpdateScrollRange();
  };
  fRenderControl->OnMouseWheel = [this](QWheelEvent& aEvent) { OnWheel(aEvent); };
  layout->addWidget(fRenderControl, 1);
  fScrollBar = new QScrollBar(Qt::Vertical, central);
  // The scroll bar leads and fState.Scroll follows it, so code that wants to scroll sets the bar,
  // which also keeps the value in range.
  connect(fScrollBar, &QScrollBar::valueChanged, this, [this](int aValue) {
    fState.Scroll = float(aValue);
    Invalidate();
  });
  layout->addWidget(fScrollBar);
  setCentralWidget(central);

  fCaption = new QLabel(this);
  fProgress = new QProgressBar(this);
  fProgress->setMaximumWidth(200);
  fProgress->hide();
  statusBar()->addWidget(fCaption, 1);
  statusBar()->addPermanentWidget(fProgress);
  SetTint(false, fTintColor);
  resize(1024, 700);
}

// The first call creates the renderer. An exception is caught here and reported, so it does not
// pass into Qt's event loop. FrameDrawn is called after a failed frame too, as long as the
// renderer exists.
void TfrmVtView::OnRender() {
  try {
    if (!fRender) StartRenderer();
    Draw();
    fRender->EndFrame();
    emit FrameDrawn();
  } catch (const std::exception& e) {
    fReportError(Shown(e.what()));
  }
  if (fRender) fShown->FrameDrawn();
}

void TfrmVtView::StartRenderer() {
  fRender = std::make_unique<vt::TRender>(fRenderControl, fRenderControl->width(), fRenderControl->height(), false);
  if (fRenderControl->h_DC) fRenderControl->h_DC->installEventFilter(this);
  UpdateActions();
  // Loading draws textures: it runs once the context exists, outside the paint.
  QTimer::singleShot(0, this, [this] {
    // The actions are taken out before they run, so the member list cannot change under the loop.
    // A moved-from vector has no defined content, hence the clear.
    auto pending = std::move(fPending);
    fPending.clear();
    for (auto& action : pending) action();
  });
}

void TfrmVtView::MakeCurrent() {
  if (fRenderControl->h_RC && fRenderControl->h_DC) fRenderControl->h_RC->makeCurrent(fRenderControl->h_DC);
}

void TfrmVtView::Draw() {
  MakeCurrent();
  fRender->BeginFrame();
  const TCompareScene compare = CompareScene();
  DrawScene(Source(), fState, fRender->ScreenX(), fRender->ScreenY(), &compare);
  fRender->RenderBrightness(fBrightness);
}

// Starting a single-shot timer that is already running only restarts it, so several changes in one
// turn still give one frame.
void TfrmVtView::Invalidate() { fFrameTimer.start(); }

// Runs the action at once when the renderer exists, else queues it; queued actions run in the
// order they came.
void TfrmVtView::RunWhenReady(std::function<void()> aAction) {
  if (fRender)
    aAction();
  else
    fPending.push_back(std::move(aAction));
}

void TfrmVtView::ConnectSource() {
  // The two callbacks let the source make the context current and ask which sprites are in view
  // without knowing the window.
  fShown = std::make_unique<TShownSource>([this] { MakeCurrent(); },
                                          [this](const TSpriteSource& aSource) { return SpritesInView(aSource); });
  connect(fShown.get(), &TShownSource::Started, this, &TfrmVtView::LoadingStarted);
  connect(fShown.get(), &TShownSource::StepShown, this, &TfrmVtView::StepCaption);
  connect(fShown.get(), &TShownSource::StepDone, this, &TfrmVtView::StepProgress);
  connect(fShown.get(), &TShownSource::Progress, this, &TfrmVtView::LoadingProgress);
  connect(fShown.get(), &TShownSource::Replaced, this, &TfrmVtView::SourceReplaced);
  connect(fShown.get(), &TShownSource::Ready, this, &TfrmVtView::SourceReady);
  connect(fShown.get(), &TShownSource::Failed, this, &TfrmVtView::LoadingFailed);
  connect(fShown.get(), &TShownSource::Error, this, [this](const QString& aMessage) { fReportError(aMessage); });
  connect(fShown.get(), &TShownSource::Reloaded, this, &TfrmVtView::ShowReloaded);
  connect(fShown.get(), &TShownSource::ComparisonFinished, this, &TfrmVtView::ShowComparison);
}

void TfrmVtView::OpenGameFolder(const QString& aFolder, const QString& aKindOption) {
  // The strings are captured by value because the action may run long after this call has
  // returned.
  RunWhenReady([this, aFolder, aKindOption] { fShown->OpenGameFolder(aFolder, aKindOption); });
}

void TfrmVtView::OpenArchive(const QString& aArchive, const QString& aKindOption) {
  RunWhenReady([this, aArchive, aKindOption] { fShown->OpenPack(aArchive, aKindOption, fGameFolder); });
}

void TfrmVtView::LoadingStarted(int aSteps) {
  fProgress->setRange(0, aSteps);
  fProgress->setValue(0);
  fProgress->show();
  UpdateActions();
}

void TfrmVtView::LoadingProgress(int aDone, int aTotal) {
  // A range of 0 to 0 would turn Qt's progress bar into a busy indicator, so the total is at least
  // 1.
  fProgress->setRange(0, std::max(aTotal, 1));
  fProgress->setValue(aDone);
}

// Takes over a newly shown source: watches its path, resets the view to the pack asked for and,
// after a reload, puts the kept view back. The kept view must come last, since ShowSource selects
// a pack and scrolls to the top.
void TfrmVtView::SourceReplaced() {
  const TSpriteSource* source = Source();
  fWatcher.Watch(source->Path, source->ExchangeFolder);
  RememberSource();
  // The last game folder is remembered while an archive is shown, as OpenArchive, Reload and
  // CompareWith pass it on.
  if (!source->GameFolder.empty()) fGameFolder = source->GameFolder;
  fProgress->hide();
  fCaption->setText(Shown(source->Name));
  UpdateActions();
  ShowSource(fShown->KindAsked());
  if (fKeptState) {
    // A reload: the same view of the same pack.
    const TViewState kept = *std::exchange(fKeptState, std::nullopt);
    // The order matters: the pack sets the range of sprite numbers, and switching to the sprite
    // view fits SpriteZoom anew, so the kept zooms are written after both.
    SelectPack(kept.Kind);
    SelectSprite(kept.Sprite);
    SetViewMode(kept.Mode);
    fState.Zoom = kept.Zoom;
    fState.SpriteZoom = kept.SpriteZoom;
    ShowZoom();
    // The range must match the kept zoom before the bar is set, or the bar would cut the kept
    // position to the old range.
    UpdateScrollRange();
    fScrollBar->setValue(int(kept.Scroll));
  }
  Invalidate();
  emit SourceShown();
}

void TfrmVtView::SourceReady(bool aMade) {
  UpdateActions();
  Invalidate();
  emit OpenFinished(aMade);
}

std::vector<int32_t> TfrmVtView::SpritesInView(const TSpriteSource& aSource) const {
  std::vector<int32_t> sprites;
  // The kind the source opens with is the one in view.
  const vt::TRXType kind = fShown->KindAsked().value_or(aSource.Single ? aSource.Single->RT() : fState.Kind);
  // Nothing is listed for a game folder, for a pack of another kind than the one in view, or
  // before the renderer can tell the size of the view.
  if (!aSource.Single || aSource.Single->RT() != kind || !fRender) return sprites;
  const int32_t count = aSource.Single->RXData().Count;
  // The view the new source opens in: a reload's kept one, else the top of the pack.
  TViewState state = fState;
  state.Scroll = 0;
  if (fKeptState) state = *fKeptState;
  if (state.Mode == TViewMode::Sprite && state.Sprite <= count) sprites.push_back(state.Sprite);
  if (state.Mode == TViewMode::Grid) {
    // Only the cells that the view crosses count: a scroll of 0 at zoom 1 in a view 800 x 480
    // covers rows 0 to 9 of 16 columns, so sprites 1 to 160, or fewer if the pack is smaller.
    const TGridLayout grid(fRender->ScreenX(), state.Zoom, state.Scroll);
    const int32_t last = std::min(grid.LastVisible(fRender->ScreenY(), count), count);
    for (int32_t i = std::max(grid.FirstVisible(), 1); i <= last; ++i) sprites.push_back(i);
  }
  return sprites;
}

void TfrmVtView::LoadingFailed(const QString& aMessage) {
  // Dropped so that the next source opened does not take over the view of a reload that failed.
  fKeptState.reset();
  fProgress->hide();
  fCaption->setText(Source() ? Shown(Source()->Name) : QString());
  UpdateActions();
  fReportError(aMessage);
  emit OpenFinished(false);
}

void TfrmVtView::StepCaption(const QString& aCaption) {
  fCaption->setText(aCaption);
  emit CaptionShown(aCaption);
}

void TfrmVtView::StepProgress() { fProgress->setValue(fProgress->value() + 1); }

void TfrmVtView::ShowSource(std::optional<vt::TRXType> aKind) {
  UpdateTitle();
  UpdatePackList();
  vt::TRXType kind = vt::rxTrees;
  if (aKind) {
    kind = *aKind;
  } else {
    // Counts down so that the lowest kind with sprites is the one that remains; if no kind has
    // sprites, the trees stay chosen.
    for (int t = vt::RXTypeCount - 1; t >= 0; --t)
      if (Source()->Data(vt::TRXType(t)).Count > 0) kind = vt::TRXType(t);
  }
  SelectPack(kind);
}

void TfrmVtView::UpdatePackList() {
  const QSignalBlocker blocker(fPackBox);
  for (int t = 0; t < vt::RXTypeCount; ++t) {
    const int32_t count = Source() ? Source()->Data(vt::TRXType(t)).Count : 0;
    fPackBox->setItemText(t, QString("%1 (%2)").arg(vt::RXInfoTable[size_t(t)].FileName).arg(count));
  }
}

void TfrmVtView::SelectPack(vt::TRXType aKind) {
  fState.Kind = aKind;
  {
    // Without the blocker, the new index would call SelectPack again through the box's signal.
    const QSignalBlocker blocker(fPackBox);
    fPackBox->setCurrentIndex(aKind);
  }
  fScrollBar->setValue(0);
  ShowPack();
}

void TfrmVtView::ShowPack() {
  const int32_t count = GridCount(Source(), fState, CompareScene().Comparison);
  // A selection past the end moves to the last sprite: 500 in a pack of 120 becomes 120. An empty
  // pack gives 1, so the box keeps a valid range.
  fState.Sprite = std::clamp(fState.Sprite, 1, std::max(count, 1));
  {
    const QSignalBlocker blocker(fSpriteBox);
    fSpriteBox->setRange(1, std::max(count, 1));
    fSpriteBox->setValue(fState.Sprite);
  }
  UpdateScrollRange();
  UpdateDetails();
  UpdateDiffPicture();
  Invalidate();
}

void TfrmVtView::SetViewMode(TViewMode aMode) {
  // The sprite view opens with the selected sprite as large as it fits; the
  // zoom box then tells the scale it is shown at.
  if (aMode == TViewMode::Sprite && fState.Mode != TViewMode::Sprite) {
    // The fit is worked out on a copy that already has the new mode, because fState still holds
    // the old one. Asking for the sprite view while it is shown skips this and keeps the user's
    // zoom.
    TViewState sprite = fState;
    sprite.Mode = aMode;
    fState.SpriteZoom =
        SpriteFitZoom(Source(), sprite, fRenderControl->width(), fRenderControl->height(), CompareScene().Comparison);
  }
  fState.Mode = aMode;
  {
    const QSignalBlocker blocker(fViewBox);
    fViewBox->setCurrentIndex(int(aMode));
  }
  ShowZoom();
  fScrollBar->setValue(0);
  // The new mode has another scene height, so the range is set before ShowSelection moves the bar,
  // which would otherwise stop at the old limit.
  UpdateScrollRange();
  if (aMode == TViewMode::Grid) ShowSelection();
  Invalidate();
}

// Returns false and changes nothing without a source or for a number outside the grid;
// GoToDifference relies on that answer. It does not scroll, so callers that want the sprite in
// view call ShowSelection afterwards.
bool TfrmVtView::SelectSprite(int32_t aNumber) {
  if (!Source() || aNumber < 1 || aNumber > GridCount(Source(), fState, CompareScene().Comparison)) return false;
  fState.Sprite = aNumber;
  {
    const QSignalBlocker blocker(fSpriteBox);
    fSpriteBox->setValue(aNumber);
  }
  UpdateDetails();
  UpdateDiffPicture();
  Invalidate();
  return true;
}

void TfrmVtView::SetTint(bool aOn, const QColor& aColor) {
  fTintColor = aColor;
  fState.Tint = aOn;
  fState.TintColor = {float(aColor.redF()), float(aColor.greenF()), float(aColor.blueF())};
  {
    const QSignalBlocker blocker(fTintBox);
    fTintBox->setChecked(aOn);
  }
  fTintButton->setStyleSheet(QString("background-color: %1").arg(aColor.name()));
  Invalidate();
}

void TfrmVtView::SetBrightness(int aValue) {
  // Clamped before the cast, since 300 as an 8-bit value would become 44.
  fBrightness = uint8_t(std::clamp(aValue, 0, 20));
  {
    const QSignalBlocker blocker(fBrightnessBox);
    fBrightnessBox->setValue(fBrightness);
  }
  Invalidate();
}

void TfrmVtView::UpdateDetails() {
  const vt::TRXData* pack = Source() ? &Source()->Data(fState.Kind) : nullptr;
  const TComparison* comparison = CompareScene().Comparison;
  // With a comparison of this kind, its counts and the difference take the place of the sprite's
  // own data.
  if (comparison) {
    const vt::TSpriteDifference* difference = comparison->Difference(fState.Sprite);
    // One text for each count, so that each takes its own plural form.
    fDetails->setText(QStringList{tr("Sprite %1").arg(fState.Sprite),
                                  tr("A: %n sprite(s)", nullptr, comparison->Result.CountA),
                                  tr("B: %n sprite(s)", nullptr, comparison->Result.CountB),
                                  tr("%n differ(s)", nullptr, int(comparison->Result.Sprites.size())),
                                  tr("This one: %1").arg(difference ? ShownDifference(*difference) : tr("the same"))}
                          .join('\n'));
    return;
  }
  if (pack == nullptr || pack->Count == 0) {
    fDetails->setText(tr("No sprites"));
    return;
  }
  // The sprite number is the index itself, without subtracting 1. It must lie within the pack, so
  // ShowPack clamps the selection before it calls this.
  const auto i = size_t(fState.Sprite);
  if (pack->Flag[i] == 0) {
    fDetails->setText(tr("Sprite %1 of %2\nEmpty slot").arg(fState.Sprite).arg(pack->Count));
    return;
  }
  fDetails->setText(tr("Sprite %1 of %2\nSize: %3 × %4\nPivot: %5, %6\nMask: %7")
                        .arg(fState.Sprite)
                        .arg(pack->Count)
                        .arg(pack->Size[i].X)
                        .arg(pack->Size[i].Y)
                        .arg(pack->Pivot[i].X)
                        .arg(pack->Pivot[i].Y)
                        .arg(pack->HasMask[i] ? tr("yes") : tr("no")));
}

void TfrmVtView::UpdateScrollRange() {
  const float height = SceneHeight(Source(), fState, fRenderControl->width(), CompareScene().Comparison);
  // Only the part that does not fit can be scrolled: a scene of 1200 in a control 700 high gives a
  // range of 500, and one that fits gives 0.
  const int range = std::max(0, int(height) - fRenderControl->height());
  fScrollBar->setRange(0, range);
  fScrollBar->setPageStep(std::max(1, fRenderControl->height()));
  fScrollBar->setSingleStep(int(GridCellSize * fState.Zoom));
  // Read back because a smaller range may have pulled the bar's value in.
  fState.Scroll = float(fScrollBar->value());
}

void TfrmVtView::OnWheel(QWheelEvent& aEvent) {
  // One notch of a common wheel is 120. With Ctrl, a notch up adds one step of 25 percent; without
  // it, a notch up lowers the scroll value by one cell of the grid.
  const int steps = aEvent.angleDelta().y() / 120;
  if (aEvent.modifiers() & Qt::ControlModifier)
    fZoomBox->setValue(fZoomBox->value() + steps * fZoomBox->singleStep());
  else
    fScrollBar->setValue(fScrollBar->value() - steps * fScrollBar->singleStep());
}

void TfrmVtView::SetOutlines(bool aOn) {
  fState.Outlines = aOn;
  const QSignalBlocker blocker(fOutlinesAction);
  fOutlinesAction->setChecked(aOn);
  Invalidate();
}

QString TfrmVtView::StatusText() const { return fCaption->text(); }

void TfrmVtView::OpenFolder(const QString& aFolder, const QString& aKindOption) {
  RunWhenReady([this, aFolder, aKindOption] { fShown->OpenPack(aFolder, aKindOption, {}); });
}

void TfrmVtView::Reload() {
  if (!Source() || Loading()) return;
  // Kept before the reload starts, because SpritesInView and SourceReplaced read it while the new
  // source comes in.
  fKeptState = fState;
  fShown->Reload(fState.Kind, fGameFolder);
}

void TfrmVtView::SetWatching(bool aOn) {
  fWatcher.SetEnabled(aOn);
  const QSignalBlocker blocker(fWatchAction);
  fWatchAction->setChecked(aOn);
}

void TfrmVtView::ShowReloaded(const TReloadReport& aReport) {
  // Only the first error fits in the caption. The pack list and the view are refreshed either way,
  // and SourceReloaded is sent in both cases.
  if (!aReport.Errors.empty())
    fCaption->setText(tr("Not reloaded: %1").arg(Shown(aReport.Errors.front())));
  else
    fCaption->setText(
        tr("%1: %n sprite(s) reloaded", nullptr, int(aReport.Reloaded.size())).arg(Shown(Source()->Name)));
  UpdatePackList();
  ShowPack();
  emit SourceReloaded();
}

// Checks the other path and starts the comparison. True means only that it was started; the
// outcome arrives later in ShowComparison. A refusal is reported and leaves the shown view as it
// was.
bool TfrmVtView::CompareWith(const QString& aOther) {
  if (!Source() || !fRender || Loading()) {
    fReportError(tr("Open a source to compare first"));
    return false;
  }
  const vt::TRXType kind = fState.Kind;
  std::filesystem::path other = aOther.toStdString();
  try {
    // With an error code these calls return false instead of throwing, so a path that cannot be
    // examined is reported as not there.
    std::error_code ec;
    if (!std::filesystem::exists(other, ec)) {
      fReportError(tr("No such file or folder: %1").arg(Shown(other.string())));
      return false;
    }
    // A game folder is narrowed to the one archive of the shown kind. For other paths the kind is
    // checked when it can be told; an empty list of kinds does not refuse the path.
    if (std::filesystem::is_directory(other, ec) && HasSpritePacks(other)) {
      // A game folder: its archive of the shown pack's kind.
      const std::optional<std::filesystem::path> archive = GameArchive(other, kind);
      if (!archive) {
        fReportError(tr("The game folder %1 has no %2 archive to compare with")
                         .arg(Shown(other.string()), vt::RXInfoTable[size_t(kind)].FileName));
        return false;
      }
      other = *archive;
    } else if (const std::vector<vt::TRXType> kinds = vt::SpriteSourceKinds(other);
               !kinds.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
      // Read as the shown kind, another kind's pack would differ in every sprite.
      fReportError(
          tr("%1 holds %2 sprites; the shown pack holds %3")
              .arg(Shown(other.string()), vt::RXKindNames[size_t(kinds.front())], vt::RXKindNames[size_t(kind)]));
      return false;
    }
  } catch (const std::exception& e) {
    fReportError(Shown(e.what()));
    return false;
  }
  fShown->CompareWith(other, kind, fGameFolder);
  UpdateActions();
  return true;
}

void TfrmVtView::ShowComparison(bool aMade, const QString& aCaption) {
  fProgress->hide();
  if (aMade) {
    const TComparison* comparison = Comparison();
    fCaption->setText(!aCaption.isEmpty()
                          ? aCaption
                          : tr("%1 against %2: %n sprite(s) differ", nullptr, int(comparison->Result.Sprites.size()))
                                .arg(Shown(Source()->Name), Shown(comparison->B->Name)));
    // The comparison can change the number of sprites in the grid, so the pack is selected again
    // to renew the range, the details and the scroll position.
    SelectPack(fState.Kind);
  } else {
    fCaption->setText(Shown(Source()->Name));
  }
  UpdateActions();
  emit ComparisonFinished(aMade);
}

void TfrmVtView::EndComparison() {
  fShown->EndComparison();
  UpdateActions();
  // Without the comparison the grid may be shorter, and ShowPack brings the selection back inside
  // it.
  ShowPack();
}

TCompareScene TfrmVtView::CompareScene() const { return fShown->CompareScene(fState.Kind); }

void TfrmVtView::UpdateDiffPicture() {
  if (fRender) fShown->ShowDifferenceOf(fState.Kind, fState.Sprite);
}

bool TfrmVtView::GoToDifference(bool aForward) {
  const TComparison* comparison = CompareScene().Comparison;
  if (!comparison) return false;
  const std::optional<int32_t> next = comparison->NextDifference(fState.Sprite, aForward);
  if (!next || !SelectSprite(*next)) return false;
  ShowSelection();
  return true;
}

void TfrmVtView::MoveSelection(TGridMove aMove) {
  if (!Source()) return;
  // The sprite view shows one sprite and has no rows, so up and down step by one there.
  if (fState.Mode == TViewMode::Sprite && aMove == TGridMove::Up) aMove = TGridMove::Left;
  if (fState.Mode == TViewMode::Sprite && aMove == TGridMove::Down) aMove = TGridMove::Right;
  const TGridLayout grid(fRenderControl->width(), fState.Zoom);
  // One row less than fits, so a page keeps a row in common with the last: 700 / 48 gives 14 rows,
  // so a page moves 13.
  const int rows = std::max(1, int(float(fRenderControl->height()) / grid.CellSize()) - 1);
  const int32_t count = GridCount(Source(), fState, CompareScene().Comparison);
  // The qualified name is needed because this method hides the free function of the same name. For
  // an empty grid that function returns 1, which SelectSprite then refuses.
  SelectSprite(vtview::MoveSelection(fState.Sprite, aMove, count, grid.Columns(), rows));
  ShowSelection();
}

void TfrmVtView::ShowSelection() {
  if (fState.Mode != TViewMode::Grid) return;
  // Built with a scroll of 0, as ScrollToShow expects; the current scroll goes in separately.
  const TGridLayout grid(fRenderControl->width(), fState.Zoom);
  fScrollBar->setValue(int(ScrollToShow(grid, fState.Sprite, float(fScrollBar->value()), fRenderControl->height())));
}

void TfrmVtView::SetZoom(float aZoom) {
  // Set through the box on purpose: its signal stores the zoom for the current mode, renews the
  // scroll range and draws. Rounding keeps a float just under a whole percent from losing one.
  fZoomBox->setValue(int(std::lround(std::clamp(aZoom, MinZoom, MaxZoom) * 100)));
}

void TfrmVtView::ShowZoom() {
  // The other direction, from state to box. Unblocked, the signal would write the percent-rounded
  // value back into the state.
  const QSignalBlocker blocker(fZoomBox);
  fZoomBox->setValue(int(std::lround(fState.ViewZoom() * 100)));
}

void TfrmVtView::SetBackground(TBackground aBackground) {
  fState.Background = aBackground;
  // Stored at once, not when the window closes.
  OpenSettings()->setValue("background", int(aBackground));
  Invalidate();
}

}  // namespace vtview
