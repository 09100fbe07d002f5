/*
 * Finds a command that opens a document in a text editor, from the desktop's associations or from
 * the environment. Both ways take the first candidate whose program is on the path, and both
 * return an empty vector when there is none. Only the second puts the document into the command.
 */
#include "formsmith/writers/desktop_text_editor.h"

#include "platform/desktop_associations.h"
#include "platform/directories.h"
#include "platform/launch.h"

namespace velquin::formsmith {

std::vector<std::string> DesktopTextEditorCommand() {
  for (const DesktopEntry& entry :
       AssociatedApplications("text/plain", DesktopFolders::FromEnvironment())) {
    if (entry.terminal) continue;
    std::vector<std::string> words = SplitCommandWords(CommandFromExec(entry.exec));
    if (words.empty() || FindProgramOnPath(words[0]).empty()) continue;
    return words;
  }
  return {};
}

std::vector<std::string> EnvironmentEditorCommand(const std::string& document) {
  std::vector<std::string> argv;
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    argv = CommandWithDocument(EnvOr(variable), document);
    if (!argv.empty() && !FindProgramOnPath(argv.front()).empty()) break;
    // A command whose program is missing is dropped, so that the next variable, and at last
    // "editor", gets its turn.
    argv.clear();
  }
  if (argv.empty()) {
    const std::string system = FindProgramOnPath("editor");
    if (system.empty()) return {};
    argv = CommandWithDocument(system, document);
  }
  // Started from a window, a terminal editor would have no terminal to show in.
  if (const std::string terminal = FindProgramOnPath("x-terminal-emulator"); !terminal.empty()) {
    argv.insert(argv.begin(), {terminal, "-e"});
  }
  return argv;
}

}  // namespace velquin::formsmith
