#pragma once
// The command line of the headless check.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velquin::webtrail {

struct CheckOptions {
  std::string dataDirectory;
  std::string rootDocument;
  std::optional<std::string> snapshot;  // "-" for standard output
  std::optional<std::string> logicalDirectory;
  std::optional<std::string> mappings;
  int32_t maxLinks = 1500;
};

// Parses the words after "--check". On failure returns nullopt and sets error.
std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::string>& words,
                                              std::string& error);

// The text of "webtrail --help".
std::string WebtrailUsage();

}  // namespace velquin::webtrail
