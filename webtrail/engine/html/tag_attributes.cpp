#include "webtrail/engine/html/tag_attributes.h"

#include <algorithm>
#include <array>

#include "platform/text_case.h"
#include "webtrail/engine/html/style_references.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool EndsName(char c) { return IsSpace(c) || c == '=' || c == '>' || c == '/'; }

struct ReferenceAttribute {
  std::string_view tag;
  std::string_view attribute;
  bool resource;
  bool srcset;  // a list of image candidates
};

// <img src> is not here: the link readers read it already.
constexpr std::array<ReferenceAttribute, 11> kReferenceAttributes{{
    {"area", "href", false, false},
    {"link", "href", true, false},
    {"script", "src", true, false},
    {"iframe", "src", true, false},
    {"frame", "src", true, false},
    {"source", "src", true, false},
    {"source", "srcset", true, true},
    {"video", "src", true, false},
    {"audio", "src", true, false},
    {"object", "data", true, false},
    {"img", "srcset", true, true},
}};

}  // namespace

std::string TagNameOf(std::string_view tag) {
  size_t i = !tag.empty() && tag.front() == '<' ? 1 : 0;
  size_t start = i;
  while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '>' && (tag[i] != '/' || i == start)) ++i;
  return ToLowerAscii(tag.substr(start, i - start));
}

std::vector<TagAttribute> TagAttributes(std::string_view tag) {
  std::vector<TagAttribute> attributes;
  size_t i = !tag.empty() && tag.front() == '<' ? 1 : 0;
  while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '>') ++i;  // the tag's name
  for (;;) {
    while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
    if (i >= tag.size() || tag[i] == '>') break;
    size_t nameStart = i;
    // A name may begin with "=" (a browser takes it so); it ends at the next.
    ++i;
    while (i < tag.size() && !EndsName(tag[i])) ++i;
    TagAttribute attribute{ToLowerAscii(tag.substr(nameStart, i - nameStart)), {}};
    size_t j = i;
    while (j < tag.size() && IsSpace(tag[j])) ++j;
    if (j < tag.size() && tag[j] == '=') {
      i = j + 1;
      while (i < tag.size() && IsSpace(tag[i])) ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        const char quote = tag[i++];
        size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) end = tag.size();
        attribute.value.assign(tag.substr(i, end - i));
        i = end < tag.size() ? end + 1 : end;
      } else {
        size_t start = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '>') ++i;
        attribute.value.assign(tag.substr(start, i - start));
      }
    }
    attributes.push_back(std::move(attribute));
  }
  return attributes;
}

std::vector<std::string> SrcsetUrls(std::string_view srcset) {
  std::vector<std::string> urls;
  size_t i = 0;
  while (i < srcset.size()) {
    while (i < srcset.size() && (IsSpace(srcset[i]) || srcset[i] == ',')) ++i;
    if (i >= srcset.size()) break;
    size_t start = i;
    while (i < srcset.size() && !IsSpace(srcset[i])) ++i;
    std::string_view url = srcset.substr(start, i - start);
    // A URL that ends with commas ends its candidate; the commas are not part of it.
    bool candidateEnded = false;
    while (!url.empty() && url.back() == ',') {
      url.remove_suffix(1);
      candidateEnded = true;
    }
    if (!url.empty()) urls.emplace_back(url);
    if (candidateEnded) continue;
    // The descriptors, up to the comma that is not inside parentheses.
    int depth = 0;
    while (i < srcset.size()) {
      const char c = srcset[i++];
      if (c == '(') ++depth;
      if (c == ')' && depth > 0) --depth;
      if (c == ',' && depth == 0) break;
    }
  }
  return urls;
}

std::string CleanReference(std::string_view value) {
  std::string clean;
  clean.reserve(value.size());
  for (char c : value) {
    if (c != '\r' && c != '\n' && c != '\t') clean.push_back(c);
  }
  size_t start = 0;
  while (start < clean.size() && IsSpace(clean[start])) ++start;
  size_t end = clean.size();
  while (end > start && IsSpace(clean[end - 1])) --end;
  return clean.substr(start, end - start);
}

bool MayHoldResourceReferences(std::string_view tagName) {
  for (const ReferenceAttribute& entry : kReferenceAttributes) {
    if (entry.tag == tagName) return true;
  }
  return false;
}

std::vector<TagReference> ResourceReferences(std::string_view tag) {
  std::vector<TagReference> references;
  const std::string name = TagNameOf(tag);
  const bool styled = MayHoldStyleUrl(tag);
  if (!MayHoldResourceReferences(name) && !styled) return references;
  std::vector<std::string> seen;
  for (const TagAttribute& attribute : TagAttributes(tag)) {
    // A browser takes the first of two attributes of one name.
    if (std::find(seen.begin(), seen.end(), attribute.name) != seen.end()) continue;
    seen.push_back(attribute.name);
    if (styled && attribute.name == "style") {
      for (std::string& url : StyleReferences(DecodeCharacterReferences(attribute.value))) {
        references.push_back({CleanReference(url), true});
      }
    }
    for (const ReferenceAttribute& entry : kReferenceAttributes) {
      if (entry.tag != name || entry.attribute != attribute.name) continue;
      if (entry.srcset) {
        for (std::string& url : SrcsetUrls(attribute.value)) {
          references.push_back({CleanReference(url), entry.resource});
        }
      } else {
        std::string value = CleanReference(attribute.value);
        if (!value.empty()) references.push_back({std::move(value), entry.resource});
      }
    }
  }
  return references;
}

}  // namespace velquin::webtrail
