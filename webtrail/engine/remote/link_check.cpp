/*
 * Parses a comma-separated list of statuses and ranges, such as "200,301-399", tests numbers
 * against it and writes it back as text. Parsing is all or nothing: one bad item refuses the whole
 * list.
 */
#include "webtrail/engine/remote/link_check.h"

#include <charconv>

namespace velquin::webtrail {
namespace {

constexpr int kLowestStatus = 100;
constexpr int kHighestStatus = 599;

std::optional<int> Status(std::string_view text) {
  int status = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, status);
  // The number must fill the whole text, so "200x" is refused, as is an empty item.
  if (error != std::errc() || at != end || status < kLowestStatus || status > kHighestStatus) {
    return std::nullopt;
  }
  return status;
}

}  // namespace

std::optional<AcceptedStatuses> AcceptedStatuses::Parse(std::string_view text) {
  AcceptedStatuses accepted;
  // Only what the text lists may count, whatever a new object starts with.
  accepted.ranges_.clear();
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const size_t dash = item.find('-');
    std::optional<int> low = Status(item.substr(0, dash));
    // A single "404" becomes the range 404 to 404, which Text() writes as one number again.
    std::optional<int> high = dash == std::string_view::npos ? low : Status(item.substr(dash + 1));
    if (!low || !high || *low > *high) return std::nullopt;
    accepted.ranges_.emplace_back(*low, *high);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return accepted;
}

bool AcceptedStatuses::Contains(int status) const {
  for (const auto& [low, high] : ranges_) {
    if (status >= low && status <= high) return true;
  }
  return false;
}

std::string AcceptedStatuses::Text() const {
  std::string text;
  for (const auto& [low, high] : ranges_) {
    if (!text.empty()) text += ',';
    text += std::to_string(low);
    if (high != low) text += '-' + std::to_string(high);
  }
  return text;
}

}  // namespace velquin::webtrail
