#pragma once
// Where a program's open and save dialogs start: in the folder of the file
// last chosen for the same kind of file (views, snapshots, ...), and before
// any was chosen in a folder the program names, such as the data directory.
// The folders are kept for as long as the prompt lives, the program's run.

#include <functional>
#include <string>

#include "platform/qt/file_dialog.h"

namespace velquin {

// prompt with each request's directory filled in before it is asked: the
// folder last used for the request's fileKind while that folder is there,
// else startFolder() (none when it gives ""). A chosen file's folder is kept
// for its kind; a cancelled dialog keeps nothing.
FileDialogPrompt StartingInKnownFolders(FileDialogPrompt prompt,
                                        std::function<std::string()> startFolder);

}  // namespace velquin
