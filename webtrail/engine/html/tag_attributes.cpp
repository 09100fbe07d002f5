#include "webtrail/engine/html/tag_attributes.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/text_case.h"
#include "webtrail/engine/html/style_references.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

using tag_attributes_detail::IsSpace;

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

std::string_view TagNameAsWritten(std::string_view tag) {
  // Every tag's name is looked at with every reference read: one look-up a byte.
  static constexpr std::array<bool, 256> kEndsName = [] {
    std::array<bool, 256> ends{};
    for (const char c : {' ', '\t', '\n', '\r', '\f', '>', '/'})
      ends[static_cast<unsigned char>(c)] = true;
    return ends;
  }();
  const size_t start = !tag.empty() && tag.front() == '<' ? 1 : 0;
  // A "/" ends the name only after its first byte ("/p" is an end tag's).
  size_t i = start < tag.size() && tag[start] == '/' ? start + 1 : start;
  while (i < tag.size() && !kEndsName[static_cast<unsigned char>(tag[i])]) ++i;
  return tag.substr(start, i - start);
}

std::string TagNameOf(std::string_view tag) { return ToLowerAscii(TagNameAsWritten(tag)); }

std::vector<TagAttribute> TagAttributes(std::string_view tag) {
  std::vector<TagAttribute> attributes;
  ForEachTagAttribute(tag, [&attributes](std::string_view name, std::string_view value) {
    attributes.push_back(TagAttribute{ToLowerAscii(name), std::string(value)});
  });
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
  // Most tags are passed over by their first letter and length: bit k of a
  // letter's entry is set where a name of the table begins with it and has
  // k letters.
  static constexpr std::array<uint32_t, 26> kLengthsByFirstLetter = [] {
    std::array<uint32_t, 26> lengths{};
    for (const ReferenceAttribute& entry : kReferenceAttributes) {
      lengths[static_cast<size_t>(entry.tag.front() - 'a')] |= uint32_t{1} << entry.tag.size();
    }
    return lengths;
  }();
  const char first = tagName.empty() ? '\0' : LowerAscii(tagName.front());
  if (first < 'a' || first > 'z' || tagName.size() >= 32 ||
      (kLengthsByFirstLetter[static_cast<size_t>(first - 'a')] >> tagName.size() & 1) == 0) {
    return false;
  }
  for (const ReferenceAttribute& entry : kReferenceAttributes) {
    if (EqualsIgnoringCase(entry.tag, tagName)) return true;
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
