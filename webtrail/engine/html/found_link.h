#pragma once
// A link as a reader found it: the four parts of its reference.

#include <string>
#include <string_view>

#include "webtrail/engine/html/reading_limits.h"

namespace velquin::webtrail {

// What a reader keeps of a link value longer than kLongestLink: its first
// kTooLongLinkHead bytes, "...", its last kTooLongLinkTail bytes.
std::string ShortenedLink(std::string_view value);

struct FoundLink {
  std::string protocol, host, location, name;
  // The text after the first "#" of the reference as written, or empty. The
  // node keeps none of it; a check of anchors needs it.
  std::string fragment;
  // The reference names a resource of the page (style sheet, script, frame,
  // media, image candidate): its target is looked up, never read for links.
  bool resource = false;
  // The value was longer than kLongestLink: name holds ShortenedLink of it,
  // and the other parts are empty.
  bool tooLong = false;
};

// The four parts of a link value, as ParseURL gives them.
FoundLink SplitLinkValue(std::string_view value);

}  // namespace velquin::webtrail
