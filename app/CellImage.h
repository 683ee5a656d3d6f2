#pragma once
// The picture area of a grid cell. It holds its own copy of a picture, shows
// it centred and, when transparent, lets the panel show through wherever the
// picture has the colour of its bottom-left pixel.
#include <QImage>
#include <QWidget>

namespace vt {

class TCellImage : public QWidget {
public:
  explicit TCellImage(QWidget* aParent = nullptr);

  void SetTransparent(bool aTransparent) { fTransparent = aTransparent; }
  // Scale a picture larger than the area down, keeping its proportions.
  void SetProportional(bool aProportional) { fProportional = aProportional; }

  // Takes a copy: drawing into aPicture later does not change this cell.
  void SetPicture(const QImage& aPicture);
  const QImage& Picture() const { return fPicture; }

protected:
  void paintEvent(QPaintEvent* aEvent) override;

private:
  QImage fPicture;
  bool fTransparent = false;
  bool fProportional = false;
};

}  // namespace vt
