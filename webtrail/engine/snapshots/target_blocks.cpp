#include "webtrail/engine/snapshots/target_blocks.h"

namespace velquin::webtrail {

void AppendTargetBlock(std::string& out, std::string_view label, std::string_view target,
                       const std::vector<std::string>& linkedFrom) {
  out += label;
  out += target;
  out += '\n';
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

}  // namespace velquin::webtrail
