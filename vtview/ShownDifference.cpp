/*
 * Turns the difference record of one sprite into a line of translated text. An added or removed
 * sprite gives a single word; a changed one gives a part for each known bit set in Fields, joined
 * in bit order.
 */
#include "ShownDifference.h"

#include <QCoreApplication>
#include <QStringList>

namespace vtview {

namespace {

// Lends tr its translation context, which a free function lacks.
class Difference {
  Q_DECLARE_TR_FUNCTIONS(Difference)
};

}  // namespace

QString ShownDifference(const vt::TSpriteDifference& aDifference) {
  switch (aDifference.Change) {
    case vt::scAdded: return Difference::tr("added");
    case vt::scRemoved: return Difference::tr("removed");
    case vt::scChanged: break;
  }
  const vt::TSpriteSide &a = aDifference.A, &b = aDifference.B;
  const auto yesNo = [](bool aValue) { return aValue ? Difference::tr("yes") : Difference::tr("no"); };
  // Widened before multiplying, so a large sprite's product has room. A's area is the total shown
  // for pixels and mask values alike.
  const qulonglong pixels = qulonglong(a.Size.X) * a.Size.Y;
  QStringList parts;
  for (int bit = 0; bit < vt::SpriteDiffFieldCount; ++bit) {
    // With Fields 5, bits 0 and 2 pass and give two parts.
    if (!(aDifference.Fields & (1 << bit))) continue;
    switch (vt::TSpriteDiffField(1 << bit)) {
      case vt::sdFlag: parts << Difference::tr("flag %1 → %2").arg(a.Flag).arg(b.Flag); break;
      case vt::sdSize:
        parts << Difference::tr("size %1 × %2 → %3 × %4").arg(a.Size.X).arg(a.Size.Y).arg(b.Size.X).arg(b.Size.Y);
        break;
      case vt::sdPivot:
        parts << Difference::tr("pivot %1, %2 → %3, %4").arg(a.Pivot.X).arg(a.Pivot.Y).arg(b.Pivot.X).arg(b.Pivot.Y);
        break;
      case vt::sdMaskFlag: parts << Difference::tr("mask %1 → %2").arg(yesNo(a.HasMask), yesNo(b.HasMask)); break;
      case vt::sdPixels:
        parts << Difference::tr("pixels (%1 of %2)").arg(qulonglong(aDifference.PixelsDiffering)).arg(pixels);
        break;
      case vt::sdMask:
        parts << Difference::tr("mask values (%1 of %2)").arg(qulonglong(aDifference.MaskDiffering)).arg(pixels);
        break;
    }
  }
  return parts.join(Difference::tr(", "));
}

}  // namespace vtview
