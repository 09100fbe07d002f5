#pragma once
// Windows made of a plain QWidget (neither a dialog nor a main window) are
// windows to a screen reader too, named by their title: Qt's own adapter
// gives them the role of a pane inside a window.

namespace velquin {

// Installs once; call before the first such window is made.
void InstallWindowAccessibility();

}  // namespace velquin
