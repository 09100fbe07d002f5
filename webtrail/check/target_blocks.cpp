/*
 * Appends text blocks and CSV records to a string the caller owns, so that a report can be built
 * up from many calls. Neither function clears what is already there.
 */
#include "webtrail/check/target_blocks.h"

namespace velquin::webtrail {

void AppendTargetBlock(std::string& out, std::string_view label, std::string_view target,
                       const std::vector<std::string>& linkedFrom) {
  out += label;
  out += target;
  out += '\n';
  // With 23 documents, 20 are listed and the last line reads "... and 3 more pages".
  const size_t shown = linkedFrom.size() <= kLinkedFromShown ? linkedFrom.size() : kLinkedFromShown;
  for (size_t i = 0; i < shown; ++i) {
    out += "  linked from ";
    out += linkedFrom[i];
    out += '\n';
  }
  if (shown < linkedFrom.size()) {
    out += "  ... and " + std::to_string(linkedFrom.size() - shown) + " more pages\n";
  }
}

void AppendCsvRecord(std::string& out, const std::vector<std::string_view>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    const std::string_view field = fields[i];
    // Only a field with a comma, quote or line break is quoted; a quote inside is doubled, so a"b
    // becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
      out += field;
      continue;
    }
    out += '"';
    for (char c : field) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

}  // namespace velquin::webtrail
