#include "webtrail/engine/html/document_anchors.h"

#include "platform/text_case.h"
#include "webtrail/engine/html/byte_search.h"
#include "webtrail/engine/html/document_tags.h"
#include "webtrail/engine/html/tag_attributes.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

// The name as a browser reads the attribute: its character references
// decoded, its %XX escapes kept (a fragment's are decoded in the search).
void AddName(DocumentAnchors& anchors, const std::string& name) {
  if (name.empty()) return;
  anchors.names.insert(DecodeCharacterReferences(name));
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

bool MayNameAnchor(std::string_view tag) {
  const char* const begin = tag.data();
  const char* const last = begin + tag.size();
  for (const char* at = FindFirstOf(begin, last, '='); at != nullptr;
       at = FindFirstOf(at + 1, last, '=')) {
    // The attribute's name ends before the blanks in front of its "=".
    size_t end = static_cast<size_t>(at - begin);
    while (end > 0 && IsSpace(tag[end - 1])) --end;
    if (end >= 2 && EqualsIgnoringCase(tag.substr(end - 2, 2), "id")) return true;
    if (end >= 4 && EqualsIgnoringCase(tag.substr(end - 4, 4), "name")) return true;
  }
  return false;
}

void AddAnchorsOfTag(std::string_view tag, DocumentAnchors& anchors) {
  const bool anchor = TagNameOf(tag) == "a";
  for (const TagAttribute& attribute : TagAttributes(tag)) {
    if (attribute.name == "id" || (anchor && attribute.name == "name")) {
      AddName(anchors, attribute.value);
    }
  }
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
  const std::string written(fragment);
  if (anchors.names.count(written) != 0) return true;
  // The readers have decoded its character references; only an escape is left.
  if (fragment.find('%') == std::string_view::npos) return EqualsIgnoringCase(fragment, "top");
  const std::string decoded = DecodePercentEscapes(fragment);
  if (anchors.names.count(decoded) != 0) return true;
  return EqualsIgnoringCase(decoded, "top");
}

}  // namespace velquin::webtrail
