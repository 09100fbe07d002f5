#pragma once
// What the gateway answers a post with: an HTTP status, a title that says
// what was done or refused, a sentence under it, and for a Find the rows
// found under the fields' labels. Every text is plain text; the answer page
// escapes it.

#include <optional>
#include <string>
#include <vector>

#include "formsmith/odbc/statement.h"

namespace velquin::formsmith::gateway {

struct FoundRows {
  std::vector<std::string> labels;
  std::vector<odbc::ResultRow> rows;
  bool moreRows = false;
};

struct GatewayAnswer {
  int status = 200;
  std::string title;
  std::string message;
  std::optional<FoundRows> found;
};

inline GatewayAnswer MakeAnswer(int status, std::string title, std::string message = {}) {
  return GatewayAnswer{status, std::move(title), std::move(message), std::nullopt};
}

}  // namespace velquin::formsmith::gateway
