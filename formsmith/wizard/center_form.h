#pragma once
// Placing windows and the hourglass pointer.

#include "platform/qt/busy_pointer.h"
#include "platform/qt/window_placement.h"

class QWidget;

namespace velquin::formsmith {

// Left edge at screen width / 2 - width / 2, top edge at
// screen height x 0.85 / 2 - height / 2, with the hourglass shown meanwhile.
// (CenterOnScreen and BusyPointer come from platform/qt.)
void CenterForm(QWidget* window);

}  // namespace velquin::formsmith
