/*
 * Searches the outline's rows downwards for a name that holds a text, and tells a search that ran
 * out of rows from one that had none to look at.
 */
#include "webtrail/shell/tree_search.h"

#include <algorithm>

#include "platform/text_case.h"

namespace velquin::webtrail {

TreeSearchResult FindNextMatchingRow(const OutlineRows& rows, const LinkTable& table,
                                     int32_t afterRow, const std::string& text) {
  // A negative start row begins the search at row 0.
  const int32_t first = std::max(afterRow + 1, 0);
  if (first >= rows.RowCount()) return {TreeSearchResult::Kind::NothingAfter, -1};
  for (int32_t row = first; row < rows.RowCount(); ++row) {
    const int32_t node = rows.Node(row);
    // Rows without a node in the table are passed over, as table[node] would be out of range.
    if (node < 0 || node > table.HighestNode()) continue;
    if (ContainsIgnoringCase(table[node].Name, text)) return {TreeSearchResult::Kind::Found, row};
  }
  return {TreeSearchResult::Kind::EndOfList, -1};
}

std::string EndOfListMessage(const std::string& text) {
  return "Encountered end of list, Search Complete on '" + text + "'";
}

}  // namespace velquin::webtrail
