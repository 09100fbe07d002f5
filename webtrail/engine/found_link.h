#pragma once
// A link as a reader found it: the four parts of its reference.

#include <string>
#include <string_view>

namespace velquin::webtrail {

struct FoundLink {
  std::string protocol, host, location, name;
};

// The four parts of a link value, as ParseURL gives them.
FoundLink SplitLinkValue(std::string_view value);

}  // namespace velquin::webtrail
