#include "webtrail/engine/url_parts.h"

#include "webtrail/engine/link_record.h"

namespace velquin::webtrail {

UrlPartViews SplitURLInPlace(std::string_view reference) {
  UrlPartViews parts;
  std::string_view r = reference;

  const size_t scheme = r.find("://");
  if (scheme != std::string_view::npos) {
    parts.protocol = r.substr(0, scheme);
    r.remove_prefix(scheme + 3);
    const size_t slash = r.find('/');
    if (slash == std::string_view::npos) {
      parts.host = r;
      parts.name = kDefaultDocument;
      return parts;
    }
    parts.host = r.substr(0, slash);
    r.remove_prefix(slash);
  }

  // An absolute location keeps its "/", which stands just before the rest.
  const bool absolute = !r.empty() && r.front() == '/';
  const std::string_view whole = r;
  if (absolute) r.remove_prefix(1);

  const size_t hash = r.find('#', 1);
  if (hash != std::string_view::npos) r = r.substr(0, hash);

  size_t pathEnd = 0;  // in r
  if (!r.empty() && r.front() == '#' && r.find('/') != std::string_view::npos) {
    // A fragment with "/" in it is the name as a whole, not a path.
    parts.name = r;
  } else {
    const size_t last = r.rfind('/');
    if (last != std::string_view::npos) pathEnd = last + 1;
    const std::string_view rest = r.substr(pathEnd);
    parts.name = rest.empty() ? std::string_view(kDefaultDocument) : rest;
  }
  parts.location = whole.substr(0, pathEnd + (absolute ? 1 : 0));
  return parts;
}

UrlParts SplitURL(std::string_view reference) {
  const UrlPartViews views = SplitURLInPlace(reference);
  return UrlParts{std::string(views.protocol), std::string(views.host),
                  std::string(views.location), std::string(views.name)};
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
