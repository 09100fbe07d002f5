#include "webtrail/engine/url_parts.h"

#include "webtrail/engine/link_record.h"

namespace velquin::webtrail {

UrlParts SplitURL(std::string_view reference) {
  UrlParts parts;
  std::string_view r = reference;
  bool serverOnly = false;

  const size_t scheme = r.find("://");
  if (scheme != std::string_view::npos) {
    parts.protocol = r.substr(0, scheme);
    r.remove_prefix(scheme + 3);
    const size_t slash = r.find('/');
    if (slash != std::string_view::npos) {
      parts.host = r.substr(0, slash);
      r.remove_prefix(slash);
    } else {
      parts.host = r;
      serverOnly = true;
    }
  }
  if (serverOnly) {
    parts.name = kDefaultDocument;
    return parts;
  }

  const bool absolute = !r.empty() && r.front() == '/';
  if (absolute) r.remove_prefix(1);

  const size_t hash = r.find('#', 1);
  if (hash != std::string_view::npos) r = r.substr(0, hash);

  std::string_view path;
  std::string_view rest;
  if (!r.empty() && r.front() == '#' && r.find('/') != std::string_view::npos) {
    // A fragment with "/" in it is the name as a whole, not a path.
    parts.name = std::string(r);
  } else {
    const size_t last = r.rfind('/');
    if (last != std::string_view::npos) {
      path = r.substr(0, last + 1);
      rest = r.substr(last + 1);
    } else {
      rest = r;
    }
    parts.name = rest.empty() ? std::string(kDefaultDocument) : std::string(rest);
  }
  if (absolute) parts.location.push_back('/');
  parts.location.append(path);
  return parts;
}

std::string ParseURL(std::string_view reference, UrlPart part) {
  UrlParts parts = SplitURL(reference);
  switch (part) {
    case UrlPart::Protocol: return std::move(parts.protocol);
    case UrlPart::Host: return std::move(parts.host);
    case UrlPart::Location: return std::move(parts.location);
    case UrlPart::Name: break;
  }
  return std::move(parts.name);
}

}  // namespace velquin::webtrail
