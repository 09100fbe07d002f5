#pragma once
// The lines of a profile file as the readers and the writer see them: where
// a line ends and what it says. Internal to the profile functions.

#include <string_view>

namespace velquin::profile_lines {

// Without the blanks and tabs around it.
std::string_view Trim(std::string_view text);

// What one line says: a section header "[name]", a key line "name=value",
// or neither (a comment, a blank line). The views point into the line.
struct LineMeaning {
  bool isSection = false;
  bool isKey = false;
  std::string_view name;  // the section name, or the key
  std::string_view value;
};
LineMeaning MeaningOf(std::string_view text);

// Calls visit(text, end) for each line of bytes, in order, until it returns
// false. A line ends at CR LF, at LF or at a lone CR; end is that ending, or
// empty for a last line without one.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t stop = bytes.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) stop = bytes.size();
    size_t endLength = stop == bytes.size() ? 0 : bytes.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
    if (!visit(bytes.substr(start, stop - start), bytes.substr(stop, endLength))) return;
    start = stop + endLength;
  }
}

}  // namespace velquin::profile_lines
