#pragma once
// PrintLinkTree: the visible rows of the link tree on paper, under four
// header lines, as the window shows them: each row at its indent, the
// markers of broken, remote and editor-mapped links in three columns before
// the tree, and, unless the tree shows text only, the tree lines that join
// each row to its parent and to the siblings that follow it.

#include <ctime>

#include "platform/user_interaction.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

// What the window's markers follow: the mappings give the editor markers,
// and broken markers are shown only with showBroken (the preferences).
struct PrintedMarks {
  const ExtensionMap& map;
  bool showBroken = true;
};

// Prints on the printer choice, with the status texts "Printing Link
// Tree..." and "Done Printing Link Tree..." and the hourglass meanwhile. The
// header names the root's Location and row text and the time now. False when
// nothing was printed (the user has been told why).
bool PrintLinkTree(const OutlineRows& rows, const LinkTable& table, const PrintedMarks& marks,
                   PrinterChoice& printers, UserInteraction& ui,
                   std::time_t now = std::time(nullptr));

}  // namespace velquin::webtrail
