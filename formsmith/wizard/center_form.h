#pragma once
// Placing windows and the hourglass pointer.

class QWidget;

namespace velquin::formsmith {

// Left edge at screen width / 2 - width / 2, top edge at
// screen height x 0.85 / 2 - height / 2, with the hourglass shown meanwhile.
void CenterForm(QWidget* window);
// In the middle of the screen.
void CenterOnScreen(QWidget* window);

// The hourglass for as long as it lives.
class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace velquin::formsmith
