/*
 * Splits a link value into its four parts by asking ParseURL for each of them from the same text.
 */
#include "webtrail/engine/found_link.h"

#include "webtrail/engine/url_parts.h"

namespace velquin::webtrail {

FoundLink SplitLinkValue(std::string_view value) {
  FoundLink link;
  link.protocol = ParseURL(value, URL_PROTOCOL);
  link.host = ParseURL(value, URL_HOST);
  link.location = ParseURL(value, URL_LOCATION);
  link.name = ParseURL(value, URL_NAME);
  return link;
}

}  // namespace velquin::webtrail
