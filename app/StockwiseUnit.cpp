#include "StockwiseUnit.h"

#include <qdrawutil.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "BrelUtils.h"
#include "CellImage.h"
#include "Language.h"
#include "SpinEdit.h"
#include "StockwiseLayout.h"
#include "VT_Defaults.h"
#include "Versions.h"
#include "WindowFont.h"

namespace vt {

using namespace stockwise_layout;

TStorehouseCounts StorehouseCounts{};
std::filesystem::path GamePath;
std::unique_ptr<TVTBitmap> TempBitmap;

namespace {

constexpr int ClientWidth = 780;
constexpr int ClientHeight = 478;

QScrollArea* CreateScrollBox(QWidget* aPage) {
  auto* box = new QScrollArea(aPage);
  box->setFrameShape(QFrame::NoFrame);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setWidget(new QWidget);
  box->widget()->setAutoFillBackground(false);
  box->viewport()->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(aPage);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box);
  return box;
}

// Fills the translated pattern with every value at once, so that a value
// holding "%2" is not taken for a placeholder.
QString FillTranslated(const QString& aPattern, const std::vector<std::string>& aArgs) {
  QStringList args;
  for (const std::string& arg : aArgs) args << QString::fromStdString(arg);
  switch (args.size()) {
    case 0: return aPattern;
    case 1: return aPattern.arg(args[0]);
    case 2: return aPattern.arg(args[0], args[1]);
    default: return aPattern.arg(args[0], args[1], args[2]);
  }
}

// Runs aRead; an error it raises names aFile, which errors about a file's
// contents (a zlib error) leave out.
template <class TRead>
void ReadNamingFile(const std::string& aFile, TRead&& aRead) {
  try {
    aRead();
  } catch (const std::exception& e) {
    const std::string what = e.what();
    if (what.find(aFile) != std::string::npos) throw;
    throw std::runtime_error(aFile + ": " + what);
  }
}

// The storehouse's box. Fusion draws a group box's frame from a picture it
// loads by name alone, for which Qt opens every image format plugin to ask
// about it: some 5 % of the window's start-up. Under Fusion this box draws the
// same picture, read as the PNG it is, where Fusion would.
class TStorehouseBox : public QGroupBox {
public:
  using QGroupBox::QGroupBox;

protected:
  void paintEvent(QPaintEvent* aEvent) override {
    if (style()->name() != "fusion" || isCheckable()) return QGroupBox::paintEvent(aEvent);
    static const QPixmap frame = [] {
      QImageReader reader(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png", "png");
      reader.setAutoDetectImageFormat(false);
      return QPixmap::fromImage(reader.read());
    }();
    if (frame.isNull()) return QGroupBox::paintEvent(aEvent);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QStylePainter painter(this);
    const QRect frameRect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    constexpr int TopMargin = 3;  // Fusion's, above its frame
    const int top = title().isEmpty() ? TopMargin
                                      : std::max(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                                                 option.fontMetrics.height()) +
                                            TopMargin;
    qDrawBorderPixmap(&painter, frameRect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), frame);
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
  }
};

void ShowErrorBox(const QString& aText) { QMessageBox::critical(nullptr, TfrmStockwise::tr("Stock Wise"), aText); }

}  // namespace

TfrmStockwise::TfrmStockwise(TErrorReporter aReportError, TIconPainter aPaintIcon, std::filesystem::path aGameArgument,
                             THiddenCells aHiddenCells, QWidget* aParent)
    : QWidget(aParent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      fReportError(aReportError ? std::move(aReportError) : ShowErrorBox),
      fPaintIcon(std::move(aPaintIcon)),
      fGameArgument(std::move(aGameArgument)),
      fHiddenCells(aHiddenCells) {
  CreateWindowFrame();
  CreatePageControl();
  CreateStorehouseBox();
  CreateActions();
  RetranslateUi();
  CenterOnScreen();
  RunStartStep([this] { FormCreate(); });
}

bool TfrmStockwise::RunStartStep(const std::function<void()>& aStep) {
  // What start-up built before an error stays; the steps after it are skipped.
  try {
    aStep();
    return true;
  } catch (const std::exception& e) {
    TempBitmap.reset();
    fReportError(QString::fromUtf8(e.what()));
  } catch (...) {
    TempBitmap.reset();
    fReportError(tr("Start-up failed with an unknown error."));
  }
  return false;
}

void TfrmStockwise::CreateWindowFrame() {
  setWindowTitle("frmStockwise");
  setFixedSize(ClientWidth, ClientHeight);
  setFont(WindowFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
}

void TfrmStockwise::CreatePageControl() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(Margin, Margin, 396, ClientHeight - 2 * Margin);
  tbsHouse = new QWidget;
  scrlbHouse = CreateScrollBox(tbsHouse);
  PageControl1->addTab(tbsHouse, QString());
  tbsUnit = new QWidget;
  scrlbUnit = CreateScrollBox(tbsUnit);
  PageControl1->addTab(tbsUnit, QString());
  PageControl1->setCurrentIndex(0);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmStockwise::PageControl1Change);
}

void TfrmStockwise::CreateStorehouseBox() {
  grbStorehouse = new TStorehouseBox(this);
  grbStorehouse->setGeometry(404, Margin, ClientWidth - 404 - Margin, ClientHeight - 2 * Margin);
  setTabOrder(PageControl1, grbStorehouse);
}

void TfrmStockwise::CenterOnScreen() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void TfrmStockwise::FormCreate() {
  const TGameFolderChoice game = ResolveGameFolder(fGameArgument);
  GamePath = game.Folder;
  SetCaption();
  // The cells come whatever the game's files hold: a damaged file leaves
  // them without pictures, as a missing one does.
  bool loaded = true;
  try {
    LoadGame(GamePath);
  } catch (const std::exception& e) {
    loaded = false;
    fSprites.reset();
    fPalettes = std::make_unique<TVTResPalettes>();
    fPalettes->UseGreyRamps();
    fSprites = std::make_unique<TVTSpritePackEdit>(rxGui, *fPalettes);
    ReportIconError(QString::fromUtf8(e.what()));
  }
  TempBitmap = std::make_unique<TVTBitmap>();
  CreateStorehouseGrid();
  CreateHouseGrid();
  // The Units page is not shown at start; its 140 widgets, some 15 % of the
  // window's own start-up work, can wait until the window is on screen.
  if (fHiddenCells == THiddenCells::WithTheWindow)
    CreateUnitGrid();
  else
    fUnitCellsWaiting = true;
  TempBitmap.reset();
  PageControl1Change();
  if (!fIconError.isEmpty()) {
    ReportIconError(std::exchange(fIconError, {}));
    fIconErrorTold = true;
  }

  // Only a folder the user named is worth a word; without a game next to the
  // program it is looked for where players install it, off this thread, and
  // until it is found the icons are simply empty.
  if (loaded && game.Named && !HasGameFiles(GamePath)) ReportMissingGame(GamePath);
  fSearchAfterPaint = !game.Named && !HasGameFiles(GamePath);
}

void TfrmStockwise::paintEvent(QPaintEvent* aEvent) {
  QWidget::paintEvent(aEvent);
  // After the first frame: the search's reading of the disk then costs the
  // window's start-up nothing, and neither do the waiting cells.
  if (fSearchAfterPaint && !std::exchange(fSearchScheduled, true))
    QTimer::singleShot(0, this, &TfrmStockwise::StartGameSearch);
  if (fUnitCellsWaiting && !std::exchange(fCellsScheduled, true))
    QTimer::singleShot(0, this, &TfrmStockwise::BuildWaitingCells);
}

void TfrmStockwise::BuildWaitingCells() {
  if (!std::exchange(fUnitCellsWaiting, false)) return;
  const bool built = RunStartStep([this] {
    TempBitmap = std::make_unique<TVTBitmap>();
    CreateUnitGrid();
    TempBitmap.reset();
  });
  // One icon error a start, as when every cell is built at once.
  const QString iconError = std::exchange(fIconError, {});
  if (built && !iconError.isEmpty() && !fIconErrorTold) ReportIconError(iconError);
}

void TfrmStockwise::StartGameSearch() {
  fSearchAfterPaint = false;
  fGameSearch = std::make_unique<TGameSearch>([this](std::vector<std::filesystem::path> aFolders) {
    QMetaObject::invokeMethod(
        this, [this, folders = std::move(aFolders)]() mutable { UseFoundGames(std::move(folders)); },
        Qt::QueuedConnection);
  });
}

void TfrmStockwise::UseFoundGames(std::vector<std::filesystem::path> aFolders) {
  fGameSearch.reset();
  fFoundGames = std::move(aFolders);
  if (!fFoundGames.empty() && !fGameChosen) {
    // Not remembered: the next start looks again, and finds a moved game.
    const std::filesystem::path folder = fFoundGames.front() / "";
    try {
      LoadGame(folder);
      GamePath = folder;
      RedrawIcons();
    } catch (const std::exception& e) {
      ReportIconError(QString::fromUtf8(e.what()));
    }
  }
  emit GameSearchFinished();
}

void TfrmStockwise::ReportIconError(const QString& aError) {
  fReportError(tr("The game's icons cannot be read, so cells stay without pictures: %1").arg(aError));
}

void TfrmStockwise::SetCaption() {
  // The same in every language: scripts find the window by it.
  setWindowTitle(QString("Stock Wise (%1) Beta %2")
                     .arg(QString::fromStdString(GameRevision), QString::fromStdU16String(GetExeVersion(true, true))));
}

void TfrmStockwise::LoadGame(const std::filesystem::path& aFolder) {
  // The game's palettes and interface sprites. Missing files are no error:
  // palettes become grey ramps and the sprite pack stays empty. A damaged
  // file raises, naming it, before anything loaded is replaced.
  auto palettes = std::make_unique<TVTResPalettes>();
  const std::string gfx = aFolder.string() + "data/gfx/";
  ReadNamingFile(gfx, [&] { palettes->LoadPalettes(gfx); });
  auto sprites = std::make_unique<TVTSpritePackEdit>(rxGui, *palettes);
  // Found first: FindDataFile refuses what is not a regular file, whose
  // reading (a FIFO's) might never end.
  if (const std::optional<std::filesystem::path> gui = FindDataFile(aFolder, "data/Sprites/GUI.rxx"))
    ReadNamingFile(gui->string(), [&] { sprites->LoadFromRXXFile(*gui, 1); });
  fSprites.reset();
  fPalettes = std::move(palettes);
  fSprites = std::move(sprites);
}

void TfrmStockwise::ReportMissingGame(const std::filesystem::path& aFolder) {
  fReportError(tr("No game was found in %1 (data/Sprites/GUI.rxx is missing), so the icons stay empty. "
                  "Choose the game folder from the window's context menu.")
                   .arg(QString::fromStdString(aFolder.string())));
}

bool TfrmStockwise::UseGameFolder(const std::filesystem::path& aFolder) {
  const std::filesystem::path folder = aFolder / "";
  try {
    LoadGame(folder);
  } catch (const std::exception& e) {
    fReportError(tr("The game folder %1 cannot be used: %2")
                     .arg(QString::fromStdString(folder.string()), QString::fromUtf8(e.what())));
    return false;
  }
  GamePath = folder;
  fGameChosen = true;
  RedrawIcons();
  if (!HasGameFiles(folder)) {
    ReportMissingGame(folder);
    return false;
  }
  RememberGamePath(folder);
  return true;
}

void TfrmStockwise::RedrawIcons() {
  TempBitmap = std::make_unique<TVTBitmap>();
  auto redraw = [this](TCellGrid aGrid, const std::vector<TCellImage*>& aImages) {
    for (int i = 0; i < static_cast<int>(aImages.size()); i++)
      if (aImages[i]) DrawCellIcon(aGrid, i, *aImages[i]);
  };
  redraw(cg_Storehouse, imgStorehouseResource);
  redraw(cg_House, imgHouse);
  redraw(cg_Unit, imgUnit_1);
  TempBitmap.reset();
  if (!fIconError.isEmpty()) ReportIconError(std::exchange(fIconError, {}));
}

void TfrmStockwise::CreateActions() {
  auto add = [this](const QKeySequence& aKeys, void (TfrmStockwise::*aSlot)()) {
    auto* action = new QAction(this);
    action->setShortcut(aKeys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, aSlot);
    return action;
  };
  actCopyTotals = add(QKeySequence::Copy, &TfrmStockwise::CopyTotals);
  // Ctrl+C stays a field's own while it has a selection (as after Tab);
  // Ctrl+Shift+C copies the totals from anywhere in the window.
  actCopyTotals->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence::Copy});
  actOpenPlan = add(QKeySequence::Open, &TfrmStockwise::OpenPlanDialog);
  actSavePlan = add(QKeySequence::Save, &TfrmStockwise::SavePlanDialog);
  actResetCounts = add(QKeySequence(Qt::CTRL | Qt::Key_R), &TfrmStockwise::ResetCounts);
  actChooseGameFolder = add(QKeySequence(), &TfrmStockwise::ChooseGameFolderDialog);
  mnuLanguage = new TLanguageMenu("stockwise", OpenSettings, this);
  auto* planSeparator = new QAction(this);
  planSeparator->setSeparator(true);
  auto* gameSeparator = new QAction(this);
  gameSeparator->setSeparator(true);
  const QList<QAction*> menu = {actCopyTotals,  planSeparator, actOpenPlan,         actSavePlan,
                                actResetCounts, gameSeparator, actChooseGameFolder, mnuLanguage->menuAction()};
  // The same menu over the whole window, the storehouse included.
  addActions(menu);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  grbStorehouse->addActions(menu);
  grbStorehouse->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TfrmStockwise::changeEvent(QEvent* aEvent) {
  if (aEvent->type() == QEvent::LanguageChange) RetranslateUi();
  QWidget::changeEvent(aEvent);
}

void TfrmStockwise::RetranslateUi() {
  PageControl1->setTabText(HousePage, tr("Houses"));
  PageControl1->setTabText(UnitPage, tr("Units"));
  grbStorehouse->setTitle(tr("Storehouse"));
  actCopyTotals->setText(tr("Copy totals"));
  actOpenPlan->setText(tr("Open plan…"));
  actSavePlan->setText(tr("Save plan…"));
  actResetCounts->setText(tr("Reset counts"));
  actChooseGameFolder->setText(tr("Choose game folder…"));
  // The cells that start-up built; their counts and totals are left alone.
  auto retranslateCells = [](const std::vector<QLabel*>& aLabels, auto&& aHint, auto& aHinted) {
    for (int i = 0; i < static_cast<int>(aLabels.size()); i++) {
      if (aLabels[i]) aLabels[i]->setText(tr("Type: %1").arg(aLabels[i]->property("tag").toInt()));
      if (i < static_cast<int>(aHinted.size()) && aHinted[i]) aHinted[i]->setToolTip(aHint(i));
    }
  };
  retranslateCells(
      lblTypeStorehouseResource, [](int i) { return DisplayName("Wares", WareNames[i]); }, imgStorehouseResource);
  retranslateCells(
      lblTypeHouse, [](int i) { return DisplayName("Houses", HouseCellName(i)); }, pnlHouse);
  retranslateCells(
      lblTypeUnit_1, [](int i) { return DisplayName("Units", UnitCellName(i)); }, pnlUnit_1);
}

QString TfrmStockwise::PlanErrorText(const EPlanError& aError) {
  const QString reason = FillTranslated(
      QCoreApplication::translate("Plans", aError.Reason(), nullptr, aError.Count().value_or(-1)), aError.Args());
  if (aError.File().empty()) return reason;
  return tr("Cannot open the plan %1: %2.").arg(QString::fromStdString(aError.File()), reason);
}

TStockwisePlan TfrmStockwise::CurrentPlan() const {
  TStockwisePlan plan;
  for (int i = 0; i < HouseCellCount && i < static_cast<int>(speCountHouse.size()); i++)
    if (speCountHouse[i]) plan.Houses[i] = speCountHouse[i]->Value();
  for (int i = 0; i < UnitCellCount && i < static_cast<int>(speCountUnit_1.size()); i++)
    if (speCountUnit_1[i]) plan.Units[i] = speCountUnit_1[i]->Value();
  return plan;
}

void TfrmStockwise::ApplyPlan(const TStockwisePlan& aPlan) {
  BuildWaitingCells();
  // Through the fields, so that the totals follow as they do for typing.
  for (int i = 0; i < HouseCellCount && i < static_cast<int>(speCountHouse.size()); i++)
    if (speCountHouse[i]) speCountHouse[i]->SetValue(aPlan.Houses[i]);
  for (int i = 0; i < UnitCellCount && i < static_cast<int>(speCountUnit_1.size()); i++)
    if (speCountUnit_1[i]) speCountUnit_1[i]->SetValue(aPlan.Units[i]);
}

bool TfrmStockwise::HasEveryCell() const {
  auto complete = [](const auto& aCells, int aCount) {
    return static_cast<int>(aCells.size()) == aCount && std::ranges::none_of(aCells, [](auto* c) { return !c; });
  };
  return complete(lblCountStorehouseResource, StorehouseCellCount) && complete(speCountHouse, HouseCellCount) &&
         complete(speCountUnit_1, UnitCellCount);
}

QString TfrmStockwise::MissingCellsText() { return tr("the window could not build all its cells"); }

bool TfrmStockwise::OpenPlan(const std::filesystem::path& aFileName) {
  BuildWaitingCells();
  // Counts without a field to show them would be lost at the next save.
  if (!HasEveryCell()) {
    fReportError(
        tr("Cannot open the plan %1: %2.").arg(QString::fromStdString(aFileName.string()), MissingCellsText()));
    return false;
  }
  try {
    ApplyPlan(LoadPlanFile(aFileName));
    return true;
  } catch (const EPlanError& e) {
    fReportError(PlanErrorText(e));
    return false;
  } catch (const std::exception& e) {
    fReportError(QString::fromUtf8(e.what()));
    return false;
  }
}

bool TfrmStockwise::SavePlan(const std::filesystem::path& aFileName) {
  BuildWaitingCells();
  // A missing field would be saved as 0 over what the plan held.
  if (!HasEveryCell()) {
    fReportError(tr("Cannot save the plan: %1").arg(MissingCellsText()));
    return false;
  }
  try {
    SavePlanFile(aFileName, CurrentPlan());
    return true;
  } catch (const std::exception& e) {
    fReportError(tr("Cannot save the plan: %1").arg(QString::fromUtf8(e.what())));
    return false;
  }
}

void TfrmStockwise::ResetCounts() { ApplyPlan({}); }

void TfrmStockwise::OpenPlanDialog() {
  const QString file =
      QFileDialog::getOpenFileName(this, tr("Open plan"), QString(), tr("Stock Wise plans (*.json);;All files (*)"));
  if (!file.isEmpty()) OpenPlan(file.toStdString());
}

void TfrmStockwise::SavePlanDialog() {
  QString file = QFileDialog::getSaveFileName(this, tr("Save plan"), QString(), tr("Stock Wise plans (*.json)"));
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += ".json";
  SavePlan(file.toStdString());
}

void TfrmStockwise::ChooseGameFolderDialog() {
  // Several games found: one of them, or another folder.
  if (fFoundGames.size() > 1) {
    QStringList items;
    for (const std::filesystem::path& found : fFoundGames) items << QString::fromStdString(found.string());
    const QString other = tr("Another folder…");
    items << other;
    bool chosen = false;
    const QString item = QInputDialog::getItem(this, tr("Choose game folder"),
                                               tr("The game was found in these folders:"), items, 0, false, &chosen);
    if (!chosen) return;
    if (item != other) {
      UseGameFolder(item.toStdString());
      return;
    }
  }
  const QString folder =
      QFileDialog::getExistingDirectory(this, tr("Choose game folder"), QString::fromStdString(GamePath.string()));
  if (!folder.isEmpty()) UseGameFolder(folder.toStdString());
}

void TfrmStockwise::PageControl1Change() {
  const int page = PageControl1->currentIndex();
  if (page != HousePage && page != UnitPage) return;
  // Before the page is painted: the tab shows its cells at once.
  if (page == UnitPage) BuildWaitingCells();
  for (int i = 0; i < static_cast<int>(pnlStorehouseResource.size()); i++) SetCellGreyed(i, IsCellGreyed(page, i));
}

void TfrmStockwise::speCountHouseChange() {
  std::array<int32_t, HouseCellCount> counts{};
  for (int i = 0; i < static_cast<int>(speCountHouse.size()); i++)
    if (speCountHouse[i]) counts[i] = speCountHouse[i]->Value();
  ComputeHouseTotals(counts, StorehouseCounts);
  ShowStorehouseCounts(HouseTotalCells);
}

void TfrmStockwise::speCountUnitChange() {
  std::array<int32_t, UnitCellCount> counts{};
  for (int i = 0; i < static_cast<int>(speCountUnit_1.size()); i++)
    if (speCountUnit_1[i]) counts[i] = speCountUnit_1[i]->Value();
  ComputeUnitTotals(counts, StorehouseCounts);
  ShowStorehouseCounts(UnitTotalCells);
}

void TfrmStockwise::ShowStorehouseCounts(std::span<const int> aCells) {
  for (int cell : aCells)
    if (cell < static_cast<int>(lblCountStorehouseResource.size()) && lblCountStorehouseResource[cell])
      lblCountStorehouseResource[cell]->setText(QString::number(StorehouseCounts[cell]));
  fRecomputeCount++;
}

void TfrmStockwise::CopyTotals() {
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(StorehouseTotalsText(PageControl1->currentIndex(), StorehouseCounts)));
}

}  // namespace vt
