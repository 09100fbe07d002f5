/*
 * Turns a text such as "200-299,403" into number ranges and tests a status against them. Parse is
 * all or nothing: one bad item and no list comes back.
 */
#include "trailnet/status_list.h"

#include "platform/text_case.h"

namespace velquin::trailnet {
namespace {

std::optional<int> StatusCode(const std::string& text) {
  if (text.size() != 3) return std::nullopt;
  for (char c : text)
    if (!IsAsciiDigit(c)) return std::nullopt;
  int code = std::stoi(text);
  if (code < 100) return std::nullopt;
  return code;
}

std::string WithoutBlanks(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (c != ' ' && c != '\t') kept += c;
  return kept;
}

}  // namespace

StatusList::StatusList() : ranges_{{200, 299}} {}

std::optional<StatusList> StatusList::Parse(const std::string& text) {
  StatusList list;
  list.ranges_.clear();
  const std::string items = WithoutBlanks(text);
  size_t start = 0;
  // The <= lets an empty text or a trailing comma yield one empty item, which StatusCode refuses:
  // for "200," start becomes 4, the size.
  while (start <= items.size()) {
    size_t comma = items.find(',', start);
    if (comma == std::string::npos) comma = items.size();
    const std::string item = items.substr(start, comma - start);
    const size_t dash = item.find('-');
    std::optional<int> low = StatusCode(item.substr(0, dash));
    // A single code becomes a range of one, 403 to 403. In "200-299-300" the part after the first
    // dash is too long and fails.
    std::optional<int> high = dash == std::string::npos ? low : StatusCode(item.substr(dash + 1));
    if (!low || !high || *low > *high) return std::nullopt;
    list.ranges_.push_back({*low, *high});
    start = comma + 1;
  }
  return list;
}

bool StatusList::Contains(int status) const {
  for (const auto& [low, high] : ranges_)
    if (status >= low && status <= high) return true;
  return false;
}

}  // namespace velquin::trailnet
