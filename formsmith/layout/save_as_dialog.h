#pragma once
// The save dialog of the Layout page (SaveAsDialog): the chosen file's full
// path. ".htm" is added when no extension is typed, and an existing file is
// replaced only when the user says so; the filter shows .htm and .html files.

#include <functional>
#include <string>

class QWidget;

namespace velquin {
class UserInteraction;
}

namespace velquin::formsmith {

// Asks for a path, starting in startDirectory; "" when the user cancels.
using SaveFilePrompt = std::function<std::string(const std::string& startDirectory)>;

// The file dialog of the window system.
SaveFilePrompt FileDialogPrompt(QWidget* parent);

// The full path to save to, or "" when the user cancelled.
std::string ChooseSaveFile(const SaveFilePrompt& prompt, UserInteraction& ui,
                           const std::string& startDirectory);

}  // namespace velquin::formsmith
