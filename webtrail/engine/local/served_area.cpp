/*
 * Keeps folded directory prefixes and tests paths against them by text alone.
 */
#include "webtrail/engine/local/served_area.h"

#include "platform/text_edges.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {

void ServedArea::Add(std::string_view directory) {
  // An area given only empty names stays without directories and so holds every path.
  if (directory.empty()) return;
  std::string served = WithSlash(RemoveDotSegments(directory));
  for (const std::string& known : directories_) {
    if (known == served) return;
  }
  directories_.push_back(std::move(served));
}

bool ServedArea::Holds(std::string_view path) const {
  if (directories_.empty()) return true;
  for (const std::string& directory : directories_) {
    // The stored final "/" keeps "/data/" from matching "/database/x".
    if (path.substr(0, directory.size()) == directory) return true;
    // The directory itself, named without its "/".
    if (path.size() + 1 == directory.size() && directory.compare(0, path.size(), path) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace velquin::webtrail
