/*
 * Sorts a line into header, key line or neither by its first "[" or "=", returning views into the
 * caller's text that must not outlive it.
 */
#include "platform/profile_lines.h"

namespace velquin::profile_lines {

std::string_view Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

LineMeaning MeaningOf(std::string_view text) {
  LineMeaning meaning;
  std::string_view trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.front() == '[') {
    // Text after the first "]" is ignored, and a header without one still counts: "[ab" names the
    // section "ab".
    size_t close = trimmed.find(']');
    meaning.isSection = true;
    meaning.name = Trim(
        trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  } else if (size_t eq = trimmed.find('='); eq != std::string_view::npos) {
    // Split at the first "=", so "a=b=c" is key "a" with value "b=c".
    meaning.isKey = true;
    meaning.name = Trim(trimmed.substr(0, eq));
    meaning.value = Trim(trimmed.substr(eq + 1));
  }
  return meaning;
}

}  // namespace velquin::profile_lines
