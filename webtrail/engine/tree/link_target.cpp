#include "webtrail/engine/tree/link_target.h"

#include "platform/text_case.h"
#include "webtrail/engine/html/found_link.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/local/local_lookup.h"

namespace velquin::webtrail {

std::string TargetText(std::string_view protocol, std::string_view host, std::string_view location,
                       std::string_view name, std::string_view base) {
  const std::string_view file = name == kDefaultDocument ? std::string_view() : name;
  if (!protocol.empty()) {
    std::string url(protocol);
    url += "://";
    url += host;
    url += location;
    url += file;
    return url;
  }
  // Mail links and other references that name no file stand for themselves.
  if (location.empty() || ContainsIgnoringCase(name, "mailto:")) return std::string(name);
  // Too long to name a file: as written, shortened, not folded into another
  // target ("////...////" is no "./").
  if (NamesNoPath(location)) {
    std::string_view written = location;
    if (!base.empty() && written.substr(0, base.size()) == base) written.remove_prefix(base.size());
    return ShortenedLink(std::string(written).append(file));
  }
  std::string path = RemoveDotSegments(location);
  if (path.empty() || path.back() != '/') path += '/';
  if (!base.empty() && path.compare(0, base.size(), base) == 0) {
    path.erase(0, base.size());
    if (path.empty() && file.empty()) return "./";
  }
  path += file;
  return path;
}

std::string TargetText(const LinkRecord& node, std::string_view base) {
  return TargetText(node.Protocol, node.Host, node.Location, node.Name, base);
}

}  // namespace velquin::webtrail
