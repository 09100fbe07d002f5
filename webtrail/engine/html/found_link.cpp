/*
 * Shortens an overlong link value to a bounded text, and splits a value into a FoundLink.
 */
#include "webtrail/engine/html/found_link.h"

#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {

std::string ShortenedLink(std::string_view value) {
  // Up to 96 bytes stay whole, so head and tail never overlap; 97 bytes become 64 + 3 + 32 = 99.
  if (value.size() <= kTooLongLinkHead + kTooLongLinkTail) return std::string(value);
  std::string shown(value.substr(0, kTooLongLinkHead));
  shown += "...";
  shown += value.substr(value.size() - kTooLongLinkTail);
  return shown;
}

FoundLink SplitLinkValue(std::string_view value) {
  UrlParts parts = SplitURL(value);
  // fragment, resource and tooLong keep their defaults, even when value holds a "#".
  FoundLink link;
  link.protocol = std::move(parts.protocol);
  link.host = std::move(parts.host);
  link.location = std::move(parts.location);
  link.name = std::move(parts.name);
  return link;
}

}  // namespace velquin::webtrail
