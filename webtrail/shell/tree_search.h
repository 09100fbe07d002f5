#pragma once
// File > Search: the next row below a start row whose node's Name holds a
// text, compared without regard to case. The search never wraps to the top.

#include <cstdint>
#include <string>

#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

inline constexpr const char* kSearchTitle = "Search";
inline constexpr const char* kSearchPrompt = "Enter a String to Search for in the Link Tree";

struct TreeSearchResult {
  enum class Kind {
    Found,
    // The last row was passed without a match: the end-of-list message.
    EndOfList,
    // No row follows the start row: nothing was searched, nothing is told.
    NothingAfter,
  };
  Kind kind = Kind::NothingAfter;
  int32_t row = -1;  // Found: the matching row
};

// The first row after afterRow whose node's Name contains text.
TreeSearchResult FindNextMatchingRow(const OutlineRows& rows, const LinkTable& table,
                                     int32_t afterRow, const std::string& text);

// "Encountered end of list, Search Complete on '" + text + "'".
std::string EndOfListMessage(const std::string& text);

}  // namespace velquin::webtrail
