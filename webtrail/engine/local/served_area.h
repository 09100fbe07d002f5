#pragma once
// The directories a web server serves a site from: the data directory, the
// logical data directory in front of absolute links, and any other the
// server's settings name. A local link that resolves outside them names
// nothing the server could send, and is neither read nor looked up.

#include <string>
#include <string_view>
#include <vector>

namespace velquin::webtrail {

class ServedArea {
 public:
  // A directory served with everything below it; its dot steps are folded
  // by their text, as the lookup folds a link's.
  void Add(std::string_view directory);
  // True when path (dot steps folded, as ServedDirectory and
  // FileInServedDirectory give it) is one of the directories or lies below
  // one; an area without directories holds every path.
  bool Holds(std::string_view path) const;

 private:
  std::vector<std::string> directories_;  // each ending with "/"
};

}  // namespace velquin::webtrail
