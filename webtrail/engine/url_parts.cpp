#include "webtrail/engine/url_parts.h"

#include <string.h>

#include <cstring>

#include "webtrail/engine/byte_search.h"
#include "webtrail/engine/link_record.h"

namespace velquin::webtrail {

namespace {

// The first "://" of r, or npos: each ":" found by the library's search.
size_t FindScheme(std::string_view r) {
  const char* const begin = r.data();
  const char* const end = begin + r.size();
  for (const char* at = begin; end - at >= 3;) {
    const auto* colon =
        static_cast<const char*>(std::memchr(at, ':', static_cast<size_t>(end - at - 2)));
    if (!colon) break;
    if (colon[1] == '/' && colon[2] == '/') return static_cast<size_t>(colon - begin);
    at = colon + 1;
  }
  return std::string_view::npos;
}

// The location and name of r, the reference after any scheme and host.
// Without mayHoldHash, r is known to hold no "#".
void SplitPath(std::string_view r, bool mayHoldHash, UrlPartViews& parts) {
  // An absolute location keeps its "/", which stands just before the rest.
  const bool absolute = !r.empty() && r.front() == '/';
  const std::string_view whole = r;
  if (absolute) r.remove_prefix(1);

  // The path ends at a "#" (one in front does not).
  if (mayHoldHash && r.size() > 1) {
    const void* hash = std::memchr(r.data() + 1, '#', r.size() - 1);
    if (hash) r = r.substr(0, static_cast<size_t>(static_cast<const char*>(hash) - r.data()));
  }
  const auto* lastSlash =
      static_cast<const char*>(r.empty() ? nullptr : ::memrchr(r.data(), '/', r.size()));
  const size_t last =
      lastSlash ? static_cast<size_t>(lastSlash - r.data()) : std::string_view::npos;

  size_t pathEnd = 0;  // in r
  if (!r.empty() && r.front() == '#' && last != std::string_view::npos) {
    // A fragment with "/" in it is the name as a whole, not a path.
    parts.name = r;
  } else {
    if (last != std::string_view::npos) pathEnd = last + 1;
    const std::string_view rest = r.substr(pathEnd);
    parts.name = rest.empty() ? std::string_view(kDefaultDocument) : rest;
  }
  parts.location = whole.substr(0, pathEnd + (absolute ? 1 : 0));
}

}  // namespace

UrlPartViews SplitPathInPlace(std::string_view reference) {
  UrlPartViews parts;
  SplitPath(reference, false, parts);
  return parts;
}

UrlPartViews SplitURLInPlace(std::string_view reference) {
  // Most references are paths without a scheme or a "#".
  if (!HasAnyOf(reference, ':', '#')) return SplitPathInPlace(reference);
  UrlPartViews parts;
  std::string_view r = reference;
  const size_t scheme = FindScheme(r);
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
  SplitPath(r, true, parts);
  return parts;
}

UrlParts SplitURL(std::string_view reference) {
  const UrlPartViews views = SplitURLInPlace(reference);
  return UrlParts{std::string(views.protocol), std::string(views.host), std::string(views.location),
                  std::string(views.name)};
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
