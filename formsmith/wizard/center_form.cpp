#include "formsmith/wizard/center_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velquin::formsmith {
namespace {

QRect ScreenArea(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

BusyPointer::BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyPointer::~BusyPointer() { QApplication::restoreOverrideCursor(); }

void CenterForm(QWidget* window) {
  BusyPointer busy;
  const QRect area = ScreenArea(window);
  const int left = area.width() / 2 - window->width() / 2;
  const int top = static_cast<int>(area.height() * 0.85 / 2) - window->height() / 2;
  window->move(area.left() + left, area.top() + top);
}

void CenterOnScreen(QWidget* window) {
  const QRect area = ScreenArea(window);
  window->move(area.left() + (area.width() - window->width()) / 2,
               area.top() + (area.height() - window->height()) / 2);
}

}  // namespace velquin::formsmith
