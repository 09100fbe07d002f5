#include "formsmith/wizard/center_form.h"

#include <QWidget>

namespace velquin::formsmith {

void CenterForm(QWidget* window) {
  BusyPointer busy;
  // The size it will be shown at, which its layout gives it only then.
  if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  const QRect area = ScreenArea(window);
  const int left = area.width() / 2 - window->width() / 2;
  const int top = static_cast<int>(area.height() * 0.85 / 2) - window->height() / 2;
  window->move(area.left() + left, area.top() + top);
}

}  // namespace velquin::formsmith
