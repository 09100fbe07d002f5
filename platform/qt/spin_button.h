#pragma once
// A spin button: an up and a down arrow stacked, without a value of its own;
// the control beside it decides what a step does. Holding an arrow repeats.

#include <QWidget>

class QToolButton;

namespace velquin {

class SpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButton(QWidget* parent = nullptr);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 signals:
  void spinUp();
  void spinDown();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace velquin
