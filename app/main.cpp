// Stock Wise: how many wares the storehouse must hold for the houses and
// units the player plans.
#include <QApplication>
#include <QIcon>

#include "StockwiseUnit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("stockwise");
  QApplication::setDesktopFileName("io.github.stockwise.StockWise");
  QApplication::setWindowIcon(QIcon(":/stockwise.png"));

  vt::TfrmStockwise frmStockwise;
  frmStockwise.show();
  return QApplication::exec();
}
