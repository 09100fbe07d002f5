#pragma once
// The desktop's default application for plain text, as the XDG association
// files name it, turned into an argument vector from its Exec line.

#include <string>
#include <vector>

namespace velquin::formsmith {

// The program and its own arguments, without the document (which goes last);
// empty when no usable application is found. Entries that need a terminal
// are passed over.
std::vector<std::string> DesktopTextEditorCommand();

}  // namespace velquin::formsmith
