#pragma once
// A link as a reader found it: the four parts of its reference.

#include <string>
#include <string_view>

namespace velquin::webtrail {

struct FoundLink {
  std::string protocol, host, location, name;
  // The text after the first "#" of the reference as written, or empty. The
  // node keeps none of it; a check of anchors needs it.
  std::string fragment;
  // The reference names a resource of the page (style sheet, script, frame,
  // media, image candidate): its target is looked up, never read for links.
  bool resource = false;
};

// The four parts of a link value, as ParseURL gives them.
FoundLink SplitLinkValue(std::string_view value);

}  // namespace velquin::webtrail
