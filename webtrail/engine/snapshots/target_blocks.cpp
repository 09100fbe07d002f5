#include "webtrail/engine/snapshots/target_blocks.h"

namespace velquin::webtrail {
namespace {

// A name on a line of its own: a NUL, CR or LF in it is written as %00, %0D
// or %0A, so that it neither ends the line nor reaches a terminal raw.
void AppendLineText(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\0': out += "%00"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      default: out += c;
    }
  }
}

}  // namespace

void AppendTargetBlock(std::string& out, std::string_view label, std::string_view target,
                       const std::vector<std::string>& linkedFrom) {
  out += label;
  AppendLineText(out, target);
  out += '\n';
  const size_t shown = linkedFrom.size() <= kLinkedFromShown ? linkedFrom.size() : kLinkedFromShown;
  for (size_t i = 0; i < shown; ++i) {
    out += "  linked from ";
    AppendLineText(out, linkedFrom[i]);
    out += '\n';
  }
  if (shown < linkedFrom.size()) {
    out += "  ... and " + std::to_string(linkedFrom.size() - shown) + " more pages\n";
  }
}

}  // namespace velquin::webtrail
