#pragma once
// Placing windows on the screen.

#include <QRect>

class QWidget;

namespace velquin {

// The geometry of the window's screen (of the primary screen before the
// window has one).
QRect ScreenArea(QWidget* window);
// In the middle of the window's screen: left = (screen width - window width)
// / 2, top likewise, in whole pixels.
void CenterOnScreen(QWidget* window);

}  // namespace velquin
