#pragma once
// PrintLinkTree: the visible rows of the link tree on paper, under four
// header lines, each row at its indent with the short tree lines that join
// it to its neighbours.

#include <ctime>

#include "platform/user_interaction.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

// Prints on the printer choice, with the status texts "Printing Link
// Tree..." and "Done Printing Link Tree..." and the hourglass meanwhile. The
// header names the root's Location and row text and the time now. False when
// nothing was printed (the user has been told why).
bool PrintLinkTree(const OutlineRows& rows, const LinkTable& table, PrinterChoice& printers,
                   UserInteraction& ui, std::time_t now = std::time(nullptr));

}  // namespace velquin::webtrail
