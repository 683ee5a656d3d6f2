// The calculator window, driven as a user drives it: key clicks, focus
// changes and tab switches.
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "CellImage.h"
#include "Language.h"
#include "ScratchFolder.h"
#include "SpinEdit.h"
#include "StockwiseUnit.h"

using namespace vt;

namespace {

// Reads the label as the user sees it, so a total that was computed but not shown fails a test.
// aCell is a storehouse cell index such as sc_Stone, not the type number printed in the cell.
QString CountText(const TfrmStockwise& aForm, int aCell) { return aForm.lblCountStorehouseResource[aCell]->text(); }

// Replaces the field's text by typing, one keystroke per character.
void TypeInto(TSpinEdit* aEdit, const QString& aText) {
  // Taking the focus also makes the field typed into before lose it, which pulls a number beyond
  // the limits back and recomputes. Tests that count recomputations therefore read RecomputeCount
  // after this call.
  aEdit->setFocus();
  // The field starts with "0", so it is selected and deleted first; otherwise the new digits would
  // join the old ones. An empty aText leaves the field empty, which is a state of its own and not
  // the same text as "0".
  QTest::keyClick(aEdit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(aEdit, Qt::Key_Delete);
  QTest::keyClicks(aEdit, aText);
}

// The texts come in a fixed order, totals first, then houses, then units, so the lists of two
// windows, or of one window at two moments, can be compared as a whole. It reads through the
// stored pointers, so the window's cells must have been built to the end.
QStringList AllCountTexts(const TfrmStockwise& aForm) {
  QStringList texts;
  for (const QLabel* label : aForm.lblCountStorehouseResource) texts << label->text();
  for (const TSpinEdit* edit : aForm.speCountHouse) texts << edit->text();
  for (const TSpinEdit* edit : aForm.speCountUnit_1) texts << edit->text();
  return texts;
}

// The text goes to the file byte for byte with no check that it is JSON, which lets a test write
// an empty or cut-off plan.
void WritePlanText(const std::filesystem::path& aFile, const std::string& aText) {
  fixtures::WriteWholeFile(aFile, std::vector<uint8_t>(aText.begin(), aText.end()));
}

// aFirst is put in as raw JSON, so it can be a fraction or a quoted text: CountList(3, "2.5")
// gives [2.5,0,0]. The first entry is written before the loop, so a count of 0 would still give a
// list of one.
std::string CountList(int aCount, const std::string& aFirst = "0") {
  std::string list = "[" + aFirst;
  for (int i = 1; i < aCount; i++) list += ",0";
  return list + "]";
}

// The cell must be disabled and also carry the grey colours on its panel and both labels. This is
// not the opposite of IsNormal: a cell that is disabled but keeps its old colours fails both, so
// half-done greying is noticed.
bool IsGreyed(const TfrmStockwise& aForm, int aCell) {
  return !aForm.pnlStorehouseResource[aCell]->isEnabled() &&
         aForm.pnlStorehouseResource[aCell]->palette().color(QPalette::Window) == QColor::fromRgb(DisabledCellColor) &&
         aForm.lblTypeStorehouseResource[aCell]->palette().color(QPalette::WindowText) ==
             QColor::fromRgb(DisabledTextColor) &&
         aForm.lblCountStorehouseResource[aCell]->palette().color(QPalette::WindowText) ==
             QColor::fromRgb(DisabledTextColor);
}

// Every widget of the window in the order Tab passes them, as class, place
// and cell type.
QStringList FocusChain(TfrmStockwise& aForm) {
  // The entries hold no pointers, just class, geometry and tag, so the chains of two separate
  // windows can be compared. A widget without a tag property gives 0.
  QStringList chain;
  // The focus chain is a ring, so the walk ends when it comes back to the window, which is itself
  // left out.
  for (QWidget* w = aForm.nextInFocusChain(); w != &aForm; w = w->nextInFocusChain())
    chain << QString("%1 %2,%3 %4x%5 %6")
                 .arg(w->metaObject()->className())
                 .arg(w->x())
                 .arg(w->y())
                 .arg(w->width())
                 .arg(w->height())
                 .arg(w->property("tag").toInt());
  return chain;
}

// The colours are compared with the window's own palette and not with constants, because a cell
// that is no longer grey has to look like its surroundings.
bool IsNormal(const TfrmStockwise& aForm, int aCell) {
  return aForm.pnlStorehouseResource[aCell]->isEnabled() &&
         aForm.pnlStorehouseResource[aCell]->palette().color(QPalette::Window) ==
             aForm.palette().color(QPalette::Window) &&
         aForm.lblCountStorehouseResource[aCell]->palette().color(QPalette::WindowText) ==
             aForm.palette().color(QPalette::WindowText);
}

}  // namespace

// Qt Test runs the private slots one by one, with init before and cleanup after, and runs a slot
// again for each row its _data partner adds. Each run gets a fresh window with counts of 0, so no
// test depends on another. The window reports problems through a callback into errors; cleanup
// does not look at that list, so a test that expects silence has to check it.
class StockwiseUnitTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TfrmStockwise> form;
  // Messages in the order the window reported them, including those of second windows whose
  // callback appends here too.
  QStringList errors;

private slots:
  // English as main() installs it: the plural forms of texts with a count.
  void initTestCase() { QVERIFY(UseLanguage("stockwise", "en")); }
  void init() {
    // The list is emptied before the window is made, because the constructor can already report
    // errors and those must be kept for the test.
    errors.clear();
    form = std::make_unique<TfrmStockwise>([this](const QString& aText) { errors << aText; });
    form->show();
    // Key clicks and focus changes need a window that is really on the screen, so the test does
    // not begin before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }
  // The window goes before the next init, so a leftover one cannot hold the focus while the next
  // test types.
  void cleanup() { form.reset(); }

  void windowLayout() {
    QCOMPARE(form->size(), QSize(780, 478));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
    // QFontInfo tells which font is really used, where font() would just repeat the requested
    // name; the check fails if the system substitutes another family.
    QCOMPARE(QFontInfo(form->font()).family(), QString("Tahoma"));
    QCOMPARE(form->font().pixelSize(), 13);
    // Centred, give or take the window frame the platform adds.
    QVERIFY((form->frameGeometry().center() - form->screen()->availableGeometry().center()).manhattanLength() <= 4);
    // The tabs end at x = 8 + 396 = 404, where the storehouse box begins, and the box ends at 404
    // + 368 = 772, which leaves the same 8 pixels of margin on the right of the 780 wide window.
    QCOMPARE(form->PageControl1->geometry(), QRect(8, 8, 396, 462));
    QCOMPARE(form->grbStorehouse->geometry(), QRect(404, 8, 368, 462));
    QCOMPARE(form->grbStorehouse->title(), QString("Storehouse"));
    QCOMPARE(form->PageControl1->tabText(0), QString("Houses"));
    QCOMPARE(form->PageControl1->tabText(1), QString("Units"));
    QCOMPARE(form->PageControl1->currentIndex(), 0);
    QCOMPARE(form->windowTitle(), QString("Stock Wise (r8166) Beta " PROJECT_VERSION_TEXT));
    QVERIFY(errors.isEmpty());
  }

  void gridsAreCompleteAndUntouched() {
    QCOMPARE(form->pnlStorehouseResource.size(), size_t(29));
    QCOMPARE(form->pnlHouse.size(), size_t(29));
    QCOMPARE(form->pnlUnit_1.size(), size_t(28));
    for (int i = 0; i < 29; i++) {
      QCOMPARE(CountText(*form, i), QString("0"));
      // The length is passed along with the pointer, so the conversion does not rely on a closing
      // zero after the name.
      QCOMPARE(form->imgStorehouseResource[i]->toolTip(), QString::fromUtf8(WareNames[i].data(), WareNames[i].size()));
      QCOMPARE(form->speCountHouse[i]->text(), QString("0"));
      QCOMPARE(form->pnlHouse[i]->toolTip(), QString::fromUtf8(HouseCellName(i).data(), HouseCellName(i).size()));
    }
    for (int i = 0; i < 28; i++)
      QCOMPARE(form->pnlUnit_1[i]->toolTip(), QString::fromUtf8(UnitCellName(i).data(), UnitCellName(i).size()));
    for (TSpinEdit* edit : form->speCountUnit_1) {
      QCOMPARE(edit->text(), QString("0"));
      QCOMPARE(edit->MinValue(), 0);
      QCOMPARE(edit->MaxValue(), 100);
    }
    // Building the grids set every field to 0 without recomputing anything.
    QCOMPARE(form->RecomputeCount(), 0);
  }

  void cellPlacesAndTypes_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("type");
    QTest::newRow("storehouse 0") << int(cg_Storehouse) << 0 << QRect(8, 28, 64, 64) << 0;
    // Storehouse cells stand five to a row, 72 pixels apart both ways. Cell 27 is row 5, column 2:
    // x = 8 + 2 * 72 = 152 and y = 28 + 5 * 72 = 388.
    QTest::newRow("storehouse 27") << int(cg_Storehouse) << 27 << QRect(152, 388, 64, 64) << 27;
    // The cell index and the shown type are different numbers: the cell at index 28 shows type 13.
    // House cell 26, which shows 29, is another such case.
    QTest::newRow("storehouse 28, recruit") << int(cg_Storehouse) << 28 << QRect(224, 388, 64, 64) << 13;
    // House rows are 104 pixels apart. Cell 6 is row 1, column 1, so x = 8 + 72 = 80 and y = 8 +
    // 104 = 112.
    QTest::newRow("house 6") << int(cg_House) << 6 << QRect(80, 112, 64, 96) << 6;
    QTest::newRow("house 26") << int(cg_House) << 26 << QRect(80, 528, 64, 96) << 29;
    QTest::newRow("house 28") << int(cg_House) << 28 << QRect(224, 528, 64, 96) << 28;
    QTest::newRow("unit 13") << int(cg_Unit) << 13 << QRect(224, 216, 64, 96) << 13;
    // Cell 13 stands in the fourth column, yet cell 14 begins a new row, so the unit grid is not a
    // plain division by five. That row lies 324 - 216 = 108 pixels further down instead of 104,
    // and the step from cell 19 to cell 24 has the same 4 extra pixels.
    QTest::newRow("unit 14") << int(cg_Unit) << 14 << QRect(8, 324, 64, 96) << 14;
    QTest::newRow("unit 18") << int(cg_Unit) << 18 << QRect(296, 324, 64, 96) << 18;
    QTest::newRow("unit 19") << int(cg_Unit) << 19 << QRect(8, 428, 64, 96) << 19;
    QTest::newRow("unit 24") << int(cg_Unit) << 24 << QRect(8, 536, 64, 96) << 24;
    QTest::newRow("unit 27") << int(cg_Unit) << 27 << QRect(224, 536, 64, 96) << 27;
  }
  void cellPlacesAndTypes() {
    QFETCH(int, grid);
    QFETCH(int, cell);
    QFETCH(QRect, geometry);
    QFETCH(int, type);
    // The grid travels through the data table as an int; whatever is neither storehouse nor house
    // is taken as the unit grid.
    QFrame* panel = grid == cg_Storehouse ? form->pnlStorehouseResource[cell]
                    : grid == cg_House    ? form->pnlHouse[cell]
                                          : form->pnlUnit_1[cell];
    QCOMPARE(panel->geometry(), geometry);
    // findChild gives the first label it meets below the panel, so in a storehouse cell, which has
    // two, the type label must come before the count label.
    QCOMPARE(panel->findChild<QLabel*>()->text(), QString("Type: %1").arg(type));
    QCOMPARE(panel->property("tag").toInt(), type);
    // The type is also kept as a property on the panel's direct children. Widgets nested deeper,
    // such as the inner parts of a field, are not looked at.
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      QCOMPARE(child->property("tag").toInt(), type);
  }

  // The cells draw their frames themselves: those are the style's to the
  // pixel, greyed or not.
  void cellFramesAreTheStyles() {
    // Makes sure that the list below really contains a disabled cell; without it the comparison
    // could pass with the normal state alone.
    QVERIFY(IsGreyed(*form, sc_Horse));
    for (QFrame* panel :
         {form->pnlStorehouseResource[sc_Stone], form->pnlStorehouseResource[sc_Horse], form->pnlHouse[0]}) {
      // A plain QFrame with the same parent and the same settings is drawn by the style, which
      // gives the expected picture on whatever platform the test runs. It is destroyed at the end
      // of each pass.
      QFrame reference(panel->parentWidget());
      reference.setFrameStyle(panel->frameStyle());
      reference.setLineWidth(panel->lineWidth());
      reference.setGeometry(panel->geometry());
      reference.setPalette(panel->palette());
      reference.setEnabled(panel->isEnabled());
      reference.setAutoFillBackground(panel->autoFillBackground());
      const QImage drawn = panel->grab().toImage();
      const QImage expected = reference.grab().toImage();
      // The sizes are compared first because the loops take their range from one picture and read
      // the same positions in the other.
      QCOMPARE(drawn.size(), expected.size());
      // Just the outermost rows and columns are compared: further in, the cell shows its picture,
      // labels and field, which the reference does not have.
      for (int x = 0; x < drawn.width(); x++)
        for (int y : {0, drawn.height() - 1}) QCOMPARE(drawn.pixel(x, y), expected.pixel(x, y));
      for (int y = 0; y < drawn.height(); y++)
        for (int x : {0, drawn.width() - 1}) QCOMPARE(drawn.pixel(x, y), expected.pixel(x, y));
    }
  }

  void houseTotals_data() {
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("stone");
    QTest::addColumn<QString>("timber");
    // One house of cell 0 costs 3 stone and 4 timber, so two give 6 and 8. The next row adds a
    // house of cell 26 with 6 stone and 5 timber, which gives 12 and 13.
    QTest::newRow("cell 0 to 2") << QList<int>{0} << QStringList{"2"} << "6"
                                 << "8";
    QTest::newRow("and cell 26 to 1") << QList<int>{0, 26} << QStringList{"2", "1"} << "12"
                                      << "13";
    QTest::newRow("cell 23 costs nothing") << QList<int>{23} << QStringList{"40"} << "0"
                                           << "0";
    // A lone minus sign is allowed while typing but is no number yet. It counts as 0, so the
    // totals are those of cell 0 alone.
    QTest::newRow("not a number") << QList<int>{0, 1} << QStringList{"2", "-"} << "6"
                                  << "8";
  }
  void houseTotals() {
    QFETCH(QList<int>, cells);
    QFETCH(QStringList, texts);
    QFETCH(QString, stone);
    QFETCH(QString, timber);
    for (int i = 0; i < cells.size(); i++) TypeInto(form->speCountHouse[cells[i]], texts[i]);
    QCOMPARE(CountText(*form, sc_Stone), stone);
    QCOMPARE(CountText(*form, sc_Timber), timber);
    QCOMPARE(CountText(*form, sc_Gold), QString("0"));
  }

  // Each field feeds its own cell's costs: with field i holding i + 1 the
  // labels show what the cost tables give for the same counts, on both tabs.
  void everyFieldFeedsItsOwnCell() {
    std::array<int32_t, HouseCellCount> houses;
    for (int i = 0; i < HouseCellCount; i++) {
      // The counts differ from field to field, so two fields wired to each other's cells would
      // shift the totals. The largest, 29, stays below the limit of 100, so leaving a field
      // changes nothing.
      houses[i] = i + 1;
      TypeInto(form->speCountHouse[i], QString::number(i + 1));
    }
    form->PageControl1->setCurrentIndex(1);
    std::array<int32_t, UnitCellCount> units;
    for (int i = 0; i < UnitCellCount; i++) {
      units[i] = i + 1;
      TypeInto(form->speCountUnit_1[i], QString::number(i + 1));
    }
    // Starts at zero because both computations work on the same totals: the labels show houses and
    // units together, whichever tab is on top.
    TStorehouseCounts expected{};
    ComputeHouseTotals(houses, expected);
    ComputeUnitTotals(units, expected);
    for (int cell = 0; cell < StorehouseCellCount; cell++)
      QCOMPARE(CountText(*form, cell), QString::number(expected[cell]));
  }

  void unitCell22SetToThree() {
    form->PageControl1->setCurrentIndex(1);
    TypeInto(form->speCountUnit_1[22], "3");
    for (int cell = 0; cell < 29; cell++) {
      // One unit of this cell takes one recruit, one gold and one of each listed piece of
      // equipment, so three units show 3 in these six cells. The other cells are checked to be 0,
      // which catches a cost added in the wrong place.
      const bool equipped = cell == sc_Recruit || cell == sc_Gold || cell == sc_Horse || cell == sc_Longsword ||
                            cell == sc_LongShield || cell == sc_IronArmament;
      QCOMPARE(CountText(*form, cell), QString(equipped ? "3" : "0"));
    }
    // Gold is counted and shown, but greyed.
    QVERIFY(IsGreyed(*form, sc_Gold));
  }

  void everyKeystrokeRecomputes() {
    TSpinEdit* edit = form->speCountHouse[0];
    TypeInto(edit, "");
    // Read after the field was emptied, so the recomputations caused by clearing it are not part
    // of the difference.
    const int before = form->RecomputeCount();
    QTest::keyClicks(edit, "12");
    // Two digits are two recomputations, one for "1" and one for "12". The arrow key that follows
    // adds a single one, and 13 houses at 3 stone give 39.
    QCOMPARE(form->RecomputeCount(), before + 2);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QString("13"));
    QCOMPARE(CountText(*form, sc_Stone), QString("39"));
    QCOMPARE(form->RecomputeCount(), before + 3);
  }

  void numberBeyondLimitCountsUntilTheFieldIsLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stoneWhileTyping");
    QTest::addColumn<QString>("left");
    // While typing, 150 counts in full: 3 * 150 = 450 stone. On leaving, the field is brought to
    // the nearest limit, 100 here and 0 for -5.
    QTest::newRow("150") << "150"
                         << "450"
                         << "100";
    QTest::newRow("-5") << "-5"
                        << "-15"
                        << "0";
    // Too long for 32 bits: counts as the largest 32-bit number, then 100.
    QTest::newRow("99999999999") << "99999999999"
                                 << "6442450941"
                                 << "100";
  }
  void numberBeyondLimitCountsUntilTheFieldIsLeft() {
    QFETCH(QString, typed);
    QFETCH(QString, stoneWhileTyping);
    QFETCH(QString, left);
    TSpinEdit* edit = form->speCountHouse[0];
    TypeInto(edit, typed);
    QCOMPARE(edit->text(), typed);
    // The longest row counts as 2147483647, and three times that is 6442450941, so the totals must
    // be held in more than 32 bits.
    QCOMPARE(CountText(*form, sc_Stone), stoneWhileTyping);
    const int before = form->RecomputeCount();
    // Moving to another field of the window is what ends the typing and brings the number within
    // the limits.
    form->speCountHouse[1]->setFocus();
    QCOMPARE(edit->text(), left);
    QCOMPARE(CountText(*form, sc_Stone), QString::number(3 * left.toInt()));
    QCOMPARE(CountText(*form, sc_Timber), QString::number(4 * left.toInt()));
    // Correcting the text recomputes once; the field that receives the focus keeps its text and
    // adds nothing.
    QCOMPARE(form->RecomputeCount(), before + 1);
  }

  // Another window or a popup taking the focus does not leave the field:
  // the typed number stays until the user moves on within the window.
  void numberBeyondLimitStaysWhileAnotherWindowIsActive() {
    TSpinEdit* edit = form->speCountHouse[0];
    form->activateWindow();
    // A widget has the focus only while its window is active, so the test waits before typing;
    // otherwise losing the focus later would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    TypeInto(edit, "150");
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(edit->text(), QString("150"));
    QCOMPARE(CountText(*form, sc_Stone), QString("450"));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Qt gives the focus back to the field that had it when the window becomes active again. Just
    // the move to the next field, below, turns 150 into 100.
    QVERIFY(edit->hasFocus());
    form->speCountHouse[1]->setFocus();
    QCOMPARE(edit->text(), QString("100"));
  }

  // The arrows step by 1, Page Up and Page Down by 10; both stop at the limits.
  void stepKeysStayWithinLimits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("up from 100") << "100" << int(Qt::Key_Up) << "100";
    QTest::newRow("down from 0") << "0" << int(Qt::Key_Down) << "0";
    // The step is taken first and the limit applied after it: 150 - 1 = 149, which becomes 100.
    // Limiting first and stepping afterwards would give 99.
    QTest::newRow("down from 150") << "150" << int(Qt::Key_Down) << "100";
    // An empty field steps as if it held 0.
    QTest::newRow("up from empty") << "" << int(Qt::Key_Up) << "1";
    QTest::newRow("page up from 7") << "7" << int(Qt::Key_PageUp) << "17";
    QTest::newRow("page down from 17") << "17" << int(Qt::Key_PageDown) << "7";
    // A step that would pass the limit is cut short and not refused: 95 + 10 = 105 becomes 100. In
    // the other direction 5 - 10 = -5 becomes 0.
    QTest::newRow("page up from 95") << "95" << int(Qt::Key_PageUp) << "100";
    QTest::newRow("page down from 5") << "5" << int(Qt::Key_PageDown) << "0";
    QTest::newRow("page down from 150") << "150" << int(Qt::Key_PageDown) << "100";
  }
  void stepKeysStayWithinLimits() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, after);
    TSpinEdit* edit = form->speCountHouse[0];
    TypeInto(edit, typed);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), after);
    QCOMPARE(CountText(*form, sc_Stone), QString::number(3 * after.toInt()));
  }

  // Scrolling the grid with the wheel must not change a count it passes over.
  void wheelStepsOnlyTheFocusedField() {
    TSpinEdit* edit = form->speCountHouse[7];
    auto turnWheelOver = [](TSpinEdit* aEdit) {
      // An angle of 120 is one notch of an ordinary wheel, turned away from the user. The event is
      // sent directly to the field, whether or not it has the focus.
      QWheelEvent wheel(QPointF(5, 5), aEdit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(aEdit, &wheel);
      return wheel.isAccepted();
    };
    form->speCountHouse[0]->setFocus();
    // Not accepting the event matters as much as keeping the count: Qt offers an ignored wheel
    // event to the parent widgets, which is how the grid can scroll under the pointer.
    QVERIFY(!turnWheelOver(edit));
    QCOMPARE(edit->text(), QString("0"));
    // The wheel must not move the focus either, or a second notch over the same field would change
    // its count.
    QVERIFY(form->speCountHouse[0]->hasFocus());
    edit->setFocus();
    QVERIFY(turnWheelOver(edit));
    QCOMPARE(edit->text(), QString("1"));
    QCOMPARE(CountText(*form, sc_Stone), QString("3"));
  }

  void lettersCannotBeTyped() {
    TSpinEdit* edit = form->speCountHouse[0];
    // The letter is dropped alone: the digit after it still arrives, so the field holds 12 and not
    // 1.
    TypeInto(edit, "1x2");
    QCOMPARE(edit->text(), QString("12"));
  }

  void clearingTheFieldCountsZero() {
    TSpinEdit* edit = form->speCountHouse[0];
    TypeInto(edit, "5");
    QCOMPARE(CountText(*form, sc_Stone), QString("15"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString(""));
    QCOMPARE(CountText(*form, sc_Stone), QString("0"));
    form->speCountHouse[1]->setFocus();
    // An empty field is left as it is when the focus goes. It counts as 0 but is not filled with
    // "0", unlike a number beyond the limits, which is replaced.
    QCOMPARE(edit->text(), QString(""));
    QCOMPARE(CountText(*form, sc_Stone), QString("0"));
  }

  void greyingPerTab() {
    // The first tab's greying is in place from the start.
    QVERIFY(IsNormal(*form, sc_Stone) && IsGreyed(*form, 0) && IsGreyed(*form, sc_Recruit));
    // The first step of the first pass selects the page already on top, so it checks the state
    // from start-up. The second pass comes back from the Units page and checks that its greying
    // was undone.
    for (int pass = 0; pass < 2; pass++) {
      for (int page : {HousePage, UnitPage}) {
        form->PageControl1->setCurrentIndex(page);
        for (int cell = 0; cell < 29; cell++) {
          const bool greyed = IsCellGreyed(page, cell);
          QVERIFY2(greyed ? IsGreyed(*form, cell) : IsNormal(*form, cell),
                   qPrintable(QString("page %1 cell %2").arg(page).arg(cell)));
        }
        // These two expectations are written out and do not come from IsCellGreyed, so a mistake
        // in that rule cannot hide itself here.
        QVERIFY(IsGreyed(*form, sc_Gold));
        QVERIFY(IsGreyed(*form, sc_Fish));
      }
    }
  }

  void switchingTabsKeepsEveryCount() {
    TypeInto(form->speCountHouse[3], "7");
    form->PageControl1->setCurrentIndex(1);
    TypeInto(form->speCountUnit_1[16], "4");
    QStringList before;
    for (QLabel* l : form->lblCountStorehouseResource) before << l->text();
    for (TSpinEdit* e : form->speCountHouse) before << e->text();
    for (TSpinEdit* e : form->speCountUnit_1) before << e->text();
    // Goes to the other page and back, so both directions of the switch are covered before the
    // texts are read again.
    form->PageControl1->setCurrentIndex(0);
    form->PageControl1->setCurrentIndex(1);
    form->PageControl1->setCurrentIndex(0);
    QStringList after;
    for (QLabel* l : form->lblCountStorehouseResource) after << l->text();
    for (TSpinEdit* e : form->speCountHouse) after << e->text();
    for (TSpinEdit* e : form->speCountUnit_1) after << e->text();
    QCOMPARE(after, before);
    // The totals cover both pages at once: 7 houses of cell 3 at 2 stone give 14, and the 4 units
    // of cell 16 add their longswords although the Houses page is on top.
    QCOMPARE(CountText(*form, sc_Stone), QString("14"));
    QCOMPARE(CountText(*form, sc_Longsword), QString("4"));
  }

  void copyTotals() {
    TypeInto(form->speCountHouse[0], "2");
    // Emptied so that text left by an earlier test cannot make the first comparison pass.
    QGuiApplication::clipboard()->clear();
    // Without a selection in the field, Ctrl+C copies the totals.
    QTest::keyClick(form->speCountHouse[0], Qt::Key_End);
    QTest::keyClick(form->speCountHouse[0], Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Stone\t6\nTimber\t8\n"));
    // With a selection it copies the selected text, as every text field does.
    QTest::keyClick(form->speCountHouse[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->speCountHouse[0], Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2"));
    // Ctrl+Shift+C copies the totals from anywhere, a field with a selection too.
    QTest::keyClick(form->speCountHouse[0], Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Stone\t6\nTimber\t8\n"));
    // The storehouse's context menu offers the same action.
    QCOMPARE(form->grbStorehouse->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(form->grbStorehouse->actions().contains(form->actCopyTotals));
    // What is copied follows the page: Houses gives just stone and timber, Units the list from
    // gold to recruit. A total of 0 is listed as well, and so is gold, although its cell is
    // greyed.
    form->PageControl1->setCurrentIndex(1);
    TypeInto(form->speCountUnit_1[0], "1");
    form->actCopyTotals->trigger();
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("Gold\t1\nWooden Shield\t0\n"));
    QVERIFY(QGuiApplication::clipboard()->text().endsWith("Recruit\t0\n"));
  }

  // Also a picture already in the cell's format, on memory its caller
  // writes into afterwards.
  void cellImageKeepsItsOwnCopy_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("RGB32") << int(QImage::Format_RGB32);
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
  }
  void cellImageKeepsItsOwnCopy() {
    QFETCH(int, format);
    // Four by three pixels of four bytes each, 48 bytes in all.
    std::vector<uchar> memory(4 * 3 * 4);
    // This QImage constructor does not copy: the picture lives in the vector's memory, so whoever
    // keeps it without a deep copy sees later writes to the vector.
    QImage picture(memory.data(), 4, 3, 4 * 4, QImage::Format(format));
    picture.fill(Qt::red);
    picture.setPixel(0, 2, qRgb(0, 0, 255));  // bottom-left: the transparent colour
    picture.setPixel(3, 0, qRgb(0, 0, 255));
    TCellImage* image = form->imgHouse[0];
    image->SetPicture(picture);
    // If the cell still used this memory, its pixels would now read 0x7F7F7F7F, and both checks
    // below would fail.
    std::fill(memory.begin(), memory.end(), uchar(0x7F));
    // This pixel has the colour of the bottom-left one, so the cell made it transparent. The red
    // pixel checked next must stay opaque.
    QCOMPARE(qAlpha(image->Picture().pixel(3, 0)), 0);
    QCOMPARE(image->Picture().pixel(1, 1), qRgb(255, 0, 0));
  }

  void openingAPlanGivesTheTotalsOfTyping() {
    // Typed by hand in one window...
    TypeInto(form->speCountHouse[0], "2");
    TypeInto(form->speCountHouse[26], "1");
    form->PageControl1->setCurrentIndex(1);
    TypeInto(form->speCountUnit_1[22], "3");
    // A count at the upper limit has to survive saving and opening too.
    TypeInto(form->speCountUnit_1[17], "100");
    const QStringList typed = AllCountTexts(*form);
    fixtures::ScratchFolder folder;
    QVERIFY(form->SavePlan(folder / "plan.json"));
    QVERIFY(errors.isEmpty());

    // ...and opened in another, on the same tab.
    TfrmStockwise other([this](const QString& aText) { errors << aText; });
    other.show();
    other.PageControl1->setCurrentIndex(1);
    QVERIFY(other.OpenPlan(folder / "plan.json"));
    QVERIFY(errors.isEmpty());
    // Compares fields and totals together, so the opened window must both fill its fields and
    // recompute. Stone is 2 * 3 + 1 * 6 = 12.
    QCOMPARE(AllCountTexts(other), typed);
    QCOMPARE(CountText(other, sc_Stone), QString("12"));
    QCOMPARE(CountText(other, sc_Horse), QString("3"));
    // Filling the fields must leave the greying of the Units page in place, stone and timber
    // included, though both have totals.
    for (int cell : {sc_Stone, sc_Timber, sc_Gold, sc_Fish}) QVERIFY(IsGreyed(other, cell));
    QVERIFY(IsNormal(other, sc_Horse));

    // Reset counts empties both grids and every total.
    other.actResetCounts->trigger();
    for (const QString& text : AllCountTexts(other)) QCOMPARE(text, QString("0"));
  }

  void badPlansChangeNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Lists of the right length, so that a row built from them is wrong in the one place it names.
    const std::string houses = CountList(29), units = CountList(28);
    auto plan = [](const std::string& aFormat, const std::string& aVersion, const std::string& aHouses,
                   const std::string& aUnits) {
      return QString::fromStdString("{\"format\": " + aFormat + ", \"version\": " + aVersion +
                                    ", \"houses\": " + aHouses + ", \"units\": " + aUnits + "}");
    };
    QTest::newRow("not JSON") << "{\"format\": \"stockwise-plan\","
                              << "not JSON";
    QTest::newRow("empty file") << ""
                                << "not JSON";
    QTest::newRow("a list") << "[1, 2]"
                            << "not a Stock Wise plan";
    QTest::newRow("foreign format") << plan("\"other-plan\"", "1", houses, units) << "not a Stock Wise plan";
    QTest::newRow("newer version") << plan("\"stockwise-plan\"", "2", houses, units) << "another version";
    // The empty units list has the wrong length as well, but the message expected is the one about
    // the houses.
    QTest::newRow("houses missing") << "{\"format\": \"stockwise-plan\", \"version\": 1, \"units\": []}"
                                    << "\"houses\" must be a list";
    QTest::newRow("28 houses") << plan("\"stockwise-plan\"", "1", CountList(28), units) << "28 counts instead of 29";
    QTest::newRow("29 units") << plan("\"stockwise-plan\"", "1", houses, CountList(29)) << "29 counts instead of 28";
    // One above the upper limit; the next row is one below the lower limit.
    QTest::newRow("count 101") << plan("\"stockwise-plan\"", "1", CountList(29, "101"), units) << "is 101";
    QTest::newRow("count -1") << plan("\"stockwise-plan\"", "1", houses, CountList(28, "-1")) << "is -1";
    QTest::newRow("fraction") << plan("\"stockwise-plan\"", "1", CountList(29, "2.5"), units) << "is 2.5";
    QTest::newRow("text count") << plan("\"stockwise-plan\"", "1", CountList(29, "\"2\""), units) << "is \"2\"";
    // This is 2 to the power of 64 minus 1, too large for a signed 64-bit number and equal to -1
    // if forced into one. It has to be refused with the range in the message.
    QTest::newRow("huge count") << plan("\"stockwise-plan\"", "1", CountList(29, "18446744073709551615"), units)
                                << "not a whole number from 0 to 100";
  }

  void badPlansChangeNothing() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    // A count other than 0 is needed: a plan that cleared the fields before failing would go
    // unnoticed in an untouched window.
    TypeInto(form->speCountHouse[3], "7");
    const QStringList before = AllCountTexts(*form);
    const int recomputed = form->RecomputeCount();
    fixtures::ScratchFolder folder;
    WritePlanText(folder / "bad.json", text.toStdString());
    QVERIFY(!form->OpenPlan(folder / "bad.json"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains("bad.json") && errors[0].contains(message), qPrintable(errors[0]));
    QCOMPARE(AllCountTexts(*form), before);
    // An unchanged number of recomputations shows that the fields were not even changed and put
    // back; the plan is checked completely before the first one is set.
    QCOMPARE(form->RecomputeCount(), recomputed);
  }

  void plansThatCannotBeReadOrWrittenAreReported() {
    fixtures::ScratchFolder folder;
    QVERIFY(!form->OpenPlan(folder / "missing.json"));
    // A folder given as the file to open has to be reported like a missing file. With the save
    // into a folder that does not exist, that makes three messages.
    QVERIFY(!form->OpenPlan(folder.Path()));
    QVERIFY(!form->SavePlan(folder / "no such folder" / "plan.json"));
    QCOMPARE(errors.size(), 3);
    // A save that fails leaves the plan that was there.
    TypeInto(form->speCountHouse[1], "4");
    QVERIFY(form->SavePlan(folder / "plan.json"));
    const std::string saved = fixtures::ReadWholeFile(folder / "plan.json");
    QVERIFY(saved.starts_with("{\"format\":\"stockwise-plan\",\"version\":1,\"houses\":[0,4,"));
    // Without write permission no file can be created or replaced in the folder, although
    // plan.json itself could still be opened for writing. The save has to fail here and not write
    // over the old plan in place.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    TypeInto(form->speCountHouse[1], "5");
    const bool savedAgain = form->SavePlan(folder / "plan.json");
    // Restored before the checks, because a failed check leaves the function at once and the
    // folder could then not be emptied.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    if (getuid() != 0) QVERIFY(!savedAgain);  // root writes anyway
    // Where the save succeeded, as it does for root, the file rightly holds the new count and is
    // not compared.
    if (!savedAgain) QCOMPARE(fixtures::ReadWholeFile(folder / "plan.json"), saved);
  }

  void contextMenuOffersPlansAndTheGameFolder() {
    QCOMPARE(form->contextMenuPolicy(), Qt::ActionsContextMenu);
    for (QAction* action :
         {form->actCopyTotals, form->actOpenPlan, form->actSavePlan, form->actResetCounts, form->actChooseGameFolder}) {
      // The window and the storehouse box each show the menu from their own list of actions, so an
      // action must be added to both.
      QVERIFY(form->actions().contains(action));
      QVERIFY(form->grbStorehouse->actions().contains(action));
    }
    QCOMPARE(form->actSavePlan->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(form->actOpenPlan->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(form->actResetCounts->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    TypeInto(form->speCountHouse[0], "2");
    // The key goes to the field, not to the window, so this also shows that the shortcut works
    // while a count is being edited.
    QTest::keyClick(form->speCountHouse[0], Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(CountText(*form, sc_Stone), QString("0"));
  }

  // An icon that cannot be drawn leaves its own cell without a picture; the
  // other cells are built and drawn, and the error is shown once.
  void anIconThatCannotBeDrawnLeavesOnlyItsPicture() {
    QStringList shown;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    TfrmStockwise window([&](const QString& aText) { shown << aText; },
                         [&](TCellGrid aGrid, int aCell, TCellImage& aImage) {
                           // The painter fails for the odd house cells, 14 of the 29, yet a single
                           // message is expected.
                           if (aGrid == cg_House && aCell % 2 == 1) throw std::runtime_error("GUI.rxx: data error");
                           aImage.SetPicture(picture);
                         });
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains("GUI.rxx: data error"), qPrintable(shown[0]));
    QCOMPARE(window.pnlHouse.size(), size_t(HouseCellCount));
    QCOMPARE(window.pnlUnit_1.size(), size_t(UnitCellCount));
    // Cell 3 comes after the first failure and cell 4 after the second, so the building went on
    // past both. Unit cell 27 shows that it reached the end of the last grid.
    QVERIFY(window.imgHouse[3]->Picture().isNull());
    QVERIFY(!window.imgHouse[4]->Picture().isNull());
    QVERIFY(!window.imgUnit_1[27]->Picture().isNull());
    window.show();
    // A field built after the failures must still be connected: typing into it recomputes.
    TypeInto(window.speCountUnit_1[27], "2");
    QVERIFY(window.RecomputeCount() > 0);
  }

  // The Units page's cells, built after the first frame as the program starts
  // the window, are those built with it: places, texts, Tab order, totals.
  void cellsBuiltAfterTheFirstFrameAreThoseBuiltAtOnce() {
    TfrmStockwise later([this](const QString& aText) { errors << aText; }, {}, {},
                        TfrmStockwise::THiddenCells::AfterFirstFrame);
    QVERIFY(later.CellsWaiting());
    // The unit lists are empty until the cells are built, so code that indexes them has to make
    // sure of the building first.
    QVERIFY(later.pnlUnit_1.empty() && later.speCountUnit_1.empty());
    QCOMPARE(later.speCountHouse.size(), size_t(HouseCellCount));
    later.show();
    // Runs the event loop until the cells are there or the time is up, since the building is
    // started from there once the window is shown.
    QTRY_VERIFY(!later.CellsWaiting());
    QCOMPARE(later.pnlUnit_1.size(), size_t(UnitCellCount));
    for (int i = 0; i < UnitCellCount; i++) {
      // Children are listed in the order they were made, so they can be compared pair by pair as
      // long as both ways of building create them in the same order.
      const QList<QWidget*> children = later.pnlUnit_1[i]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      const QList<QWidget*> expected = form->pnlUnit_1[i]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      QCOMPARE(children.size(), expected.size());
      for (int c = 0; c < children.size(); c++) QCOMPARE(children[c]->geometry(), expected[c]->geometry());
      QCOMPARE(later.pnlUnit_1[i]->toolTip(), form->pnlUnit_1[i]->toolTip());
      QCOMPARE(later.lblTypeUnit_1[i]->text(), form->lblTypeUnit_1[i]->text());
      QCOMPARE(later.speCountUnit_1[i]->text(), QString("0"));
      QCOMPARE(later.speCountUnit_1[i]->font(), form->speCountUnit_1[i]->font());
    }
    QCOMPARE(later.scrlbUnit->widget()->size(), form->scrlbUnit->widget()->size());
    // A new widget joins the end of its window's focus chain. Cells built late must be moved to
    // their place, or Tab would reach them after everything else.
    QCOMPARE(FocusChain(later), FocusChain(*form));
    // Building late must not look like a change of counts either.
    QCOMPARE(later.RecomputeCount(), 0);
    later.PageControl1->setCurrentIndex(UnitPage);
    TypeInto(later.speCountUnit_1[22], "3");
    QCOMPARE(CountText(later, sc_Horse), QString("3"));
    QVERIFY(errors.isEmpty());
  }

  // Whatever needs the waiting cells before the first frame builds them then:
  // the Units page shows them, a plan fills them or is saved with them.
  void waitingCellsAreBuiltWhenNeeded() {
    auto make = [this] {
      return std::make_unique<TfrmStockwise>([this](const QString& aText) { errors << aText; },
                                             TfrmStockwise::TIconPainter{}, std::filesystem::path{},
                                             TfrmStockwise::THiddenCells::AfterFirstFrame);
    };
    auto toUnits = make();
    toUnits->show();
    toUnits->PageControl1->setCurrentIndex(UnitPage);
    // Checked without running the event loop in between: the switch itself must have built the
    // cells, not the later start after the first frame.
    QVERIFY(!toUnits->CellsWaiting());
    for (QFrame* panel : toUnits->pnlUnit_1) {
      // A child added to a parent that is already visible stays hidden until it is shown, so cells
      // built during the switch could exist and still not be seen.
      QVERIFY(panel->isVisible());
      for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) QVERIFY(child->isVisible());
    }

    fixtures::ScratchFolder folder;
    TStockwisePlan plan;
    plan.Houses[0] = 2;
    plan.Units[22] = 3;
    SavePlanFile(folder / "plan.json", plan);
    // This window is not shown at all, so opening the plan is the one thing that can have built
    // its unit cells.
    auto opened = make();
    QVERIFY(opened->OpenPlan(folder / "plan.json"));
    QCOMPARE(opened->speCountUnit_1[22]->text(), QString("3"));
    opened->PageControl1->setCurrentIndex(UnitPage);
    QCOMPARE(CountText(*opened, sc_Horse), QString("3"));

    auto saved = make();
    QVERIFY(saved->SavePlan(folder / "later.json"));
    QVERIFY(form->SavePlan(folder / "at once.json"));
    // Saving builds the waiting cells first, so the file is byte for byte that of a window built
    // at once.
    QCOMPARE(fixtures::ReadWholeFile(folder / "later.json"), fixtures::ReadWholeFile(folder / "at once.json"));
    QVERIFY(errors.isEmpty());
  }

  // An error while the waiting cells are built is shown as start-up shows
  // it, and a start shows one icon error however many cells it struck.
  void errorsOfWaitingCellsAreShownOnce_data() {
    QTest::addColumn<int>("house");  // the house cell that fails, or -1
    QTest::addColumn<int>("unit");   // the unit cell that fails
    QTest::addColumn<bool>("unknown");
    QTest::addColumn<int>("atStart");  // messages before the first frame
    QTest::addColumn<QString>("message");
    QTest::newRow("a unit's icon") << -1 << 5 << false << 0 << "GUI.rxx: data error";
    // The house cell fails in the constructor and gives the one message before the first frame.
    // The unit cell fails later with the same kind of error and adds none, so the total stays 1.
    QTest::newRow("a house's and a unit's icon") << 1 << 5 << false << 1 << "GUI.rxx: data error";
    QTest::newRow("unknown error") << -1 << 5 << true << 0 << "Start-up failed with an unknown error.";
  }
  void errorsOfWaitingCellsAreShownOnce() {
    QFETCH(int, house);
    QFETCH(int, unit);
    QFETCH(bool, unknown);
    QFETCH(int, atStart);
    QFETCH(QString, message);
    QStringList shown;
    TfrmStockwise later([&](const QString& aText) { shown << aText; },
                        [&](TCellGrid aGrid, int aCell, TCellImage&) {
                          if ((aGrid == cg_House && aCell == house) || (aGrid == cg_Unit && aCell == unit)) {
                            // An int is not a std::exception and carries no text to quote, so the
                            // fixed message for unknown errors has to appear.
                            if (unknown) throw 42;
                            throw std::runtime_error("GUI.rxx: data error");
                          }
                        },
                        {}, TfrmStockwise::THiddenCells::AfterFirstFrame);
    // The constructor builds the house cells but not the waiting unit cells, so just a failing
    // house cell can have been reported by now.
    QCOMPARE(shown.size(), atStart);
    later.show();
    QTRY_VERIFY(!later.CellsWaiting());
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(message), qPrintable(shown[0]));
    // An unknown error stops the building at its cell; an icon error leaves
    // only that cell without a picture.
    QVERIFY(later.pnlUnit_1[unit - 1] != nullptr);
    // The list already has its full length while it is filled, and cells not reached are null.
    // With unit 5 failing, cell 6 is null after the unknown error and built after an icon error.
    QCOMPARE(later.pnlUnit_1[unit + 1] == nullptr, unknown);
  }

  // An error that stops start-up is shown; the window keeps what was built
  // before it, and the cells built so far still work. A plan can neither
  // come into the cells that are missing nor be saved with them as 0.
  void startupErrorKeepsWhatWasBuiltAndNoPlanPassesIt() {
    QStringList shown;
    TfrmStockwise broken([&](const QString& aText) { shown << aText; },
                         [](TCellGrid aGrid, int aCell, TCellImage&) {
                           if (aGrid == cg_House && aCell == 3) throw 42;
                         });
    QCOMPARE(shown, QStringList{"Start-up failed with an unknown error."});
    QVERIFY(broken.windowTitle().startsWith("Stock Wise (r8166) Beta "));
    QCOMPARE(broken.pnlStorehouseResource.size(), size_t(29));
    // The field of the failing cell exists although its icon threw, so it is made before the icon
    // is drawn. Cell 4 was not reached and is null.
    QVERIFY(broken.speCountHouse[3] != nullptr);
    QVERIFY(broken.pnlHouse[4] == nullptr);
    QVERIFY(broken.pnlUnit_1.empty());
    broken.show();
    TypeInto(broken.speCountHouse[0], "2");
    QCOMPARE(CountText(broken, sc_Stone), QString("6"));
    // Switching pages must cope with a unit grid that has no cells, and still grey the storehouse
    // for the new page.
    broken.PageControl1->setCurrentIndex(1);
    QVERIFY(IsGreyed(broken, sc_Stone));
    broken.actCopyTotals->trigger();

    fixtures::ScratchFolder folder;
    TStockwisePlan plan;
    plan.Houses[0] = 5;
    plan.Units[22] = 3;
    // Written without a window, so there is a good plan on the disk that the broken window might
    // wrongly load or overwrite.
    SavePlanFile(folder / "plan.json", plan);
    const std::string saved = fixtures::ReadWholeFile(folder / "plan.json");
    shown.clear();
    QVERIFY(!broken.OpenPlan(folder / "plan.json"));
    // The typed 2 is still there and not the plan's 5: the plan is refused as a whole, even for
    // the cells that exist.
    QCOMPARE(broken.speCountHouse[0]->Value(), 2);
    QVERIFY(!broken.SavePlan(folder / "plan.json"));
    // Saving would have written the missing cells as 0 over the good plan, so the file has to be
    // unchanged.
    QCOMPARE(fixtures::ReadWholeFile(folder / "plan.json"), saved);
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].contains("plan.json") && shown[0].contains("cells"), qPrintable(shown[0]));
    QVERIFY2(shown[1].contains("cells"), qPrintable(shown[1]));
  }
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(StockwiseUnitTest)
#include "StockwiseUnitTest.moc"
