#pragma once
// For widget tests of windows that must show every text whole: the labels,
// buttons, options, frames and list boxes of a window whose text does not fit the room
// they were given, or that stand outside the window.

#include <QFont>
#include <QStringList>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace velquin::testing {

// The objectNames (or texts, for unnamed ones) of what is cut, with the
// room it has and the room it needs; empty when nothing is.
std::vector<std::string> ClippedTexts(QWidget* window);

// A label's text as it reads: without the marks that say where a path may
// or may not break (platform/qt/value_label).
QString TextAsRead(QString text);

// The lines of a word-wrapped label that end where it wrapped them at its
// width (not at a line feed or at the text's end), as they read.
QStringList WrappedLines(const QLabel& label);

// The desktop's font this many times as large, while it lives: what a user
// with a large system font has.
class ScaledDesktopFont {
 public:
  explicit ScaledDesktopFont(double factor);
  ~ScaledDesktopFont();
  ScaledDesktopFont(const ScaledDesktopFont&) = delete;
  ScaledDesktopFont& operator=(const ScaledDesktopFont&) = delete;

 private:
  QFont before_;
};

}  // namespace velquin::testing
