#pragma once
// Splitting a link reference into the four parts a node stores.

#include <cstdint>
#include <string>
#include <string_view>

namespace velquin::webtrail {

enum class UrlPart : int16_t { Protocol = 0, Host = 1, Location = 2, Name = 3 };

struct UrlParts {
  std::string protocol, host, location, name;
};

// All four parts at once; ParseURL gives one of them. A path and a URL path
// use the same separator here, so references are split as they stand.
UrlParts SplitURL(std::string_view reference);
std::string ParseURL(std::string_view reference, UrlPart part);

}  // namespace velquin::webtrail
