#pragma once
// Take Picture: the loaded link tree saved as a snapshot file that the user
// chooses, in the order the tree shows its rows.

#include "platform/qt/file_dialog.h"
#include "platform/user_interaction.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

class QWidget;

namespace velquin::webtrail {

// Asks for the file ("Take Picture", snapshots or all files) and writes it;
// with no tree loaded tells "Must Load a Link Tree first by selecting a Root
// URL". A file that cannot be written is told, and an old file of the name
// stays as it was.
void TakeSnapshot(QWidget* parent, const LinkTable& table, const OutlineRows& rows,
                  const ExtensionMap& map, UserInteraction& ui,
                  const FileDialogPrompt& prompt = ShowFileDialog);

}  // namespace velquin::webtrail
