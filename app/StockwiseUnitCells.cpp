// The calculator window's cells: their panels, labels, spin edits and
// icons, the three grids, and greyed cells.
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
#include <QStyle>
#include <QStyleOptionFrame>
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

int32_t IconSpriteNumber(TCellGrid aGrid, int aCell) {
  switch (aGrid) {
    case cg_Storehouse: return aCell == 28 ? 154 : 351 + aCell;  // the recruit shares unit cell 13's sprite
    case cg_House: return 301 + aCell;
    case cg_Unit: return aCell <= 13 ? 141 + aCell : aCell <= 23 ? 47 + aCell : 55 + aCell;
  }
  return 0;
}

QImage BitmapToImage(const TVTBitmap& aBitmap) {
  const int width = aBitmap.Width();
  QImage image(width, aBitmap.Height(), QImage::Format_RGB32);
  const uint32_t* pixel = aBitmap.Pixels().data();
  for (int y = 0; y < aBitmap.Height(); y++) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; x++, pixel++)  // red in the low byte
      row[x] = qRgb(int(*pixel & 0xFF), int((*pixel >> 8) & 0xFF), int((*pixel >> 16) & 0xFF));
  }
  return image;
}

namespace {

int CellLeft(int aPosition) { return Margin + (CellWidth + Gap) * (aPosition % 5); }

// The unit grid has three groups, each starting a new row, 12 pixels apart.
QPoint UnitCellPos(int aCell) {
  if (aCell <= 13) return {CellLeft(aCell), 8 + 104 * (aCell / 5)};
  if (aCell <= 23) return {CellLeft(aCell - 14), 12 + 104 * ((aCell + 1) / 5)};
  return {CellLeft(aCell - 24), 536};
}

// A cell's raised panel. Fusion draws its four edges as lines, through the
// general line drawing at some 17,000 instructions each; as rectangles the
// same pixels cost a tenth of that. Other looks are left to the style.
class TCellPanel : public QFrame {
public:
  using QFrame::QFrame;

protected:
  void paintEvent(QPaintEvent* aEvent) override {
    if (frameStyle() != (QFrame::Panel | QFrame::Raised) || lineWidth() != 1 || devicePixelRatio() != 1 ||
        style()->name() != "fusion")
      return QFrame::paintEvent(aEvent);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect r = option.rect;
    const QColor light = option.palette.light().color();
    const QColor dark = option.palette.dark().color();
    QPainter painter(this);
    // Where qDrawShadePanel's lines fall: light along the top and left, dark
    // along the bottom and right, each corner to the side that reaches it.
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, light);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, light);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, dark);
    painter.fillRect(r.right(), r.top(), 1, r.height() - 1, dark);
  }
};

// The grid's content is as tall as its lowest cell plus a gap.
void FitScrollContent(QScrollArea* aBox, const std::vector<QFrame*>& aPanels) {
  int bottom = 0;
  for (QFrame* p : aPanels)
    if (p) bottom = std::max(bottom, p->geometry().bottom() + 1);
  aBox->widget()->resize(Margin + (CellWidth + Gap) * 5, bottom + Gap);
}

}  // namespace

QFrame* TfrmStockwise::CreateCellPanel(QWidget* aParent, int aLeft, int aTop, int aHeight, int aTypeNumber) {
  auto* panel = new TCellPanel(aParent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setGeometry(aLeft, aTop, CellWidth, aHeight);
  panel->setProperty("tag", aTypeNumber);
  return panel;
}

void TfrmStockwise::PlaceCellParts(QFrame* aPanel, QWidget* aTop, QWidget* aPicture, QWidget* aBottom) {
  // Where a vertical box without spacing, a pixel inside the frame, puts
  // them: the texts at their natural heights, the picture between. The cells
  // never change size, and laying out 86 boxes took 8 % of start-up.
  // Every cell's texts have the window's font, so the first cell's heights
  // stand for all.
  auto height = [](QWidget* aWidget, int& aCached) {
    if (aCached == 0) {
      aWidget->ensurePolished();
      aCached = aWidget->sizeHint().height();
    }
    return aCached;
  };
  const int bottomHeight =
      qobject_cast<QLabel*>(aBottom) ? height(aBottom, fLabelHeight) : height(aBottom, fCountHeight);
  const QRect inside = aPanel->contentsRect().adjusted(1, 1, -1, -1);
  const int topHeight = height(aTop, fLabelHeight);
  aTop->setGeometry(inside.left(), inside.top(), inside.width(), topHeight);
  aPicture->setGeometry(inside.left(), inside.top() + topHeight, inside.width(),
                        inside.height() - topHeight - bottomHeight);
  aBottom->setGeometry(inside.left(), inside.bottom() + 1 - bottomHeight, inside.width(), bottomHeight);
}

QLabel* TfrmStockwise::CreateCellLabel(QFrame* aPanel, const QString& aCaption, int aTypeNumber) {
  auto* label = new QLabel(aCaption, aPanel);
  label->setAlignment(Qt::AlignCenter);
  label->setProperty("tag", aTypeNumber);
  return label;
}

TSpinEdit* TfrmStockwise::CreateCellSpinEdit(QFrame* aPanel, int aTypeNumber) {
  auto* edit = new TSpinEdit(aPanel);
  edit->setAlignment(Qt::AlignCenter);
  // The font before the text, which is then laid out once.
  QFont font = edit->font();
  font.setPointSize(8);
  edit->setFont(font);
  // Value first, limits and handler after: building the grid computes nothing.
  edit->SetValue(0);
  edit->SetMinValue(0);
  edit->SetMaxValue(100);
  edit->setProperty("tag", aTypeNumber);
  return edit;
}

TCellImage* TfrmStockwise::CreateCellImage(QFrame* aPanel, int aTypeNumber) {
  auto* image = new TCellImage(aPanel);
  image->SetTransparent(true);
  image->setProperty("tag", aTypeNumber);
  return image;
}

void TfrmStockwise::DrawCellIcon(TCellGrid aGrid, int aCell, TCellImage& aImage) {
  // An icon that cannot be drawn leaves its cell without a picture; the
  // first such error is reported once every cell is drawn.
  try {
    if (fPaintIcon)
      fPaintIcon(aGrid, aCell, aImage);
    else
      DrawGameIcon(aGrid, aCell, aImage);
  } catch (const std::exception& e) {
    aImage.SetPicture({});
    if (fIconError.isEmpty()) fIconError = QString::fromUtf8(e.what());
  }
}

void TfrmStockwise::DrawGameIcon(TCellGrid aGrid, int aCell, TCellImage& aImage) {
  const int32_t sprite = IconSpriteNumber(aGrid, aCell);
  // A sprite the pack does not hold (no GUI.rxx, or a short one) draws an
  // empty picture, so that no cell shows another cell's icon; an empty slot
  // (flag 0) leaves the bitmap as it was and repeats the previous icon.
  if (sprite <= fSprites->RXData().Count)
    fSprites->GetImageToBitmap(sprite, *TempBitmap, nullptr);
  else
    TempBitmap->SetSize(0, 0);
  aImage.SetPicture(BitmapToImage(*TempBitmap));
}

void TfrmStockwise::CreateStorehouseGrid() {
  pnlStorehouseResource.assign(StorehouseCellCount, nullptr);
  lblTypeStorehouseResource.assign(StorehouseCellCount, nullptr);
  lblCountStorehouseResource.assign(StorehouseCellCount, nullptr);
  imgStorehouseResource.assign(StorehouseCellCount, nullptr);
  for (int i = 0; i < StorehouseCellCount; i++) {
    const int n = StorehouseTypeNumber(i);
    StorehouseCounts[i] = 0;
    QFrame* panel = CreateCellPanel(grbStorehouse, CellLeft(i), 28 + 72 * (i / 5), 64, n);
    // Its own background, so that the greying colour shows.
    panel->setAutoFillBackground(true);
    pnlStorehouseResource[i] = panel;
    // Greyed as the page wants it before its labels come: they inherit the
    // colours instead of each being told of a change.
    if (const int page = PageControl1->currentIndex(); page == HousePage || page == UnitPage)
      SetCellGreyed(i, IsCellGreyed(page, i));
    lblTypeStorehouseResource[i] = CreateCellLabel(panel, tr("Type: %1").arg(n), n);
    lblCountStorehouseResource[i] = CreateCellLabel(panel, "0", n);
    imgStorehouseResource[i] = CreateCellImage(panel, n);
    imgStorehouseResource[i]->setToolTip(DisplayName("Wares", WareNames[i]));
    PlaceCellParts(panel, lblTypeStorehouseResource[i], imgStorehouseResource[i], lblCountStorehouseResource[i]);
    panel->show();
    DrawCellIcon(cg_Storehouse, i, *imgStorehouseResource[i]);
  }
}

void TfrmStockwise::CreateHouseGrid() {
  pnlHouse.assign(HouseCellCount, nullptr);
  lblTypeHouse.assign(HouseCellCount, nullptr);
  speCountHouse.assign(HouseCellCount, nullptr);
  imgHouse.assign(HouseCellCount, nullptr);
  for (int i = 0; i < HouseCellCount; i++) {
    CreateCountCell(scrlbHouse, QPoint(CellLeft(i), 8 + 104 * (i / 5)), HouseTypeNumber(i), pnlHouse[i],
                    lblTypeHouse[i], speCountHouse[i], imgHouse[i]);
    pnlHouse[i]->setToolTip(DisplayName("Houses", HouseCellName(i)));
    connect(speCountHouse[i], &TSpinEdit::Changed, this, &TfrmStockwise::speCountHouseChange);
    FitScrollContent(scrlbHouse, pnlHouse);
    DrawCellIcon(cg_House, i, *imgHouse[i]);
  }
}

void TfrmStockwise::CreateUnitGrid() {
  pnlUnit_1.assign(UnitCellCount, nullptr);
  lblTypeUnit_1.assign(UnitCellCount, nullptr);
  speCountUnit_1.assign(UnitCellCount, nullptr);
  imgUnit_1.assign(UnitCellCount, nullptr);
  for (int i = 0; i < UnitCellCount; i++) {
    CreateCountCell(scrlbUnit, UnitCellPos(i), UnitTypeNumber(i), pnlUnit_1[i], lblTypeUnit_1[i], speCountUnit_1[i],
                    imgUnit_1[i]);
    pnlUnit_1[i]->setToolTip(DisplayName("Units", UnitCellName(i)));
    connect(speCountUnit_1[i], &TSpinEdit::Changed, this, &TfrmStockwise::speCountUnitChange);
    FitScrollContent(scrlbUnit, pnlUnit_1);
    DrawCellIcon(cg_Unit, i, *imgUnit_1[i]);
  }
}

void TfrmStockwise::CreateCountCell(QScrollArea* aBox, QPoint aPos, int aTypeNumber, QFrame*& aPanel, QLabel*& aLabel,
                                    TSpinEdit*& aCount, TCellImage*& aImage) {
  aPanel = CreateCellPanel(aBox->widget(), aPos.x(), aPos.y(), 96, aTypeNumber);
  aLabel = CreateCellLabel(aPanel, tr("Type: %1").arg(aTypeNumber), aTypeNumber);
  aCount = CreateCellSpinEdit(aPanel, aTypeNumber);
  aImage = CreateCellImage(aPanel, aTypeNumber);
  aImage->SetProportional(true);
  PlaceCellParts(aPanel, aLabel, aImage, aCount);
  // With its children: on a page already shown (cells built after the first
  // frame) they would stay hidden otherwise.
  aPanel->show();
}

void TfrmStockwise::SetCellGreyed(int aCell, bool aGreyed) {
  QFrame* panel = pnlStorehouseResource[aCell];
  if (!panel) return;
  // A normal cell takes the window's colours as they are now.
  const QColor cellColor = aGreyed ? QColor::fromRgb(DisabledCellColor) : palette().color(QPalette::Window);
  const QColor textColor = aGreyed ? QColor::fromRgb(DisabledTextColor) : palette().color(QPalette::WindowText);
  // A cell already so is left alone: each palette set is sent to every child.
  const QPalette& current = panel->palette();
  if (panel->testAttribute(Qt::WA_SetPalette) && panel->testAttribute(Qt::WA_ForceDisabled) == aGreyed &&
      current.color(QPalette::Window) == cellColor && current.color(QPalette::WindowText) == textColor)
    return;
  panel->setEnabled(!aGreyed);
  QPalette p = current;
  p.setColor(QPalette::Window, cellColor);
  // The labels' text colour, which they inherit.
  p.setColor(QPalette::WindowText, textColor);
  panel->setPalette(p);
}

}  // namespace vt
