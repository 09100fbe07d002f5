#pragma once
// The text editor of this desktop: the default application for plain text,
// as the XDG association files name it, or else the editor the environment
// names.

#include <string>
#include <vector>

namespace velquin::formsmith {

// The program and its own arguments, without the document (which goes last);
// empty when no usable application is found. Entries that need a terminal
// are passed over.
std::vector<std::string> DesktopTextEditorCommand();

// The editor named by $VISUAL, else $EDITOR, else the system's "editor"
// alternative, with document as its last argument; empty when none of them
// names a program. These are terminal editors by convention, so the command
// runs in the system's terminal emulator ("x-terminal-emulator -e") when
// there is one.
std::vector<std::string> EnvironmentEditorCommand(const std::string& document);

}  // namespace velquin::formsmith
