#pragma once
// The main window's Change Reference command and its Browse button:
// frmChange for the selected link (made at the first use and kept for the
// run, with the count of its last run), and frmDirSel for the data
// directory (kept after OK, gone after Cancel).

#include "webtrail/shell/main_window_services.h"

namespace velquin::webtrail {

// Fills the change-reference, changed-count and browse entries of commands.
void PlugReferenceCommands(PluggedCommands& commands);

}  // namespace velquin::webtrail
