#include "CellImage.h"

#include <QPainter>

namespace vt {

TCellImage::TCellImage(QWidget* aParent) : QWidget(aParent) {}

void TCellImage::SetPicture(const QImage& aPicture) {
  if (fTransparent && !aPicture.isNull()) {
    // The conversion is the copy; one already in the format is shared until
    // its first row is written, which then copies it.
    fPicture = aPicture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = fPicture.pixel(0, fPicture.height() - 1);
    const int width = fPicture.width();
    for (int y = 0; y < fPicture.height(); y++) {
      auto* row = reinterpret_cast<QRgb*>(fPicture.scanLine(y));
      for (int x = 0; x < width; x++)
        if (row[x] == key) row[x] = 0;
    }
  } else {
    fPicture = aPicture.copy();
  }
  update();
}

void TCellImage::paintEvent(QPaintEvent*) {
  if (fPicture.isNull()) return;
  QSize size = fPicture.size();
  if (fProportional && (size.width() > width() || size.height() > height()))
    size.scale(this->size(), Qt::KeepAspectRatio);
  QRect target(QPoint(0, 0), size);
  target.moveCenter(rect().center());
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, fPicture);
}

}  // namespace vt
