#include "formsmith/writers/desktop_text_editor.h"

#include "platform/desktop_associations.h"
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

}  // namespace velquin::formsmith
