/*
 * Shows each text through the callback, if one is set, then passes it to the port behind, which
 * must outlive this object.
 */
#include "webtrail/shell/status_line_interaction.h"

namespace velquin::webtrail {

StatusLineInteraction::StatusLineInteraction(UserInteraction& behind,
                                             std::function<void(const std::string&)> showStatus)
    : behind_(behind), showStatus_(std::move(showStatus)) {}

void StatusLineInteraction::setStatus(const std::string& text) {
  if (showStatus_) showStatus_(text);
  behind_.setStatus(text);
}

}  // namespace velquin::webtrail
