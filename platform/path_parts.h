#pragma once
// The two halves of a path at its last "/".

#include <string>
#include <string_view>

namespace velquin {

// The text up to and including the last "/"; "" when there is none.
inline std::string DirectoryPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// The text after the last "/"; the whole text when there is none.
inline std::string LastPathComponent(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace velquin
