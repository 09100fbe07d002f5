#pragma once
// Splitting a link reference into the four parts a node stores.

#include <cstdint>
#include <string>
#include <string_view>

namespace velquin::webtrail {

enum UrlPart : int16_t { URL_PROTOCOL = 0, URL_HOST = 1, URL_LOCATION = 2, URL_NAME = 3 };

struct UrlParts {
  std::string protocol, host, location, name;
};

// All four parts at once; ParseURL gives one of them.
UrlParts SplitURL(std::string_view reference);
std::string ParseURL(std::string_view reference, UrlPart part);
// On this platform the native and the URL separator are both "/": these
// change nothing, but stay where the text passes from one form to the other.
std::string ToBackslashes(std::string_view text);
std::string ToForwardSlashes(std::string_view text);

}  // namespace velquin::webtrail
