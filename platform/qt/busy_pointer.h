#pragma once
// The hourglass pointer over the whole program for as long as the object
// lives, so that every way out of a long step puts the normal pointer back.

namespace velquin {

class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace velquin
