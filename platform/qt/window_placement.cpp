#include "platform/qt/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velquin {
namespace {

// The window's first moment on the screen, before the window manager sees
// it: its size is known by then, and a place given now is where it appears.
class ScreenKeeper : public QObject {
 public:
  explicit ScreenKeeper(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) keep(static_cast<QWidget*>(watched));
    return false;
  }

 private:
  static void keep(QWidget* window) {
    const QRect area = FreeScreenArea(window);
    const QMargins frame = FrameMargins(window);
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = window->size();
    if (size.width() > room.width() || size.height() > room.height())
      window->resize(size.boundedTo(room).expandedTo(window->minimumSize()));
    // A window given no place (a dialog gets one from Qt, over its parent)
    // is placed by the window manager, which keeps it on the screen.
    if (window->testAttribute(Qt::WA_Moved) || qobject_cast<QDialog*>(window))
      window->move(PlaceWithin(window->pos(), window->size().grownBy(frame), area));
  }
};

}  // namespace

QRect ScreenArea(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  // Without any screen, a fixed area still gives callers something to divide.
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect FreeScreenArea(QWidget* window) {
  // A window not yet shown belongs to the screen it was moved onto.
  QScreen* screen = QGuiApplication::screenAt(window->pos());
  if (!screen) screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void CenterOnScreen(QWidget* window) {
  window->move(CentredIn(ScreenArea(window), window->size()));
}

QPoint PlaceWithin(QPoint wanted, QSize frameSize, const QRect& available) {
  // Right and bottom first, so that a frame larger than the area keeps its
  // top left corner, and its title bar, on it.
  const int x =
      std::max(std::min(wanted.x(), available.right() + 1 - frameSize.width()), available.left());
  const int y =
      std::max(std::min(wanted.y(), available.bottom() + 1 - frameSize.height()), available.top());
  return {x, y};
}

QMargins FrameMargins(QWidget* window) {
  // The window manager tells a window its frame a moment after showing it:
  // until then the frame of the window it belongs to, or of another of the
  // program's windows, stands for its own.
  auto framed = [](const QWidget* w) {
    return w && w->isVisible() && w->frameGeometry() != w->geometry();
  };
  const QWidget* from = window;
  if (!framed(from)) from = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  if (!framed(from)) {
    from = nullptr;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
      if (framed(other)) {
        from = other;
        break;
      }
    }
  }
  if (!from) return {};
  const QRect outer = from->frameGeometry();
  const QRect inner = from->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

void KeepOnScreen(QWidget* window) { new ScreenKeeper(window); }

QSize FittingWindowSize(QSize design, QSize available) {
  return QSize(available.width() * 2 / 3, available.height() * 3 / 4).expandedTo(design);
}

QPoint CentredIn(const QRect& area, QSize size) {
  return QPoint(area.left() + (area.width() - size.width()) / 2,
                area.top() + (area.height() - size.height()) / 2);
}

}  // namespace velquin
