/*
 * Turns mouse events on the attached controls into drops on the board. A press remembers the
 * control and the point, a move past the desktop's drag distance shows the outline, and a release
 * hands the place to the board in twips. The control itself stays put until the board moves it.
 */
#include "formsmith/layout/board_drag.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>

#include "formsmith/layout/layout_board.h"
#include "platform/twips.h"

namespace velquin::formsmith {

BoardDrag::BoardDrag(LayoutBoard* board)
    : QObject(board), board_(board), outline_(new QFrame(board->blackBoard())) {
  outline_->setObjectName("DragOutline");
  outline_->setFrameShape(QFrame::Box);
  outline_->setStyleSheet("QFrame { border: 2px dashed #202020; background: transparent; }");
  // The outline lies under the pointer and must not take the mouse events meant for what is below
  // it.
  outline_->setAttribute(Qt::WA_TransparentForMouseEvents);
  outline_->hide();
}

void BoardDrag::attach(QWidget* control) {
  control->installEventFilter(this);
  // A control removed while it is being dragged ends the drag.
  connect(control, &QObject::destroyed, this, [this, control] {
    // The pointer is compared, not followed: the control is already being destroyed.
    if (pressed_ != control) return;
    pressed_ = nullptr;
    dragging_ = false;
    outline_->hide();
  });
}

bool BoardDrag::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Other buttons are swallowed, so the control does not act on them.
      if (mouse->button() != Qt::LeftButton) return true;
      pressed_ = control;
      pressPoint_ = mouse->position().toPoint();
      dragging_ = false;
      return true;
    }
    case QEvent::MouseMove: {
      if (pressed_ != control) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      QPoint at = mouse->position().toPoint();
      // The hand may tremble during a click; shorter moves leave the press a mere press.
      if (!dragging_ && (at - pressPoint_).manhattanLength() < QApplication::startDragDistance())
        return true;
      dragging_ = true;
      control->setCursor(Qt::ClosedHandCursor);
      // The event's point is relative to the control, so it is mapped to the board.
      outline_->setGeometry(QRect(control->mapTo(board_->blackBoard(), at), control->size()));
      outline_->raise();
      outline_->show();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (pressed_ != control) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      QPoint at = mouse->position().toPoint();
      outline_->hide();
      control->setCursor(Qt::OpenHandCursor);
      const bool wasDragging = dragging_;
      // Cleared before the drop is reported, so the board is called with no drag pending.
      pressed_ = nullptr;
      dragging_ = false;
      if (!wasDragging) return true;
      // Only a drop on the part of the board that can be seen counts.
      QWidget* viewport = board_->viewport();
      if (!viewport->rect().contains(control->mapTo(viewport, at))) return true;
      QPoint onBoard = control->mapTo(board_->blackBoard(), at);
      board_->dropOnBoard(control, QPoint(PixelsToTwips(onBoard.x()), PixelsToTwips(onBoard.y())));
      return true;
    }
    case QEvent::MouseButtonDblClick: return true;
    default: return false;
  }
}

}  // namespace velquin::formsmith
