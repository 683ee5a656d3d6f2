#include "SpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>

#include "StockwiseCosts.h"

namespace vt {

TSpinEdit::TSpinEdit(QWidget* aParent) : QAbstractSpinBox(aParent) {
  connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Changed);
  // Not focused by the wheel: scrolling a grid past a field must not pick it.
  setFocusPolicy(Qt::StrongFocus);
}

int TSpinEdit::Value() const { return CountFromText(lineEdit()->text().toStdString()).value_or(fMinValue); }

void TSpinEdit::SetValue(int aValue) { lineEdit()->setText(QString::number(Clamped(aValue))); }

int TSpinEdit::Clamped(int64_t aValue) const {
  return static_cast<int>(std::clamp<int64_t>(aValue, fMinValue, std::max(fMinValue, fMaxValue)));
}

void TSpinEdit::stepBy(int aSteps) {
  // An out-of-range number steps from where it is and lands within the limits.
  lineEdit()->setText(QString::number(Clamped(int64_t{Value()} + aSteps)));
}

bool TSpinEdit::event(QEvent* aEvent) {
  // Copy without a selection is left to the window, which copies the totals.
  if (aEvent->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(aEvent)->matches(QKeySequence::Copy) &&
      !lineEdit()->hasSelectedText()) {
    aEvent->ignore();
    return true;
  }
  return QAbstractSpinBox::event(aEvent);
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

QValidator::State TSpinEdit::validate(QString& aInput, int&) const {
  // Digits and signs only, as a number field takes them; whether they form
  // a number is decided when the count is read.
  for (QChar c : aInput)
    if ((c < u'0' || c > u'9') && c != u'+' && c != u'-') return QValidator::Invalid;
  return QValidator::Acceptable;
}

void TSpinEdit::wheelEvent(QWheelEvent* aEvent) {
  // A count changes only where the user is typing; a wheel turned while
  // scrolling the grid goes on to the scroll box.
  if (hasFocus())
    QAbstractSpinBox::wheelEvent(aEvent);
  else
    aEvent->ignore();
}

void TSpinEdit::focusOutEvent(QFocusEvent* aEvent) {
  QAbstractSpinBox::focusOutEvent(aEvent);
  // Another window or a popup menu taking the focus does not leave the field;
  // the focus comes back to it.
  if (aEvent->reason() == Qt::ActiveWindowFocusReason || aEvent->reason() == Qt::PopupFocusReason) return;
  // Only a number outside the limits is rewritten; other text stays as typed.
  if (Value() != Clamped(Value())) SetValue(Value());
}

}  // namespace vt
