#include "webtrail/engine/html/document_anchors.h"

#include <algorithm>

#include "platform/text_case.h"
#include "webtrail/engine/html/byte_search.h"
#include "webtrail/engine/html/document_tags.h"
#include "webtrail/engine/html/tag_attributes.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

// The name as a browser reads the attribute: its character references
// decoded, its %XX escapes kept (a fragment's are decoded in the search).
void AddName(DocumentAnchors& anchors, std::string_view name) {
  if (name.find('&') == std::string_view::npos) {
    anchors.names.Add(name);
  } else {
    anchors.names.Add(DecodeCharacterReferences(name));
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// A letter compared without regard to case: only c and its capital give it
// with the 0x20 bit set.
bool IsLetter(char byte, char lower) { return (byte | 0x20) == lower; }

// Whether the attribute name before the "=" at tag[equals], the blanks in
// front of it left out, ends with "id" or "name".
bool NamesAnchorBefore(const char* tag, size_t equals) {
  size_t end = equals;
  while (end > 0 && IsSpace(tag[end - 1])) --end;
  const char* const name = tag + end;
  if (end >= 2 && IsLetter(name[-2], 'i') && IsLetter(name[-1], 'd')) return true;
  return end >= 4 && IsLetter(name[-4], 'n') && IsLetter(name[-3], 'a') &&
         IsLetter(name[-2], 'm') && IsLetter(name[-1], 'e');
}

// Whether tag's name is the one letter "a", in either case.
bool IsAnchorTag(std::string_view tag) {
  const size_t name = !tag.empty() && tag.front() == '<' ? 1 : 0;
  if (name >= tag.size() || !IsLetter(tag[name], 'a')) return false;
  const size_t end = name + 1;
  return end == tag.size() || IsSpace(tag[end]) || tag[end] == '>' || tag[end] == '/';
}

}  // namespace

bool MayNameAnchor(std::string_view tag) {
  // Every tag passes here when anchors are noted: its "=" are found 16
  // bytes at a compare, each then judged by the letters before it.
  using namespace byte_search_detail;
  const char* const begin = tag.data();
  const size_t size = tag.size();
  const auto namesAnchor = [begin](unsigned equals, size_t from) {
    for (; equals != 0; equals &= equals - 1) {
      if (NamesAnchorBefore(begin, from + static_cast<size_t>(__builtin_ctz(equals)))) return true;
    }
    return false;
  };
  size_t at = 0;
#if defined(__SSE2__)
  for (; at + 16 <= size; at += 16) {
    if (namesAnchor(Hits(Load16(begin + at), '='), at)) return true;
  }
#endif
  for (; at < size; at += 16) {
    if (namesAnchor(ShortTextHits(begin + at, std::min<size_t>(16, size - at), '='), at)) {
      return true;
    }
  }
  return false;
}

void AddAnchorsOfTag(std::string_view tag, DocumentAnchors& anchors) {
  const bool anchor = IsAnchorTag(tag);
  ForEachTagAttribute(tag, [&](std::string_view name, std::string_view value) {
    if (EqualsIgnoringCase(name, "id") || (anchor && EqualsIgnoringCase(name, "name"))) {
      AddName(anchors, value);
    }
  });
}
DocumentAnchors ReadDocumentAnchors(const std::string& path, int64_t maxSize) {
  DocumentAnchors anchors;
  std::string bytes;
  anchors.error = ReadWholeFile(path, bytes, maxSize);
  if (anchors.error != 0) return anchors;
  // As the link readers do: a tag runs from "<" to the next ">", and a "<"
  // without one ends the document.
  size_t at = 0;
  for (;;) {
    const size_t open = bytes.find('<', at);
    if (open == std::string::npos) break;
    const size_t close = bytes.find('>', open);
    if (close == std::string::npos) break;
    const std::string_view tag = std::string_view(bytes).substr(open, close - open + 1);
    at = close + 1;
    // Most tags name no anchor: look for the attribute names before reading them.
    if (MayNameAnchor(tag)) AddAnchorsOfTag(tag, anchors);
  }
  return anchors;
}

bool ReachesAnchor(const DocumentAnchors& anchors, std::string_view fragment) {
  if (fragment.empty()) return true;
  if (anchors.names.Contains(fragment)) return true;
  // The readers have decoded its character references; only an escape is left.
  if (fragment.find('%') == std::string_view::npos) return EqualsIgnoringCase(fragment, "top");
  const std::string decoded = DecodePercentEscapes(fragment);
  if (anchors.names.Contains(decoded)) return true;
  return EqualsIgnoringCase(decoded, "top");
}

}  // namespace velquin::webtrail
