#pragma once
// A count field with arrow buttons. Unlike QSpinBox it lets the user type a
// number outside its limits: that number counts as typed until the field is
// left, and only then becomes the nearer limit. Text that is not an integer
// counts as the minimum. Every change of the text, each keystroke and each
// arrow step, emits Changed. The mouse wheel steps only a field that has the
// focus; over any other it scrolls the grid.
#include <QAbstractSpinBox>

namespace vt {

class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT

public:
  explicit TSpinEdit(QWidget* aParent = nullptr);

  int MinValue() const { return fMinValue; }
  int MaxValue() const { return fMaxValue; }
  void SetMinValue(int aValue) { fMinValue = aValue; }
  void SetMaxValue(int aValue) { fMaxValue = aValue; }

  // The integer in the text, or the minimum when the text holds none.
  int Value() const;
  // Shows aValue kept within the limits.
  void SetValue(int aValue);

  void stepBy(int aSteps) override;

signals:
  void Changed();

protected:
  bool event(QEvent* aEvent) override;
  StepEnabled stepEnabled() const override;
  QValidator::State validate(QString& aInput, int& aPos) const override;
  void focusOutEvent(QFocusEvent* aEvent) override;
  void wheelEvent(QWheelEvent* aEvent) override;

private:
  int Clamped(int64_t aValue) const;

  int fMinValue = 0;
  int fMaxValue = 0;
};

}  // namespace vt
