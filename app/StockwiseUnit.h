#pragma once
// The calculator's main window: a page control with the house and unit grids
// on the left, the storehouse grid on the right, and the totals that tie them.
#include <QColor>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "GameFolder.h"
#include "GameSearch.h"
#include "StockwiseCosts.h"
#include "StockwisePlan.h"
#include "VT_ResSpritesEdit.h"

class QAction;
class QFrame;
class QGroupBox;
class QImage;
class QLabel;
class QScrollArea;
class QTabWidget;

namespace vt {

class TCellImage;
class TLanguageMenu;
class TSpinEdit;

// Colours of a greyed storehouse cell.
inline constexpr QRgb DisabledCellColor = 0xFFCCCCCC;
inline constexpr QRgb DisabledTextColor = 0xFF838383;

enum TCellGrid { cg_Storehouse, cg_House, cg_Unit };

// The totals of the storehouse cells, as last computed.
extern TStorehouseCounts StorehouseCounts;
// The game installation, with a trailing separator; set at start-up.
extern std::filesystem::path GamePath;
// The bitmap each cell's icon is drawn through while the grids are built.
extern std::unique_ptr<TVTBitmap> TempBitmap;

// The number of a cell's icon in the interface sprite pack (GUI.rxx).
int32_t IconSpriteNumber(TCellGrid aGrid, int aCell);
// The engine bitmap as a picture for an image control.
QImage BitmapToImage(const TVTBitmap& aBitmap);

class TfrmStockwise : public QWidget {
  Q_OBJECT

public:
  // Shows an error that ended start-up; by default in the standard error box.
  using TErrorReporter = std::function<void(const QString& aText)>;
  // Draws a cell's icon while the cell is built; by default the game's icon
  // from the interface sprite pack.
  using TIconPainter = std::function<void(TCellGrid aGrid, int aCell, TCellImage& aImage)>;

  // When the cells of the Units page, which start-up does not show, are
  // built: in the constructor, or once the first frame is painted (sooner
  // when the page is opened or a plan is opened, saved or applied).
  enum class THiddenCells { WithTheWindow, AfterFirstFrame };

  // aGameArgument is the folder given on the command line, if any.
  explicit TfrmStockwise(TErrorReporter aReportError = {}, TIconPainter aPaintIcon = {},
                         std::filesystem::path aGameArgument = {},
                         THiddenCells aHiddenCells = THiddenCells::WithTheWindow, QWidget* aParent = nullptr);

  // Controls laid out at design time.
  QTabWidget* PageControl1;
  QWidget* tbsHouse;
  QScrollArea* scrlbHouse;
  QWidget* tbsUnit;
  QScrollArea* scrlbUnit;
  QGroupBox* grbStorehouse;

  // Controls of the grid cells. An entry stays empty when start-up failed
  // before its cell was built; the Units page's stay empty while its cells
  // wait for the first frame.
  std::vector<QFrame*> pnlStorehouseResource;
  std::vector<QLabel*> lblTypeStorehouseResource;
  std::vector<QLabel*> lblCountStorehouseResource;
  std::vector<TCellImage*> imgStorehouseResource;
  std::vector<QFrame*> pnlHouse;
  std::vector<QLabel*> lblTypeHouse;
  std::vector<TSpinEdit*> speCountHouse;
  std::vector<TCellImage*> imgHouse;
  std::vector<QFrame*> pnlUnit_1;
  std::vector<QLabel*> lblTypeUnit_1;
  std::vector<TSpinEdit*> speCountUnit_1;
  std::vector<TCellImage*> imgUnit_1;

  // The window's context menu: copies the totals the active tab computes to
  // the clipboard; opens, saves and resets a plan; picks the game folder.
  QAction* actCopyTotals;
  QAction* actOpenPlan;
  QAction* actSavePlan;
  QAction* actResetCounts;
  QAction* actChooseGameFolder;
  // Overrides the system's language; the counts stay.
  TLanguageMenu* mnuLanguage;

  // Builds the Units page's cells now if they still wait for the first frame.
  void BuildWaitingCells();
  bool CellsWaiting() const { return fUnitCellsWaiting; }

  // The counts as typed, and a plan put into the fields as if typed. A plan
  // file that cannot be used is reported and changes nothing; a window that
  // lacks cells neither opens nor saves plans.
  TStockwisePlan CurrentPlan() const;
  void ApplyPlan(const TStockwisePlan& aPlan);
  bool OpenPlan(const std::filesystem::path& aFileName);
  // A plan error in the current language.
  static QString PlanErrorText(const EPlanError& aError);
  bool SavePlan(const std::filesystem::path& aFileName);
  void ResetCounts();

  // Loads the palettes and interface sprites of another game folder and
  // redraws every icon; the counts stay. A folder with the game's files is
  // remembered for the next start. False when the folder was not taken.
  bool UseGameFolder(const std::filesystem::path& aFolder);

  // Whether the game is being looked for where players install it; start-up
  // does so when neither --game nor a remembered folder names it.
  bool SearchingForGame() const { return fSearchAfterPaint || fGameSearch != nullptr; }
  // The game folders that search found, the one in use first.
  const std::vector<std::filesystem::path>& FoundGameFolders() const { return fFoundGames; }

  // How often the totals were recomputed, so that a change can be told from none.
  int RecomputeCount() const { return fRecomputeCount; }

  // The game's palettes and interface sprites, loaded at start-up; empty when
  // start-up failed before them.
  const TVTResPalettes* Palettes() const { return fPalettes.get(); }
  const TVTSpritePackEdit* Sprites() const { return fSprites.get(); }

signals:
  // The search for the game ended; its folders are in FoundGameFolders.
  void GameSearchFinished();

protected:
  void changeEvent(QEvent* aEvent) override;
  void paintEvent(QPaintEvent* aEvent) override;

private:
  // Every text the window shows in the current language; the caption stays.
  void RetranslateUi();
  // The designed layout: the window itself, the page control with its two
  // tabs, and the storehouse box.
  void CreateWindowFrame();
  void CreatePageControl();
  void CreateStorehouseBox();
  void CenterOnScreen();
  // Start-up: fills the window from the game's files, as far as it gets.
  void FormCreate();
  // Runs a step of start-up; an error it raises is shown and ends it.
  bool RunStartStep(const std::function<void()>& aStep);
  void SetCaption();
  void CreateStorehouseGrid();
  void CreateHouseGrid();
  void CreateUnitGrid();
  void DrawCellIcon(TCellGrid aGrid, int aCell, TCellImage& aImage);
  void ReportIconError(const QString& aError);
  // Whether start-up built every count field and total.
  bool HasEveryCell() const;
  static QString MissingCellsText();
  QFrame* CreateCellPanel(QWidget* aParent, int aLeft, int aTop, int aHeight, int aTypeNumber);
  QLabel* CreateCellLabel(QFrame* aPanel, const QString& aCaption, int aTypeNumber);
  TSpinEdit* CreateCellSpinEdit(QFrame* aPanel, int aTypeNumber);
  TCellImage* CreateCellImage(QFrame* aPanel, int aTypeNumber);
  // One house or unit cell: panel, type label, image and count, top to bottom.
  void CreateCountCell(QScrollArea* aBox, QPoint aPos, int aTypeNumber, QFrame*& aPanel, QLabel*& aLabel,
                       TSpinEdit*& aCount, TCellImage*& aImage);
  // A cell's label, picture and count (or total) top to bottom.
  void PlaceCellParts(QFrame* aPanel, QWidget* aTop, QWidget* aPicture, QWidget* aBottom);
  void SetCellGreyed(int aCell, bool aGreyed);

  void PageControl1Change();
  void speCountHouseChange();
  void speCountUnitChange();
  // Writes the given storehouse cells' totals into their count labels.
  void ShowStorehouseCounts(std::span<const int> aCells);
  void CopyTotals();

  void DrawGameIcon(TCellGrid aGrid, int aCell, TCellImage& aImage);
  void RedrawIcons();
  void LoadGame(const std::filesystem::path& aFolder);
  void ReportMissingGame(const std::filesystem::path& aFolder);
  void CreateActions();
  void OpenPlanDialog();
  void SavePlanDialog();
  void ChooseGameFolderDialog();
  void StartGameSearch();
  void UseFoundGames(std::vector<std::filesystem::path> aFolders);

  std::unique_ptr<TVTResPalettes> fPalettes;
  std::unique_ptr<TVTSpritePackEdit> fSprites;  // refers to fPalettes, so declared after it
  TErrorReporter fReportError;
  TIconPainter fPaintIcon;
  std::filesystem::path fGameArgument;
  THiddenCells fHiddenCells;
  bool fUnitCellsWaiting = false;
  bool fCellsScheduled = false;
  // Whether start-up told an icon error before the waiting cells were built.
  bool fIconErrorTold = false;
  // The first icon that could not be drawn, until it is reported.
  QString fIconError;
  int fRecomputeCount = 0;
  // The heights of a cell's texts, from the first cell built.
  int fLabelHeight = 0;
  int fCountHeight = 0;
  std::vector<std::filesystem::path> fFoundGames;
  // Set once a folder is chosen, so that a search ending later leaves it.
  bool fGameChosen = false;
  // The search starts once the window has been painted.
  bool fSearchAfterPaint = false;
  bool fSearchScheduled = false;
  // Last: it stops and ends before anything its answer uses goes.
  std::unique_ptr<TGameSearch> fGameSearch;
};

}  // namespace vt
