#include "webtrail/engine/html/document_anchors.h"

#include "platform/text_case.h"
#include "webtrail/engine/html/document_tags.h"
#include "webtrail/engine/html/tag_attributes.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

void AddName(DocumentAnchors& anchors, const std::string& name) {
  if (name.empty()) return;
  anchors.names.insert(name);
  anchors.names.insert(DecodeLinkText(name));
}

}  // namespace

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
    if (FindIgnoringCase(tag, "id") == std::string_view::npos &&
        FindIgnoringCase(tag, "name") == std::string_view::npos) {
      continue;
    }
    const bool anchor = TagNameOf(tag) == "a";
    for (const TagAttribute& attribute : TagAttributes(tag)) {
      if (attribute.name == "id" || (anchor && attribute.name == "name")) {
        AddName(anchors, attribute.value);
      }
    }
  }
  return anchors;
}

bool ReachesAnchor(const DocumentAnchors& anchors, std::string_view fragment) {
  if (fragment.empty()) return true;
  const std::string written(fragment);
  if (anchors.names.count(written) != 0) return true;
  // The readers have decoded its character references.
  const std::string decoded = DecodePercentEscapes(fragment);
  if (anchors.names.count(decoded) != 0) return true;
  return EqualsIgnoringCase(decoded, "top");
}

}  // namespace velquin::webtrail
