#pragma once
// Webtrail with its window: the application, the Qt port and the main
// window, shown and started up.

#include <string>

namespace velquin::webtrail {

// True when a window can be shown: a display is named, or Qt is told which
// platform to draw on.
bool DisplayAvailable();

// Runs the window until it closes; the program's exit status. An argument
// that is none of Qt's own is told with usage.
int RunWebtrailWindow(int argc, char** argv, const std::string& usage);

}  // namespace velquin::webtrail
