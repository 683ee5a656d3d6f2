#include "VtViewWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <exception>

#include "Language.h"
#include "VT_CommonUtils.h"
#include "VT_Defaults.h"
#include "VT_Render.h"
#include "VT_RenderControl.h"
#include "ViewerLanguage.h"

namespace vtview {

namespace {

QString Text(const std::string& aText) { return QString::fromStdString(aText); }

}  // namespace

TfrmVtView::TfrmVtView(TErrorReporter aReportError) : fReportError(std::move(aReportError)) {
  if (!fReportError)
    fReportError = [this](const QString& aMessage) { QMessageBox::critical(this, tr("vtview"), aMessage); };
  BuildMenus();
  BuildControls();
  RetranslateUi();
  ConnectLoader();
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
}

TfrmVtView::~TfrmVtView() {
  // A running loader stops before the renderer, whose context its textures
  // need, goes.
  fLoader.reset();
  // The context goes with the renderer, and its textures with it.
  fRender.reset();
}

void TfrmVtView::BuildMenus() {
  fFileMenu = menuBar()->addMenu(QString());
  fOpenGameAction = fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseGameFolder);
  fOpenGameAction->setShortcut(QKeySequence("Ctrl+G"));
  fOpenArchiveAction = fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseArchive);
  fOpenArchiveAction->setShortcut(QKeySequence::Open);
  fScreenshotAction = fFileMenu->addAction(QString(), this, &TfrmVtView::ChooseScreenshot);
  fScreenshotAction->setShortcut(QKeySequence::Save);
  fFileMenu->addSeparator();
  fQuitAction = fFileMenu->addAction(QString(), QKeySequence::Quit, this, &QWidget::close);
  menuBar()->addMenu(new vt::TLanguageMenu("vtview", OpenSettings, this));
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
  for (const auto& [label, text] : fFormLabels) label->setText(tr(text));
  fViewBox->setItemText(int(TViewMode::Grid), tr("Grid"));
  fViewBox->setItemText(int(TViewMode::Sprite), tr("Sprite"));
  fViewBox->setItemText(int(TViewMode::Atlases), tr("Atlases"));
  fZoomBox->setSuffix(tr(" %"));
  fTintBox->setText(tr("&Team colour"));
  UpdateDetails();
  UpdateTitle();
}

void TfrmVtView::UpdateTitle() { setWindowTitle(fSource ? tr("%1 – vtview").arg(Text(fSource->Name)) : tr("vtview")); }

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
  addRow(QT_TR_NOOP("&View:"), fViewBox);
  fSpriteBox = new QSpinBox(panel);
  fSpriteBox->setRange(1, 1);
  connect(fSpriteBox, &QSpinBox::valueChanged, this, [this](int aValue) { SelectSprite(aValue); });
  addRow(QT_TR_NOOP("&Sprite:"), fSpriteBox);
  fZoomBox = new QSpinBox(panel);
  fZoomBox->setRange(int(MinZoom * 100), int(MaxZoom * 100));
  fZoomBox->setSingleStep(25);
  fZoomBox->setValue(100);
  connect(fZoomBox, &QSpinBox::valueChanged, this, [this](int aValue) {
    fState.Zoom = float(aValue) / 100;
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
    fReportError(Text(e.what()));
  }
}

void TfrmVtView::StartRenderer() {
  fRender = std::make_unique<vt::TRender>(fRenderControl, fRenderControl->width(), fRenderControl->height(), false);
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
  DrawScene(fSource.get(), fState, fRender->ScreenX(), fRender->ScreenY());
  fRender->RenderBrightness(fBrightness);
}

void TfrmVtView::SaveScreenshot(const std::filesystem::path& aFile) {
  if (!fRender) throw std::runtime_error(tr("Nothing is drawn yet").toStdString());
  Draw();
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
  if (!fSource->GameFolder.empty()) fGameFolder = fSource->GameFolder;
  fProgress->hide();
  fCaption->setText(Text(fSource->Name));
  UpdateActions();
  ShowSource(fLoader->Kind());
  emit OpenFinished(true);
}

void TfrmVtView::LoadingFailed(const QString& aMessage) {
  fProgress->hide();
  fCaption->setText(fSource ? Text(fSource->Name) : QString());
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
  const int32_t count = fSource ? fSource->Data(aKind).Count : 0;
  fState.Sprite = std::clamp(fState.Sprite, 1, std::max(count, 1));
  {
    const QSignalBlocker blocker(fSpriteBox);
    fSpriteBox->setRange(1, std::max(count, 1));
    fSpriteBox->setValue(fState.Sprite);
  }
  fScrollBar->setValue(0);
  UpdateScrollRange();
  UpdateDetails();
  Invalidate();
}

void TfrmVtView::SetViewMode(TViewMode aMode) {
  fState.Mode = aMode;
  {
    const QSignalBlocker blocker(fViewBox);
    fViewBox->setCurrentIndex(int(aMode));
  }
  fScrollBar->setValue(0);
  UpdateScrollRange();
  Invalidate();
}

bool TfrmVtView::SelectSprite(int32_t aNumber) {
  if (!fSource || aNumber < 1 || aNumber > fSource->Data(fState.Kind).Count) return false;
  fState.Sprite = aNumber;
  {
    const QSignalBlocker blocker(fSpriteBox);
    fSpriteBox->setValue(aNumber);
  }
  UpdateDetails();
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
  const float height = SceneHeight(fSource.get(), fState, fRenderControl->width());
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
  if (archive.isEmpty()) return;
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
  const QString file =
      QFileDialog::getSaveFileName(this, tr("Save screenshot"), "vtview.jpg", tr("JPEG pictures (*.jpg *.jpeg)"));
  if (file.isEmpty()) return;
  try {
    SaveScreenshot(file.toStdString());
  } catch (const std::exception& e) {
    fReportError(Text(e.what()));
  }
}

void TfrmVtView::ChooseTintColor() {
  const QColor color = QColorDialog::getColor(fTintColor, this, tr("Team colour"));
  if (color.isValid()) SetTint(true, color);
}

}  // namespace vtview
