// The calculator's icons from a generated game folder, placed where the
// program looks for it: two levels above the test binary, in vt_game/.
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QSettings>
#include <QtTest>
#include <memory>

#include <sys/stat.h>

#include "CellImage.h"
#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "SpinEdit.h"
#include "SpriteArchiveBuilder.h"
#include "StockwiseUnit.h"

using namespace vt;
using namespace sprite_fixtures;

namespace {

// Built from the binary's own folder, so the working directory does not matter. It needs the
// application object to exist.
std::filesystem::path GameFolder() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "../../vt_game";
}

// Game folders elsewhere, told apart by how many sprites their GUI.rxx holds.
std::filesystem::path OtherFolder(const char* aName) {
  // With an empty name this is the folder holding all the others, which cleanup() uses to remove
  // them at once.
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "../other" / aName;
}

// Whatever an earlier run left under the name is removed first, so the folder holds just what the
// options ask for.
std::filesystem::path WriteOtherFolder(const char* aName, int32_t aSpriteCount, bool aWithSprites = true) {
  const auto folder = OtherFolder(aName);
  std::filesystem::remove_all(folder);
  GameFolderOptions options;
  options.spriteCount = aSpriteCount;
  options.withSprites = aWithSprites;
  WriteGameFolder(folder, options);
  return folder;
}

// Turns IconColor's byte order, red lowest, into Qt's: 0x332211 becomes the opaque colour
// 0xFF112233.
QRgb ExpectedColor(int32_t aSprite) {
  const uint32_t c = IconColor(aSprite);
  return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The ways unreadableGameFilesLeaveCellsWithoutPictures spoils the game. The values travel through
// the test's data table as int and are cast back there.
enum class Damage { InvalidBlock, Fifo, NegativeCount, HugeCount, LoopedFolder };

// The index counts from 0 within its own grid, so the same index names a different cell in each
// grid.
struct Cell {
  TCellGrid grid;
  int index;
};

std::vector<Cell> AllCells() {
  std::vector<Cell> cells;
  for (int i = 0; i < StorehouseCellCount; i++) cells.push_back({cg_Storehouse, i});
  for (int i = 0; i < HouseCellCount; i++) cells.push_back({cg_House, i});
  for (int i = 0; i < UnitCellCount; i++) cells.push_back({cg_Unit, i});
  return cells;
}

// The index must lie within the grid; it is not checked. The image stays the form's, and a value
// outside the three grids gives null.
TCellImage* ImageOf(const TfrmStockwise& aForm, Cell aCell) {
  switch (aCell.grid) {
    case cg_Storehouse: return aForm.imgStorehouseResource[aCell.index];
    case cg_House: return aForm.imgHouse[aCell.index];
    case cg_Unit: return aForm.imgUnit_1[aCell.index];
  }
  return nullptr;
}

// Types as a user would, so the field's own handlers run. Without selecting and deleting the old
// text first, the new digits would join it: a 2 typed at a 0 could read 20 or 02.
void TypeCount(TSpinEdit* aEdit, const char* aText) {
  aEdit->setFocus();
  QTest::keyClick(aEdit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(aEdit, Qt::Key_Delete);
  QTest::keyClicks(aEdit, aText);
}

}  // namespace

// Tests write generated game folders, start the window on one of them and compare each cell's
// picture with the colour its sprite was generated in. Folders differ in sprite count, so the
// count loaded tells which was used.
class GameIconsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TfrmStockwise> form;
  QStringList errors;

  // The default folder is removed before it is written, or files from an earlier call would
  // survive options that leave them out.
  void Start(const GameFolderOptions& aOptions) {
    std::filesystem::remove_all(GameFolder());
    WriteGameFolder(GameFolder(), aOptions);
    StartWithFolderAsItIs();
  }
  // Without an argument the window takes the remembered folder if there is one, else the default.
  // Errors are emptied first, so a count of 1 afterwards means one message from this start.
  void StartWithFolderAsItIs(const std::filesystem::path& aGameArgument = {}) {
    errors.clear();
    form = std::make_unique<TfrmStockwise>([this](const QString& aText) { errors << aText; },
                                           TfrmStockwise::TIconPainter{}, aGameArgument);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }

private slots:
  // Also runs after a failed test. The default folder is gone afterwards, so each test has to
  // write its own.
  void cleanup() {
    form.reset();
    std::filesystem::remove_all(GameFolder());
    std::filesystem::remove_all(OtherFolder(""));
    // A folder remembered by one test would otherwise win over the default folder in the next.
    QSettings("stockwise", "stockwise").clear();
  }

  void gameArgumentWinsOverTheRememberedFolderAndThatOverTheDefault() {
    WriteGameFolder(GameFolder(), {});  // the default: 700 sprites
    const auto remembered = WriteOtherFolder("remembered", 340);
    const auto argument = WriteOtherFolder("argument", 330);

    StartWithFolderAsItIs();
    QCOMPARE(form->Sprites()->RXData().Count, 700);
    // The default folder still exists here, so 340 sprites instead of 700 prove that the
    // remembered one comes first.
    RememberGamePath(remembered);
    StartWithFolderAsItIs();
    QCOMPARE(form->Sprites()->RXData().Count, 340);
    StartWithFolderAsItIs(argument);
    QCOMPARE(form->Sprites()->RXData().Count, 330);
    QVERIFY(errors.isEmpty());
    // Compared without a trailing separator: RememberGamePath keeps the path as it was given,
    // while UseGameFolder stores it with one.
    QCOMPARE(RememberedGamePath(), remembered);  // --game is not remembered
  }

  void choosingAFolderReloadsTheIconsKeepsTheCountsAndIsRemembered() {
    Start({});
    TypeCount(form->speCountHouse[0], "2");
    // Read after the count is typed, so it holds the computed total that must outlive the change
    // of folder.
    const QString stone = form->lblCountStorehouseResource[sc_Stone]->text();
    QVERIFY(!form->imgStorehouseResource[0]->Picture().isNull());  // sprite 351

    const auto other = WriteOtherFolder("chosen", 340);
    QVERIFY(form->UseGameFolder(other));
    QVERIFY(errors.isEmpty());
    // Storehouse cell 0 shows sprite 351 and the new pack ends at 340. The cell must go blank and
    // not keep the old game's picture.
    QVERIFY2(form->imgStorehouseResource[0]->Picture().isNull(), "sprite 351 is beyond the new pack");
    QCOMPARE(form->imgHouse[5]->Picture().pixel(45, 25), ExpectedColor(306));
    QCOMPARE(form->speCountHouse[0]->Value(), 2);
    QCOMPARE(form->lblCountStorehouseResource[sc_Stone]->text(), stone);
    QCOMPARE(RememberedGamePath(), other / "");
  }

  void aFolderWithoutTheGameIsReportedAndTheCountsStay() {
    Start({});
    TypeCount(form->speCountUnit_1[22], "3");
    const auto empty = WriteOtherFolder("empty", 0, false);
    QVERIFY(!form->UseGameFolder(empty));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains("No game was found"), qPrintable(errors[0]));
    // A folder without the game empties the cells, whereas a damaged archive, in the next test,
    // leaves the loaded icons in place.
    for (const Cell cell : AllCells()) QVERIFY(ImageOf(*form, cell)->Picture().isNull());
    QCOMPARE(form->speCountUnit_1[22]->Value(), 3);
    // Each unit of cell 22 takes one horse, so a count of 3 gives 3.
    QCOMPARE(form->lblCountStorehouseResource[sc_Horse]->text(), QString("3"));
    QVERIFY2(RememberedGamePath().empty(), "a folder without the game is not remembered");

    // The same folder given at start says so too; the default never does.
    StartWithFolderAsItIs(empty);
    QCOMPARE(errors.size(), 1);
  }

  void aDamagedArchiveInTheChosenFolderKeepsTheIconsLoaded() {
    Start({});
    // The folder is complete, with 340 sprites, before its archive is spoiled. Only the archive's
    // content can be the reason for the refusal.
    const auto damaged = WriteOtherFolder("damaged", 340);
    WriteFile(damaged / "data" / "Sprites" / "GUI.rxx", {0x78, 0xDA, 0xFF, 0xFF, 0xFF});
    // A QImage shares its pixels until one side changes, so this copy keeps the old picture even
    // if the form sets another.
    const QImage before = form->imgHouse[0]->Picture();
    QVERIFY(!form->UseGameFolder(damaged));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains("cannot be used"), qPrintable(errors[0]));
    QVERIFY2(errors[0].contains(QString::fromStdString((damaged / "data" / "Sprites" / "GUI.rxx").string())),
             qPrintable(errors[0]));
    QCOMPARE(form->Sprites()->RXData().Count, 700);
    QCOMPARE(form->imgHouse[0]->Picture(), before);
  }

  void everyCellCarriesItsSpritesColours() {
    Start({});
    QVERIFY(errors.isEmpty());
    for (const Cell cell : AllCells()) {
      const int32_t sprite = IconSpriteNumber(cell.grid, cell.index);
      const QImage& picture = ImageOf(*form, cell)->Picture();
      const QString where = QString("grid %1 cell %2 sprite %3").arg(cell.grid).arg(cell.index).arg(sprite);
      // The size is checked before any pixel is read, which keeps the points below inside the
      // image.
      QVERIFY2(picture.size() == QSize(IconWidth(sprite), IconHeight(sprite)), qPrintable(where));
      // Halfway across and a quarter down lies inside the coloured disc; the bottom left corner,
      // checked next, lies outside it and must be transparent.
      QVERIFY2(picture.pixel(picture.width() / 2, picture.height() / 4) == ExpectedColor(sprite), qPrintable(where));
      QVERIFY2(qAlpha(picture.pixel(0, picture.height() - 1)) == 0, qPrintable(where + ": background not transparent"));
    }
    // The sprite numbers as tabled, at the edges of each range.
    for (auto [grid, cell, sprite] : {std::tuple{cg_Storehouse, 0, 351},
                                      {cg_Storehouse, 27, 378},
                                      {cg_Storehouse, 28, 154},
                                      {cg_House, 0, 301},
                                      {cg_House, 28, 329},
                                      {cg_Unit, 0, 141},
                                      {cg_Unit, 13, 154},
                                      {cg_Unit, 14, 61},
                                      {cg_Unit, 23, 70},
                                      {cg_Unit, 24, 79},
                                      {cg_Unit, 27, 82}})
      QCOMPARE(IconSpriteNumber(grid, cell), sprite);
    // Two cells of different grids share sprite 154, so their pictures must be equal.
    QCOMPARE(form->imgStorehouseResource[28]->Picture(), form->imgUnit_1[13]->Picture());
  }

  void largeIconsAreScaledDownKeepingProportions() {
    Start({});
    TCellImage* house = form->imgHouse[0];
    // The test means nothing unless the picture is wider than its widget, as only then must it be
    // scaled down.
    QVERIFY(house->Picture().width() > house->width());
    const QImage shown = house->grab().toImage();
    const int middle = shown.height() / 2;
    // Scaled to fit, the disc leaves the panel visible at the sides; cut off
    // unscaled, it would reach both edges.
    QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 3), ExpectedColor(301));
    QVERIFY(shown.pixel(0, middle) != ExpectedColor(301));
    QVERIFY(shown.pixel(shown.width() - 1, middle) != ExpectedColor(301));
  }

  void emptySlotRepeatsTheIconBuiltBeforeIt() {
    GameFolderOptions options;
    // These are storehouse cell 0, house cell 2 and unit cell 0. The first has no cell before it;
    // the other two show the picture of the cell built just before, even across grids.
    options.emptySlots = {351, 303, 141};
    Start(options);
    QVERIFY2(form->imgStorehouseResource[0]->Picture().isNull(), "the first cell built has nothing to repeat");
    QCOMPARE(form->imgHouse[2]->Picture(), form->imgHouse[1]->Picture());
    // Unit cell 0 follows house cell 28.
    QCOMPARE(form->imgUnit_1[0]->Picture(), form->imgHouse[28]->Picture());
    // Cell 3 has a sprite of its own, 304, so the repeating ends with the empty slot.
    QCOMPARE(form->imgHouse[3]->Picture().pixel(45, 25), ExpectedColor(304));
  }

  void missingPalettesLeaveTheIcons() {
    GameFolderOptions options;
    options.withPalettes = false;
    Start(options);
    QVERIFY(errors.isEmpty());
    // Without palette files entry n has n in red, green and blue and is opaque, so entry 7 is
    // 0xFF070707.
    QCOMPARE(form->Palettes()->DefaultPalette().Color32(7), 0xFF070707u);  // a grey ramp
    QCOMPARE(form->imgUnit_1[5]->Picture().pixel(15, 10), ExpectedColor(146));
  }

  void missingSpritesLeaveAWorkingWindowWithoutIcons() {
    GameFolderOptions options;
    options.withSprites = false;
    Start(options);
    QVERIFY(errors.isEmpty());
    QVERIFY(!form->Sprites()->IsLoaded());
    for (const Cell cell : AllCells()) QVERIFY(ImageOf(*form, cell)->Picture().isNull());
    form->speCountHouse[0]->setFocus();
    // The field is not cleared first as TypeCount does. The checks below ask only for a total
    // other than zero, not for an exact one.
    QTest::keyClicks(form->speCountHouse[0], "2");
    QVERIFY(form->RecomputeCount() > 0);
    QVERIFY(form->lblCountStorehouseResource[sc_Stone]->text() != "0");
  }

  void shortArchiveShowsOnlyTheSpritesItHolds() {
    GameFolderOptions options;
    // The cut falls within the houses: cells 0 to 19 show sprites 301 to 320 and cells 20 to 28
    // stay blank. Of the storehouse only cell 28, sprite 154, has a picture, and all unit cells
    // have theirs.
    options.spriteCount = 320;
    Start(options);
    QVERIFY(errors.isEmpty());
    for (const Cell cell : AllCells()) {
      const int32_t sprite = IconSpriteNumber(cell.grid, cell.index);
      const QImage& picture = ImageOf(*form, cell)->Picture();
      // A sprite number beyond the archive's end leaves the cell blank; it does not repeat the
      // previous icon as an empty slot does.
      if (sprite > 320)
        QVERIFY2(picture.isNull(), qPrintable(QString::number(sprite)));
      else
        QCOMPARE(picture.pixel(picture.width() / 2, picture.height() / 4), ExpectedColor(sprite));
    }
  }

  void differentlyCasedGameFolderIsFound() {
    std::filesystem::remove_all(GameFolder());
    WriteGameFolder(GameFolder(), {});
    // The folder is renamed first, so the second rename has to go through its new name.
    std::filesystem::rename(GameFolder() / "data" / "Sprites", GameFolder() / "data" / "sprites");
    std::filesystem::rename(GameFolder() / "data" / "sprites" / "GUI.rxx",
                            GameFolder() / "data" / "sprites" / "gui.RXX");
    StartWithFolderAsItIs();
    QVERIFY(form->Sprites()->IsLoaded());
  }

  // Game files that cannot be read at start: the error names the file, every
  // cell is built without a picture, as without the game, and a plan opened
  // and saved again (as `stockwise PLAN` and Ctrl+S do) stays as it was.
  void unreadableGameFilesLeaveCellsWithoutPictures_data() {
    QTest::addColumn<int>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("damaged compression") << int(Damage::InvalidBlock) << "invalid block type";
    QTest::newRow("a FIFO") << int(Damage::Fifo) << "Not a regular file";
    QTest::newRow("negative sprite count") << int(Damage::NegativeCount) << "negative sprite count";
    QTest::newRow("ten million sprites") << int(Damage::HugeCount) << "too large";
    QTest::newRow("remembered folder a link loop") << int(Damage::LoopedFolder) << "";
  }
  void unreadableGameFilesLeaveCellsWithoutPictures() {
    QFETCH(int, damage);
    QFETCH(QString, reason);
    std::filesystem::remove_all(GameFolder());
    WriteGameFolder(GameFolder(), {});
    const auto gui = GameFolder() / "data" / "Sprites" / "GUI.rxx";
    // The path the error must name: the archive in all cases but the link loop, which names the
    // remembered folder.
    std::filesystem::path named = gui;
    switch (Damage(damage)) {
      case Damage::InvalidBlock: WriteFile(gui, {0x78, 0xDA, 0xFF, 0xFF, 0xFF}); break;  // a block of the reserved type
      case Damage::Fifo:
        // mkfifo fails if the name exists. Opening a FIFO for reading waits for a writer, so a
        // program that did not check the file's type first would hang here.
        std::filesystem::remove(gui);
        QCOMPARE(mkfifo(gui.c_str(), 0600), 0);
        break;
      // The compression is intact here and only the sprite count is wrong, so the reading gets
      // past inflating before it fails. The next case claims ten million sprites and holds none.
      case Damage::NegativeCount: WriteFile(gui, Deflate(RXXContent({}, -1))); break;
      case Damage::HugeCount: WriteFile(gui, Deflate(RXXContent({}, 10'000'000))); break;
      case Damage::LoopedFolder:
        named = OtherFolder("loop");
        std::filesystem::create_directories(named.parent_path());
        // The target is relative to the link's own folder, so the link points at itself and can
        // never be resolved. The parent folder has to exist before the link is made.
        std::filesystem::create_directory_symlink("loop", named);
        RememberGamePath(named);
        break;
    }
    fixtures::ScratchFolder folder;
    TStockwisePlan plan;
    plan.Houses[0] = 2;
    plan.Units[22] = 3;
    SavePlanFile(folder / "plan.json", plan);
    // Kept as bytes, so that the file the window saves later can be compared exactly and not just
    // by its counts.
    const std::string saved = fixtures::ReadWholeFile(folder / "plan.json");

    StartWithFolderAsItIs();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QString::fromStdString(named.string())) && errors[0].contains(reason),
             qPrintable(errors[0]));
    QVERIFY(form->windowTitle().startsWith("Stock Wise ("));
    // The grids must have their full number of cells: the loop below reads every index, and a plan
    // needs a field for each count.
    QCOMPARE(form->imgStorehouseResource.size(), size_t(StorehouseCellCount));
    QCOMPARE(form->imgHouse.size(), size_t(HouseCellCount));
    QCOMPARE(form->imgUnit_1.size(), size_t(UnitCellCount));
    for (const Cell cell : AllCells()) QVERIFY(ImageOf(*form, cell) && ImageOf(*form, cell)->Picture().isNull());

    QVERIFY(form->OpenPlan(folder / "plan.json"));
    QCOMPARE(form->speCountHouse[0]->Value(), 2);
    // Two houses of cell 0 at 3 stone each make 6, so the totals are computed without any icons.
    QCOMPARE(form->lblCountStorehouseResource[sc_Stone]->text(), QString("6"));
    QVERIFY(form->SavePlan(folder / "plan.json"));
    QCOMPARE(fixtures::ReadWholeFile(folder / "plan.json"), saved);
    // Still the one error from the start: opening and saving the plan added none.
    QCOMPARE(errors.size(), 1);
  }
};

QTEST_MAIN(GameIconsTest)
#include "GameIconsTest.moc"
