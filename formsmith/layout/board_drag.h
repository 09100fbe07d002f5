#pragma once
// Dragging a field box or the submit button with the mouse: while the button
// is held an outline shows where the control will land (its top left corner
// at the pointer); on release over the visible board the board is told of
// the drop. A press that does not move is no drag.

#include <QObject>
#include <QPoint>

class QFrame;
class QWidget;

namespace velquin::formsmith {

class LayoutBoard;

class BoardDrag : public QObject {
  Q_OBJECT
 public:
  explicit BoardDrag(LayoutBoard* board);
  // Makes control draggable onto the board.
  void attach(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LayoutBoard* board_;
  QFrame* outline_;
  QWidget* pressed_ = nullptr;
  QPoint pressPoint_;
  bool dragging_ = false;
};

}  // namespace velquin::formsmith
