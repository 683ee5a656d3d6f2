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
#include "SpriteReload.h"
#include "VT_CommonUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_Render.h"
#include "VT_RenderControl.h"
#include "VT_TextureSink.h"
#include "ViewerLanguage.h"

namespace vtview {

namespace {

QString Text(const std::string& aText) { return QString::fromStdString(aText); }
// A message or a name as the status bar, the title and dialogs show it: a
// file's name carries no control characters there, and none fills the screen.
QString Shown(const std::string& aText) { return QString::fromStdString(vt::Printable(aText, 1000)); }

}  // namespace

TfrmVtView::TfrmVtView(TErrorReporter aReportError) : fReportError(std::move(aReportError)) {
  if (!fReportError)
    fReportError = [this](const QString& aMessage) { QMessageBox::critical(this, tr("vtview"), aMessage); };
  setAcceptDrops(true);
  BuildMenus();
  BuildViewMenu();
  BuildGoMenu();
  BuildSpriteMenu();
  menuBar()->addMenu(new vt::TLanguageMenu("vtview", OpenSettings, this));
  BuildControls();
  RetranslateUi();
  ConnectLoader();
  connect(&fWatcher, &TSourceWatcher::Settled, this, &TfrmVtView::ReloadChangedFiles);
  connect(&fWatcher, &TSourceWatcher::Interrupted, fCaption, &QLabel::setText);
  // Changes are drawn at the next turn of the event loop, all at once. The
  // control's update request was seen to get lost after a long load under
  // Xvfb, leaving the window unchanged.
  fFrameTimer.setSingleShot(true);
  fFrameTimer.setInterval(0);
  connect(&fFrameTimer, &QTimer::timeout, this, [this] {
    if (fRender) OnRender();
  });
  UpdateActions();
  UpdateDetails();
  ReadSettings();
}

TfrmVtView::~TfrmVtView() {
  // A running loader stops before the renderer, whose context its textures
  // need, goes.
  fLoader.reset();
  if (fRender && fDiffTexture != 0) {
    MakeCurrent();
    vt::TRender::DeleteTexture(fDiffTexture);
  }
  // The context goes with the renderer, and its textures with it.
  fRender.reset();
}

void TfrmVtView::BuildMenus() {
  fFileMenu = menuBar()->addMenu(QString());
  fOpenGameAction = fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseGameFolder);
  fOpenGameAction->setShortcut(QKeySequence("Ctrl+G"));
  fOpenArchiveAction = fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseArchive);
  fOpenArchiveAction->setShortcut(QKeySequence::Open);
  fOpenFolderAction =
      Translated(fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseFolder), QT_TR_NOOP("Open &folder…"));
  fOpenFolderAction->setShortcut(QKeySequence("Ctrl+Shift+O"));
  fRecentMenu = Translated(fFileMenu->addMenu(QString()), QT_TR_NOOP("Open &recent"));
  fCompareAction =
      Translated(fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseComparison), QT_TR_NOOP("&Compare with…"));
  fCompareAction->setShortcut(QKeySequence("Ctrl+D"));
  fScreenshotAction = fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseScreenshot);
  fScreenshotAction->setShortcut(QKeySequence::Save);
  fFileMenu->addSeparator();
  fQuitAction = fFileMenu->addAction(QString(), QKeySequence::Quit, this, &QWidget::close);
}

void TfrmVtView::changeEvent(QEvent* aEvent) {
  if (aEvent->type() == QEvent::LanguageChange) RetranslateUi();
  QMainWindow::changeEvent(aEvent);
}

void TfrmVtView::RetranslateUi() {
  UseCaptionLanguage(vt::CurrentLanguage(), vt::SystemLanguages());
  fFileMenu->setTitle(tr("&File"));
  fOpenGameAction->setText(tr("Open &game folder…"));
  fOpenArchiveAction->setText(tr("&Open archive…"));
  fScreenshotAction->setText(tr("&Save screenshot…"));
  fQuitAction->setText(tr("&Quit"));
  for (const auto& [action, text] : fActionTexts) action->setText(tr(text));
  for (const auto& [menu, text] : fMenuTexts) menu->setTitle(tr(text));
  UpdateRecentMenu();
  for (const auto& [label, text] : fFormLabels) label->setText(tr(text));
  fViewBox->setItemText(int(TViewMode::Grid), tr("Grid"));
  fViewBox->setItemText(int(TViewMode::Sprite), tr("Sprite"));
  fViewBox->setItemText(int(TViewMode::Atlases), tr("Atlases"));
  fZoomBox->setSuffix(tr(" %"));
  fTintBox->setText(tr("&Team colour"));
  UpdateDetails();
  UpdateTitle();
}

void TfrmVtView::UpdateTitle() { setWindowTitle(fSource ? tr("%1 – vtview").arg(Shown(fSource->Name)) : tr("vtview")); }

void TfrmVtView::BuildControls() {
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);

  auto* panel = new QWidget(central);
  panel->setFixedWidth(230);
  auto* form = new QFormLayout(panel);
  auto addRow = [this, form, panel](const char* aText, QWidget* aField) {
    auto* label = new QLabel(panel);
    label->setBuddy(aField);
    form->addRow(label, aField);
    fFormLabels.emplace_back(label, aText);
  };
  fPackBox = new QComboBox(panel);
  for (int t = 0; t < vt::RXTypeCount; ++t) fPackBox->addItem(vt::RXInfoTable[size_t(t)].FileName);
  connect(fPackBox, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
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
  fZoomBox->setRange(int(MinZoom * 100), int(MaxZoom * 100));
  fZoomBox->setSingleStep(25);
  fZoomBox->setValue(100);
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

void TfrmVtView::OnRender() {
  try {
    if (!fRender) StartRenderer();
    Draw();
    fRender->EndFrame();
    emit FrameDrawn();
  } catch (const std::exception& e) {
    fReportError(Shown(e.what()));
  }
  if (std::exchange(fAtlasesAfterFrame, false)) QTimer::singleShot(0, this, &TfrmVtView::MakeAllAtlases);
}

void TfrmVtView::StartRenderer() {
  fRender = std::make_unique<vt::TRender>(fRenderControl, fRenderControl->width(), fRenderControl->height(), false);
  if (fRenderControl->h_DC) fRenderControl->h_DC->installEventFilter(this);
  UpdateActions();
  // Loading draws textures: it runs once the context exists, outside the paint.
  QTimer::singleShot(0, this, [this] {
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
  DrawScene(fSource.get(), fState, fRender->ScreenX(), fRender->ScreenY(), &compare);
  fRender->RenderBrightness(fBrightness);
}

std::optional<TPictureFormat> ScreenshotFormat(const std::filesystem::path& aFile) {
  const std::string extension = vt::LowerCase(aFile.extension().string());
  if (extension == ".png") return TPictureFormat::Png;
  if (extension == ".jpg" || extension == ".jpeg") return TPictureFormat::Jpeg;
  return std::nullopt;
}

void TfrmVtView::SaveScreenshot(const std::filesystem::path& aFile) {
  const std::optional<TPictureFormat> format = ScreenshotFormat(aFile);
  if (!format)
    throw std::runtime_error(
        tr("A screenshot is a .png or a .jpg picture, not '%1'").arg(Shown(aFile.filename().string())).toStdString());
  if (!fRender) throw std::runtime_error(tr("Nothing is drawn yet").toStdString());
  Draw();
  if (*format == TPictureFormat::Png)
    vt::WritePngFile(fRender->ScreenX(), fRender->ScreenY(), fRender->ReadScreen(), aFile);
  else
    fRender->DoPrintScreen(aFile);
  fRender->EndFrame();
}

void TfrmVtView::Invalidate() { fFrameTimer.start(); }

void TfrmVtView::RunWhenReady(std::function<void()> aAction) {
  if (fRender)
    aAction();
  else
    fPending.push_back(std::move(aAction));
}

void TfrmVtView::ConnectLoader() {
  fLoader = std::make_unique<TSourceLoader>([this] { MakeCurrent(); });
  connect(fLoader.get(), &TSourceLoader::Started, this, &TfrmVtView::LoadingStarted);
  connect(fLoader.get(), &TSourceLoader::StepShown, this, &TfrmVtView::StepCaption);
  connect(fLoader.get(), &TSourceLoader::StepDone, this, &TfrmVtView::StepProgress);
  connect(fLoader.get(), &TSourceLoader::Finished, this, &TfrmVtView::LoadingFinished);
  connect(fLoader.get(), &TSourceLoader::Failed, this, &TfrmVtView::LoadingFailed);
}

void TfrmVtView::OpenGameFolder(const QString& aFolder, const QString& aKindOption) {
  RunWhenReady([this, aFolder, aKindOption] { fLoader->OpenGameFolder(aFolder, aKindOption); });
}

void TfrmVtView::OpenArchive(const QString& aArchive, const QString& aKindOption) {
  RunWhenReady([this, aArchive, aKindOption] { fLoader->OpenArchive(aArchive, aKindOption, fGameFolder); });
}

void TfrmVtView::LoadingStarted(int aSteps) {
  fProgress->setRange(0, aSteps);
  fProgress->setValue(0);
  fProgress->show();
  UpdateActions();
}

void TfrmVtView::LoadingFinished() {
  std::unique_ptr<TSpriteSource> source = fLoader->TakeSource();
  MakeCurrent();
  if (fSource) DeleteTextures(fSource->Tex);
  fSource = std::move(source);
  fAtlasesInView.clear();
  fChangedAfterAtlases.clear();
  fWatcher.Watch(fSource->Path, fSource->ExchangeFolder);
  RememberSource();
  if (!fSource->GameFolder.empty()) fGameFolder = fSource->GameFolder;
  fProgress->hide();
  fCaption->setText(Shown(fSource->Name));
  UpdateActions();
  ShowSource(fLoader->Kind());
  if (fKeptState) {
    // A reload: the same view of the same pack, and what it is compared with again.
    const TViewState kept = *std::exchange(fKeptState, std::nullopt);
    if (fCompare) {
      try {
        fCompare->PixelsOfA = ReadPixelsOfShown(fCompare->Kind);
        fCompare->Refresh(*fSource);
      } catch (const std::exception& e) {
        fReportError(Shown(e.what()));
        EndComparison();
      }
    }
    SelectPack(kept.Kind);
    SelectSprite(kept.Sprite);
    SetViewMode(kept.Mode);
    fState.Zoom = kept.Zoom;
    fState.SpriteZoom = kept.SpriteZoom;
    ShowZoom();
    UpdateScrollRange();
    fScrollBar->setValue(int(kept.Scroll));
  } else {
    EndComparison();
  }
  // The atlas view shows the pack's atlases themselves: no early frame.
  const bool early = fSource->NeedsAtlases && fState.Mode != TViewMode::Atlases;
  if (early) MakeAtlasesInView();
  emit SourceShown();
  if (early) return;
  if (fSource->NeedsAtlases) return MakeAllAtlases();
  emit OpenFinished(true);
}

std::vector<int32_t> TfrmVtView::SpritesInView() const {
  std::vector<int32_t> sprites;
  if (!fSource->Single || fSource->Single->RT() != fState.Kind) return sprites;
  const int32_t count = fSource->Single->RXData().Count;
  if (fState.Mode == TViewMode::Sprite && fState.Sprite <= count) sprites.push_back(fState.Sprite);
  if (fState.Mode == TViewMode::Grid) {
    const TGridLayout grid(fRender->ScreenX(), fState.Zoom, fState.Scroll);
    const int32_t last = std::min(grid.LastVisible(fRender->ScreenY(), count), count);
    for (int32_t i = std::max(grid.FirstVisible(), 1); i <= last; ++i) sprites.push_back(i);
  }
  return sprites;
}

void TfrmVtView::MakeAtlasesInView() {
  MakeCurrent();
  try {
    fSource->Single->MakeGFXOf(SpritesInView(), true);
  } catch (const std::exception&) {
    // The pack's atlases follow at once and report what fails.
  }
  fAtlasesInView = TexturesOf(fSource->Tex);
  fAtlasesAfterFrame = true;
  UpdateActions();
  Invalidate();
}

void TfrmVtView::MakeAllAtlases() {
  if (!fSource || !fSource->NeedsAtlases) return;
  MakeCurrent();
  fSource->NeedsAtlases = false;
  bool made = true;
  try {
    fSource->Single->MakeGFX(true, 1, true);
  } catch (const std::exception& e) {
    made = false;
    fReportError(Shown(e.what()));
  }
  // Those in-view atlases that no sprite names any more; after a failure,
  // some sprites may still show from theirs.
  const std::set<uint32_t> named = TexturesOf(fSource->Tex);
  for (const uint32_t id : std::exchange(fAtlasesInView, {}))
    if (named.count(id) == 0) vt::TRender::DeleteTexture(id);
  UpdateActions();
  Invalidate();
  emit OpenFinished(made);
  if (!fChangedAfterAtlases.empty()) ReloadChangedFiles(std::exchange(fChangedAfterAtlases, {}));
}

void TfrmVtView::LoadingFailed(const QString& aMessage) {
  fKeptState.reset();
  fProgress->hide();
  fCaption->setText(fSource ? Shown(fSource->Name) : QString());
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
    for (int t = vt::RXTypeCount - 1; t >= 0; --t)
      if (fSource->Data(vt::TRXType(t)).Count > 0) kind = vt::TRXType(t);
  }
  SelectPack(kind);
}

void TfrmVtView::UpdatePackList() {
  const QSignalBlocker blocker(fPackBox);
  for (int t = 0; t < vt::RXTypeCount; ++t) {
    const int32_t count = fSource ? fSource->Data(vt::TRXType(t)).Count : 0;
    fPackBox->setItemText(t, QString("%1 (%2)").arg(vt::RXInfoTable[size_t(t)].FileName).arg(count));
  }
}

void TfrmVtView::SelectPack(vt::TRXType aKind) {
  fState.Kind = aKind;
  {
    const QSignalBlocker blocker(fPackBox);
    fPackBox->setCurrentIndex(aKind);
  }
  fScrollBar->setValue(0);
  ShowPack();
}

void TfrmVtView::ShowPack() {
  const int32_t count = GridCount(fSource.get(), fState, CompareScene().Comparison);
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
    TViewState sprite = fState;
    sprite.Mode = aMode;
    fState.SpriteZoom = SpriteFitZoom(fSource.get(), sprite, fRenderControl->width(), fRenderControl->height(),
                                      CompareScene().Comparison);
  }
  fState.Mode = aMode;
  {
    const QSignalBlocker blocker(fViewBox);
    fViewBox->setCurrentIndex(int(aMode));
  }
  ShowZoom();
  fScrollBar->setValue(0);
  UpdateScrollRange();
  if (aMode == TViewMode::Grid) ShowSelection();
  Invalidate();
}

bool TfrmVtView::SelectSprite(int32_t aNumber) {
  if (!fSource || aNumber < 1 || aNumber > GridCount(fSource.get(), fState, CompareScene().Comparison)) return false;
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
  fBrightness = uint8_t(std::clamp(aValue, 0, 20));
  {
    const QSignalBlocker blocker(fBrightnessBox);
    fBrightnessBox->setValue(fBrightness);
  }
  Invalidate();
}

void TfrmVtView::UpdateDetails() {
  const vt::TRXData* pack = fSource ? &fSource->Data(fState.Kind) : nullptr;
  const TComparison* comparison = CompareScene().Comparison;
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
  const float height = SceneHeight(fSource.get(), fState, fRenderControl->width(), CompareScene().Comparison);
  const int range = std::max(0, int(height) - fRenderControl->height());
  fScrollBar->setRange(0, range);
  fScrollBar->setPageStep(std::max(1, fRenderControl->height()));
  fScrollBar->setSingleStep(int(GridCellSize * fState.Zoom));
  fState.Scroll = float(fScrollBar->value());
}

void TfrmVtView::UpdateActions() {
  fOpenGameAction->setEnabled(!Loading());
  fOpenArchiveAction->setEnabled(!Loading());
  fScreenshotAction->setEnabled(fRender != nullptr);
  fOpenFolderAction->setEnabled(!Loading());
  fRecentMenu->setEnabled(!Loading());
  fCompareAction->setEnabled(!Loading() && fSource != nullptr);
  fReloadAction->setEnabled(!Loading() && fSource != nullptr);
  fNextDifferenceAction->setEnabled(fCompare != nullptr);
  fPreviousDifferenceAction->setEnabled(fCompare != nullptr);
  fSaveSpriteAction->setEnabled(fSource != nullptr);
  fCopySpriteAction->setEnabled(fSource != nullptr);
}

void TfrmVtView::OnWheel(QWheelEvent& aEvent) {
  const int steps = aEvent.angleDelta().y() / 120;
  if (aEvent.modifiers() & Qt::ControlModifier)
    fZoomBox->setValue(fZoomBox->value() + steps * fZoomBox->singleStep());
  else
    fScrollBar->setValue(fScrollBar->value() - steps * fScrollBar->singleStep());
}

void TfrmVtView::ChooseGameFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, tr("Open game folder"));
  if (!folder.isEmpty()) OpenGameFolder(folder);
}

void TfrmVtView::ChooseArchive() {
  const QString archive =
      QFileDialog::getOpenFileName(this, tr("Open archive"), {}, tr("Sprite archives (*.rxx *.rx *.RXX *.RX)"));
  if (!archive.isEmpty()) OpenArchiveAskingKind(archive);
}

void TfrmVtView::OpenArchiveAskingKind(const QString& archive) {
  if (vt::RXTypeOfArchive(archive.toStdString())) return OpenArchive(archive);
  // Not a pack's own name: the user says which kind it holds.
  QStringList kinds;
  for (const char* name : vt::RXKindNames) kinds << name;
  bool chosen = false;
  const QString kind =
      QInputDialog::getItem(this, tr("Kind of pack"), tr("The archive holds sprites of:"), kinds, 0, false, &chosen);
  if (chosen) OpenArchive(archive, kind);
}

void TfrmVtView::ChooseScreenshot() {
  const QString png = tr("PNG pictures (*.png)"), jpeg = tr("JPEG pictures (*.jpg *.jpeg)");
  QString chosen;
  QString file = QFileDialog::getSaveFileName(this, tr("Save screenshot"), "vtview.png", png + ";;" + jpeg, &chosen);
  if (file.isEmpty()) return;
  // A name typed without an extension takes the chosen filter's.
  if (QFileInfo(file).suffix().isEmpty()) file += chosen == jpeg ? ".jpg" : ".png";
  try {
    SaveScreenshot(file.toStdString());
  } catch (const std::exception& e) {
    fReportError(Shown(e.what()));
  }
}

void TfrmVtView::ChooseTintColor() {
  const QColor color = QColorDialog::getColor(fTintColor, this, tr("Team colour"));
  if (color.isValid()) SetTint(true, color);
}

void TfrmVtView::BuildViewMenu() {
  QMenu* view = Translated(menuBar()->addMenu(QString()), QT_TR_NOOP("&View"));
  QAction* zoomIn = Translated(view->addAction(QString(), this, [this] { SetZoom(NextZoom(fState.ViewZoom(), true)); }),
                               QT_TR_NOOP("Zoom &in"));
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
  const std::pair<const char*, TBackground> choices[] = {{QT_TR_NOOP("&Dark"), TBackground::Dark},
                                                         {QT_TR_NOOP("&Light"), TBackground::Light},
                                                         {QT_TR_NOOP("&Checkerboard"), TBackground::Checker}};
  for (const auto& [text, choice] : choices) {
    QAction* action =
        Translated(background->addAction(QString(), this, [this, choice] { SetBackground(choice); }), text);
    action->setCheckable(true);
    action->setData(int(choice));
    backgrounds->addAction(action);
  }
  connect(background, &QMenu::aboutToShow, this, [this, backgrounds] {
    for (QAction* action : backgrounds->actions()) action->setChecked(action->data().toInt() == int(fState.Background));
  });
  view->addSeparator();
  fReloadAction = Translated(view->addAction(QString(), QKeySequence(Qt::Key_F5), this, &TfrmVtView::Reload),
                             QT_TR_NOOP("Re&load"));
  fWatchAction =
      Translated(view->addAction(QString(), this, &TfrmVtView::SetWatching), QT_TR_NOOP("&Watch for changes"));
  fWatchAction->setCheckable(true);
  fWatchAction->setChecked(true);
  fOutlinesAction =
      Translated(view->addAction(QString(), this, &TfrmVtView::SetOutlines), QT_TR_NOOP("Sprite o&utlines"));
  fOutlinesAction->setCheckable(true);
  fOutlinesAction->setChecked(true);
}

void TfrmVtView::SetOutlines(bool aOn) {
  fState.Outlines = aOn;
  const QSignalBlocker blocker(fOutlinesAction);
  fOutlinesAction->setChecked(aOn);
  Invalidate();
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
  for (const auto& [text, key, move] : moves)
    Translated(go->addAction(QString(), key, this, [this, move] { MoveSelection(move); }), text);
  go->addSeparator();
  QAction* open = Translated(go->addAction(QString(), this, [this] { SetViewMode(TViewMode::Sprite); }),
                             QT_TR_NOOP("&Open sprite"));
  open->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  Translated(go->addAction(QString(), QKeySequence(Qt::Key_Escape), this, [this] { SetViewMode(TViewMode::Grid); }),
             QT_TR_NOOP("&Back to the grid"));
  go->addSeparator();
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

void TfrmVtView::ReadSettings() {
  const std::unique_ptr<QSettings> settings = OpenSettings();
  fRecent.Read(*settings);
  const int background = settings->value("background", int(TBackground::Dark)).toInt();
  if (background >= 0 && background <= int(TBackground::Checker)) fState.Background = TBackground(background);
  UpdateRecentMenu();
}

void TfrmVtView::UpdateRecentMenu() {
  fRecentMenu->clear();
  const QList<TRecentSource>& items = fRecent.Items();
  for (int i = 0; i < items.size(); ++i)
    fRecentMenu->addAction(QString("&%1 %2").arg(i + 1).arg(items[i].Path), this, [this, i] { OpenRecent(i); });
  if (items.isEmpty()) fRecentMenu->addAction(tr("No recent sources"))->setEnabled(false);
}

void TfrmVtView::RememberSource() {
  TRecentSource recent;
  if (!fSource->GameFolder.empty() && fSource->Path.empty())
    recent = {TRecentSource::GameFolder, Text(fSource->GameFolder)};
  else
    recent = {fSource->ExchangeFolder ? TRecentSource::ExchangeFolder : TRecentSource::Archive, Text(fSource->Path)};
  fRecent.Add(recent);
  fRecent.Write(*OpenSettings());
  UpdateRecentMenu();
}

void TfrmVtView::OpenRecent(int aIndex) {
  if (aIndex < 0 || aIndex >= fRecent.Items().size()) return;
  const TRecentSource recent = fRecent.Items()[aIndex];
  const bool folder = recent.Kind != TRecentSource::Archive;
  const QFileInfo info(recent.Path);
  if (!info.exists() || info.isDir() != folder) {
    fRecent.Remove(recent);
    fRecent.Write(*OpenSettings());
    UpdateRecentMenu();
    fReportError(tr("%1 has gone; it is removed from the recent sources").arg(recent.Path));
    return;
  }
  switch (recent.Kind) {
    case TRecentSource::GameFolder: return OpenGameFolder(recent.Path);
    case TRecentSource::Archive: return OpenArchiveAskingKind(recent.Path);
    case TRecentSource::ExchangeFolder: return OpenFolder(recent.Path);
  }
}

QString TfrmVtView::StatusText() const { return fCaption->text(); }

void TfrmVtView::OpenFolder(const QString& aFolder, const QString& aKindOption) {
  RunWhenReady([this, aFolder, aKindOption] { fLoader->OpenFolder(aFolder, aKindOption); });
}

void TfrmVtView::OpenPath(const QString& aPath) {
  const QFileInfo info(aPath);
  if (!info.exists()) return fReportError(tr("No such file or folder: %1").arg(aPath));
  if (!info.isDir()) return OpenArchiveAskingKind(aPath);
  if (HasSpritePacks(aPath.toStdString()))
    OpenGameFolder(aPath);
  else
    OpenFolder(aPath);
}

void TfrmVtView::Reload() {
  if (!fSource || Loading()) return;
  fKeptState = fState;
  const QString kind = vt::RXKindNames[size_t(fState.Kind)];
  if (fSource->Path.empty())
    OpenGameFolder(Text(fSource->GameFolder), kind);
  else if (fSource->ExchangeFolder)
    OpenFolder(Text(fSource->Path), kind);
  else
    OpenArchive(Text(fSource->Path), kind);
}

void TfrmVtView::SetWatching(bool aOn) {
  fWatcher.SetEnabled(aOn);
  const QSignalBlocker blocker(fWatchAction);
  fWatchAction->setChecked(aOn);
}

void TfrmVtView::ReloadChangedFiles(const std::vector<std::string>& aChanged) {
  // Read once the source's atlases are made, which takes a turn or two.
  if (fSource && fSource->NeedsAtlases && !fLoader->Busy()) {
    fChangedAfterAtlases.insert(fChangedAfterAtlases.end(), aChanged.begin(), aChanged.end());
    return;
  }
  // A load on its way replaces the source; it is watched from then on.
  if (!fSource || Loading() || !fRender) return;
  MakeCurrent();
  TReloadReport report;
  try {
    report = ReloadChanged(*fSource, aChanged);
  } catch (const std::exception& e) {
    report.Errors.push_back(e.what());
  }
  if (fCompare) fCompare->Refresh(*fSource);
  if (!report.Errors.empty())
    fCaption->setText(tr("Not reloaded: %1").arg(Shown(report.Errors.front())));
  else
    fCaption->setText(tr("%1: %n sprite(s) reloaded", nullptr, int(report.Reloaded.size())).arg(Shown(fSource->Name)));
  UpdatePackList();
  ShowPack();
  emit SourceReloaded();
}

bool TfrmVtView::CompareWith(const QString& aOther) {
  if (!fSource || !fRender) {
    fReportError(tr("Open a source to compare first"));
    return false;
  }
  const vt::TRXType kind = fState.Kind;
  const QString kindName = vt::RXKindNames[size_t(kind)];
  std::filesystem::path other = aOther.toStdString();
  try {
    std::error_code ec;
    if (!std::filesystem::exists(other, ec)) {
      fReportError(tr("No such file or folder: %1").arg(Shown(other.string())));
      return false;
    }
    if (std::filesystem::is_directory(other, ec) && HasSpritePacks(other)) {
      // A game folder: its archive of the shown pack's kind.
      const std::optional<std::filesystem::path> archive = GameArchive(other, kind);
      if (!archive) {
        fReportError(tr("The game folder %1 has no %2 archive to compare with")
                         .arg(Shown(other.string()), vt::RXInfoTable[size_t(kind)].FileName));
        return false;
      }
      other = *archive;
    } else if (const std::vector<vt::TRXType> kinds = PackKindsOf(other);
               !kinds.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
      // Read as the shown kind, another kind's pack would differ in every sprite.
      fReportError(tr("%1 holds %2 sprites; the shown pack holds %3")
                       .arg(Shown(other.string()), vt::RXKindNames[size_t(kinds.front())], kindName));
      return false;
    }
  } catch (const std::exception& e) {
    fReportError(Shown(e.what()));
    return false;
  }
  MakeCurrent();
  std::unique_ptr<TSpriteSource> compared, pixelsOfA;
  try {
    std::string warning;
    compared = LoadPackSource(other, kind, fGameFolder, warning);
    if (!warning.empty()) fCaption->setText(Shown(warning));
    pixelsOfA = ReadPixelsOfShown(kind);
  } catch (const std::exception& e) {
    if (compared) DeleteTextures(compared->Tex);
    fReportError(Shown(e.what()));
    return false;
  }
  EndComparison();
  fCompare =
      std::make_unique<TComparison>(ComparePackSources(*fSource, kind, std::move(compared), std::move(pixelsOfA)));
  fCaption->setText(tr("%1 against %2: %n sprite(s) differ", nullptr, int(fCompare->Result.Sprites.size()))
                        .arg(Shown(fSource->Name), Shown(fCompare->B->Name)));
  UpdateActions();
  SelectPack(fState.Kind);
  return true;
}

std::unique_ptr<TSpriteSource> TfrmVtView::ReadPixelsOfShown(vt::TRXType aKind) const {
  if (!fSource || !fSource->Set) return nullptr;
  // A game folder without the archive shows an empty pack, which is all there is.
  const std::optional<std::filesystem::path> archive = GameArchive(fSource->GameFolder, aKind);
  if (!archive) return nullptr;
  std::string warning;
  return ReadArchive(*archive, aKind, {}, warning);
}

void TfrmVtView::EndComparison() {
  if (!fCompare) return;
  MakeCurrent();
  DeleteTextures(fCompare->B->Tex);
  if (fDiffTexture != 0) vt::TRender::DeleteTexture(fDiffTexture);
  fDiffTexture = 0;
  fDiffScene = {};
  fCompare.reset();
  UpdateActions();
}

TCompareScene TfrmVtView::CompareScene() const {
  if (!fCompare || fCompare->Kind != fState.Kind) return {};
  TCompareScene scene = fDiffScene;
  scene.Comparison = fCompare.get();
  return scene;
}

void TfrmVtView::UpdateDiffPicture() {
  if (!fRender) return;
  MakeCurrent();
  if (fDiffTexture != 0) vt::TRender::DeleteTexture(fDiffTexture);
  fDiffTexture = 0;
  fDiffScene = {};
  const TComparison* comparison = CompareScene().Comparison;
  if (!comparison || !comparison->Difference(fState.Sprite)) return;
  const TDiffPicture diff = DiffPicture(comparison->DataA(*fSource), comparison->B->Single->RXData(), fState.Sprite);
  if (diff.Width == 0 || diff.Height == 0) return;
  // Textures of any size are drawn alike; a power of two is what every driver takes.
  const auto side = [](int aSide) { return int(vt::NextPowerOfTwo(uint32_t(aSide))); };
  const int width = side(diff.Width), height = side(diff.Height);
  std::vector<uint32_t> texels(size_t(width) * size_t(height), 0);
  for (int y = 0; y < diff.Height; ++y)
    std::copy_n(diff.RGBA.data() + size_t(y) * size_t(diff.Width), diff.Width,
                texels.data() + size_t(y) * size_t(width));
  fDiffTexture = vt::SinkGenTexture(uint16_t(width), uint16_t(height), texels.data(), vt::tf_RGBA8);
  fDiffScene.Diff = {fDiffTexture, 0, 0, float(diff.Width) / float(width), float(diff.Height) / float(height)};
  fDiffScene.DiffWidth = diff.Width;
  fDiffScene.DiffHeight = diff.Height;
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
  if (!fSource) return;
  if (fState.Mode == TViewMode::Sprite && aMove == TGridMove::Up) aMove = TGridMove::Left;
  if (fState.Mode == TViewMode::Sprite && aMove == TGridMove::Down) aMove = TGridMove::Right;
  const TGridLayout grid(fRenderControl->width(), fState.Zoom);
  const int rows = std::max(1, int(float(fRenderControl->height()) / grid.CellSize()) - 1);
  const int32_t count = GridCount(fSource.get(), fState, CompareScene().Comparison);
  SelectSprite(vtview::MoveSelection(fState.Sprite, aMove, count, grid.Columns(), rows));
  ShowSelection();
}

void TfrmVtView::ShowSelection() {
  if (fState.Mode != TViewMode::Grid) return;
  const TGridLayout grid(fRenderControl->width(), fState.Zoom);
  fScrollBar->setValue(int(ScrollToShow(grid, fState.Sprite, float(fScrollBar->value()), fRenderControl->height())));
}

void TfrmVtView::SetZoom(float aZoom) {
  fZoomBox->setValue(int(std::lround(std::clamp(aZoom, MinZoom, MaxZoom) * 100)));
}

void TfrmVtView::ShowZoom() {
  const QSignalBlocker blocker(fZoomBox);
  fZoomBox->setValue(int(std::lround(fState.ViewZoom() * 100)));
}

void TfrmVtView::SetBackground(TBackground aBackground) {
  fState.Background = aBackground;
  OpenSettings()->setValue("background", int(aBackground));
  Invalidate();
}

vt::TVTSpritePack* TfrmVtView::ShownPack() {
  if (!fSource) return nullptr;
  if (fSource->Set) return &fSource->Set->Sprites(fState.Kind);
  return fSource->Single && fSource->Single->RT() == fState.Kind ? fSource->Single.get() : nullptr;
}

void TfrmVtView::SaveSprite(const std::filesystem::path& aFile) {
  vt::TVTSpritePack* pack = ShownPack();
  const auto i = size_t(fState.Sprite);
  if (!pack || fState.Sprite > pack->RXData().Count || pack->RXData().Flag[i] == 0)
    throw std::runtime_error(tr("Sprite %1 has no picture").arg(fState.Sprite).toStdString());
  const vt::TRXData& sprites = pack->RXData();
  // A game folder's packs drop their pixels once they are textures, as the game does.
  if (sprites.RGBA[i].size() != size_t(sprites.Size[i].X) * sprites.Size[i].Y || sprites.RGBA[i].empty())
    throw std::runtime_error(
        tr("The pixels of a game folder's packs are not kept: open the pack's archive to save its sprites")
            .toStdString());
  const std::filesystem::path stem = aFile.parent_path() / aFile.stem();
  pack->ExportImage(aFile.string(), fState.Sprite);
  if (sprites.HasMask[i]) pack->ExportMask(stem.string() + "a.png", fState.Sprite);
  const std::string pivot = vt::PivotFileText(sprites.Pivot[i]);
  vt::WriteFileAtomically(stem.string() + ".txt", pivot.data(), pivot.size());
}

bool TfrmVtView::CopySprite() {
  const vt::TVTSpritePack* pack = ShownPack();
  if (!pack || fState.Sprite > pack->RXData().Count) return false;
  const vt::TRXData& sprites = pack->RXData();
  const auto i = size_t(fState.Sprite);
  const int w = sprites.Size[i].X, h = sprites.Size[i].Y;
  if (sprites.Flag[i] == 0 || w == 0 || h == 0 || sprites.RGBA[i].size() != size_t(w) * size_t(h)) return false;
  // Red in the lowest byte: the bytes run R, G, B, A as RGBA8888 lays them out.
  const QImage image(reinterpret_cast<const uchar*>(sprites.RGBA[i].data()), w, h, w * 4, QImage::Format_RGBA8888);
  QGuiApplication::clipboard()->setImage(image.copy());
  fCaption->setText(tr("Sprite %1 copied").arg(fState.Sprite));
  return true;
}

void TfrmVtView::ChooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, tr("Open exchange folder"));
  if (!folder.isEmpty()) OpenFolder(folder);
}

void TfrmVtView::ChooseComparison() {
  // One dialog for both: an archive, or any file of an exchange folder for the folder.
  const QString file = QFileDialog::getOpenFileName(
      this, tr("Compare with"), {},
      tr("Sprite archives and exchange folders (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)"));
  if (file.isEmpty()) return;
  const QFileInfo info(file);
  const QString suffix = info.suffix().toLower();
  CompareWith(suffix == "rxx" || suffix == "rx" ? file : info.absolutePath());
}

void TfrmVtView::ChooseSpriteFile() {
  const QString file = QFileDialog::getSaveFileName(this, tr("Save sprite as PNG"),
                                                    Text(vt::ExchangeFileName(fState.Kind, fState.Sprite, ".png")),
                                                    tr("PNG pictures (*.png)"));
  if (file.isEmpty()) return;
  try {
    SaveSprite(file.toStdString());
    fCaption->setText(tr("Sprite %1 saved as %2").arg(fState.Sprite).arg(file));
  } catch (const std::exception& e) {
    fReportError(Shown(e.what()));
  }
}

bool TfrmVtView::eventFilter(QObject* aWatched, QEvent* aEvent) {
  // The drawing area is a window of its own: drops on it are the main window's.
  if (fRenderControl && aWatched == fRenderControl->h_DC) {
    if (aEvent->type() == QEvent::DragEnter) dragEnterEvent(static_cast<QDragEnterEvent*>(aEvent));
    if (aEvent->type() == QEvent::Drop) dropEvent(static_cast<QDropEvent*>(aEvent));
  }
  return QMainWindow::eventFilter(aWatched, aEvent);
}

void TfrmVtView::dragEnterEvent(QDragEnterEvent* aEvent) {
  const QList<QUrl> urls = aEvent->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile() && !Loading()) aEvent->acceptProposedAction();
}

void TfrmVtView::dropEvent(QDropEvent* aEvent) {
  const QList<QUrl> urls = aEvent->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile() || Loading()) return;
  aEvent->acceptProposedAction();
  OpenPath(urls.front().toLocalFile());
}

}  // namespace vtview
