/*
 * Opens a saved form's file in a text editor that runs on its own. ViewHtmlSource turns away an
 * empty path, gets the argument vector from TextEditorCommand and hands it to StartDetached; each
 * failure is told to the user and returns false.
 */
#include "formsmith/writers/view_source.h"

#include "formsmith/writers/desktop_text_editor.h"
#include "formsmith/writers/formsmith_settings.h"
#include "platform/directories.h"
#include "platform/launch.h"

namespace velquin::formsmith {

std::vector<std::string> TextEditorCommand(const std::string& document) {
  if (std::string setting = TextEditorSetting(); !setting.empty())
    return CommandWithDocument(setting, document);
  std::vector<std::string> argv = DesktopTextEditorCommand();
  if (!argv.empty()) {
    // The desktop's command comes without the document, while the other two sources are given it
    // and place it themselves.
    argv.push_back(document);
    return argv;
  }
  argv = EnvironmentEditorCommand(document);
  return argv.empty() ? std::vector<std::string>{document} : argv;
}

bool ViewHtmlSource(const std::string& savedFilePath, UserInteraction& ui) {
  if (savedFilePath.empty()) {
    ui.tell("You need to save the current form before you can view its HTML source.", kStudioTitle,
            MessageIcon::Stop);
    return false;
  }
  std::vector<std::string> argv = TextEditorCommand(savedFilePath);
  // One element is the document alone, and starting that would run the document as a program.
  if (argv.size() < 2) {
    ui.tell(
        "No text editor is known for plain text. Name one as TextEditor in the "
        "[Settings] section of " +
            ResolveSettingsPath(kSettingsFileName) + ".",
        kStudioTitle, MessageIcon::Exclamation);
    return false;
  }
  if (!StartDetached(argv)) {
    ui.tell("Cannot start the text editor " + argv.front() + ".", kStudioTitle,
            MessageIcon::Exclamation);
    return false;
  }
  return true;
}

}  // namespace velquin::formsmith
