#include "webtrail/engine/url_parts.h"

#include "webtrail/engine/link_record.h"

namespace velquin::webtrail {

std::string ParseURL(std::string_view reference, UrlPart part) {
  std::string r(reference);

  const size_t scheme = r.find("://");
  if (scheme != std::string::npos) {
    std::string protocol = r.substr(0, scheme);
    r.erase(0, scheme + 3);
    std::string host;
    const size_t slash = r.find('/');
    if (slash != std::string::npos) {
      host = r.substr(0, slash);
      r.erase(0, slash);
    } else {
      host = r;
      r = kDefaultDocument;
    }
    if (part == URL_PROTOCOL) return protocol;
    if (part == URL_HOST) return host;
  } else if (part == URL_PROTOCOL || part == URL_HOST) {
    return {};
  }

  const bool absolute = !r.empty() && r.front() == '/';
  if (absolute) r.erase(0, 1);

  const size_t hash = r.find('#', 1);
  if (hash != std::string::npos) r.erase(hash);

  std::string path;
  std::string rest;
  if (!r.empty() && r.front() == '#' && r.find('/') != std::string::npos) {
    // A fragment with "/" in it is the name as a whole, not a path. With "\"
    // as the separator that fell out of the split; here it must be kept.
    rest = ToBackslashes(r);
  } else {
    const size_t last = r.rfind('/');
    if (last != std::string::npos) {
      path = r.substr(0, last + 1);
      rest = r.substr(last + 1);
    } else {
      rest = r;
    }
  }

  if (part == URL_LOCATION) return absolute ? "/" + path : path;
  return rest.empty() ? std::string(kDefaultDocument) : rest;
}

std::string ToBackslashes(std::string_view text) { return std::string(text); }

std::string ToForwardSlashes(std::string_view text) { return std::string(text); }

}  // namespace velquin::webtrail
