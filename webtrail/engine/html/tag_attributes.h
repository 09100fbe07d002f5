#pragma once
// The attributes of a tag as a browser reads them: names end at white space,
// "=", "/" or ">", values are quoted or end at white space, and the names
// are compared without regard to case. The link readers keep their own
// narrower rules for the links they have always read; this serves the
// references read on request (style sheets, scripts, frames, media, image
// sets) and the anchors a document offers.

#include <string>
#include <string_view>
#include <vector>

namespace velquin::webtrail {

struct TagAttribute {
  std::string name;   // lower case
  std::string value;  // as written, without its quotes
};

// The tag's name in lower case ("a", "img", "!--"); tag starts with "<".
std::string TagNameOf(std::string_view tag);

// The attributes of tag ("<" up to, and with or without, its ">"), in order.
std::vector<TagAttribute> TagAttributes(std::string_view tag);

// The URLs of a srcset value, in order: each candidate's URL without its
// width or density.
std::vector<std::string> SrcsetUrls(std::string_view srcset);

// A reference as a document holds it, ready to split into its parts: line
// breaks and tabs dropped, blanks at either end removed.
std::string CleanReference(std::string_view value);

struct TagReference {
  std::string value;
  bool resource = false;  // looked up, never read for links
};

// True when TagReferences may find something in a tag of this name (the
// name as TagNameOf gives it): a cheap test before the attributes are read.
bool MayHoldResourceReferences(std::string_view tagName);

// The references that reading every reference adds to those of the link
// readers: <area href> as a link; <link href>, <script src>, <iframe src>,
// <frame src>, <source src>, <video src>, <audio src>, <object data> and
// every URL of a srcset (<img>, <source>) as resources; and on any tag, the
// url(...) of its style attribute as resources.
std::vector<TagReference> ResourceReferences(std::string_view tag);

}  // namespace velquin::webtrail
