/*
 * Finds the screen area for a window and centres the window in it by its present size.
 */
#include "platform/qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velquin {

QRect ScreenArea(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  // Without any screen, a fixed area still gives callers something to divide.
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void CenterOnScreen(QWidget* window) {
  const QRect area = ScreenArea(window);
  window->move(area.left() + (area.width() - window->width()) / 2,
               area.top() + (area.height() - window->height()) / 2);
}

}  // namespace velquin
