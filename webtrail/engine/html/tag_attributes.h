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
// The same name as written, its letter case kept, without a copy.
std::string_view TagNameAsWritten(std::string_view tag);

// The attributes of tag ("<" up to, and with or without, its ">"), in order.
std::vector<TagAttribute> TagAttributes(std::string_view tag);

namespace tag_attributes_detail {
inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
inline bool EndsName(char c) { return IsSpace(c) || c == '=' || c == '>' || c == '/'; }
}  // namespace tag_attributes_detail

// Calls visit(name, value) for each attribute of tag, in order, as
// TagAttributes reads them, without copying: the name as written (its
// letter case kept), the value as written without its quotes.
template <typename Visit>
void ForEachTagAttribute(std::string_view tag, const Visit& visit) {
  using tag_attributes_detail::EndsName;
  using tag_attributes_detail::IsSpace;
  size_t i = !tag.empty() && tag.front() == '<' ? 1 : 0;
  while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '>') ++i;  // the tag's name
  for (;;) {
    while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
    if (i >= tag.size() || tag[i] == '>') break;
    const size_t nameStart = i;
    // A name may begin with "=" (a browser takes it so); it ends at the next.
    ++i;
    while (i < tag.size() && !EndsName(tag[i])) ++i;
    const std::string_view name = tag.substr(nameStart, i - nameStart);
    std::string_view value;
    size_t j = i;
    while (j < tag.size() && IsSpace(tag[j])) ++j;
    if (j < tag.size() && tag[j] == '=') {
      i = j + 1;
      while (i < tag.size() && IsSpace(tag[i])) ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        const char quote = tag[i++];
        size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) end = tag.size();
        value = tag.substr(i, end - i);
        i = end < tag.size() ? end + 1 : end;
      } else {
        const size_t start = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '>') ++i;
        value = tag.substr(start, i - start);
      }
    }
    visit(name, value);
  }
}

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

// True when TagReferences may find something in a tag of this name (as
// TagNameOf or TagNameAsWritten gives it): a cheap test before the
// attributes are read.
bool MayHoldResourceReferences(std::string_view tagName);

// The references that reading every reference adds to those of the link
// readers: <area href> as a link; <link href>, <script src>, <iframe src>,
// <frame src>, <source src>, <video src>, <audio src>, <object data> and
// every URL of a srcset (<img>, <source>) as resources; and on any tag, the
// url(...) of its style attribute as resources.
std::vector<TagReference> ResourceReferences(std::string_view tag);

}  // namespace velquin::webtrail
