#pragma once
// For widget tests of windows that must show every text whole: the labels,
// buttons, options and frames of a window whose text does not fit the room
// they were given, or that stand outside the window.

#include <string>
#include <vector>

class QWidget;

namespace velquin::testing {

// The objectNames (or texts, for unnamed ones) of what is cut, with the
// room it has and the room it needs; empty when nothing is.
std::vector<std::string> ClippedTexts(QWidget* window);

}  // namespace velquin::testing
