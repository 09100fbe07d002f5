#pragma once
// Small edits at the ends of a text that the tools make in many places.

#include <string>
#include <string_view>

namespace velquin {

// dir with one "/" at its end ("" gives "/").
inline std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// text without the spaces at its end (tabs and other bytes stay).
inline std::string_view WithoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace velquin
