/*
 * Turns a link's parts into the fields of its node. PlaceLink settles the name first, then takes
 * protocol and host from the link or, where they are empty, from the parent, and last finds the
 * location, which depends on whether the link stays on the parent's server. The two predicates
 * decide whether a reference with a colon becomes a name as a whole.
 */
#include "webtrail/engine/traversal/link_placement.h"

#include <string>

#include "platform/text_case.h"

namespace velquin::webtrail {

bool NamesMail(std::string_view name) {
  return name.find(':') != std::string_view::npos && ContainsIgnoringCase(name, "mailto:");
}

bool IsSchemeOnlyReference(std::string_view reference) {
  size_t colon = reference.find(':');
  // A scheme needs two characters or more, so "c:file.htm" with its colon at index 1 is refused.
  if (colon == std::string::npos || colon < 2) return false;
  if (!IsAsciiLetter(reference[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    const char c = reference[i];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return reference.compare(colon + 1, 2, "//") != 0;
}

PlacedLink PlaceLink(const LinkParent& parent, const LinkPartViews& link,
                     const PooledLinkParts* pooled, LocationJoins& joins) {
  if (link.tooLong) {
    PlacedLink placed;
    placed.name = PooledText(link.name);
    placed.rowText = placed.name;
    placed.tooLong = true;
    return placed;
  }
  std::string_view name = link.name;
  std::string_view location = link.location;
  const bool mayHaveScheme =
      location.find(':') != std::string_view::npos || name.find(':') != std::string_view::npos;
  // Mail links keep their own rule: named by their whole text, placed in the
  // parent's directory.
  std::string wholeReference;
  if (link.protocol.empty() && mayHaveScheme) {
    // The scheme may stand in either part: location "tel:" and name "123" give "tel:123".
    wholeReference.append(location).append(name);
    if (!IsSchemeOnlyReference(wholeReference) || NamesMail(name)) wholeReference.clear();
  }
  const bool schemeOnly = !wholeReference.empty();
  if (schemeOnly) {
    // The view points into wholeReference, which has to outlive each later use of name.
    name = wholeReference;
    location = {};
  }

  PlacedLink placed;
  placed.protocol = link.protocol.empty() ? parent.protocol : PooledText(link.protocol);
  placed.host = link.host.empty() ? parent.host : PooledText(link.host);
  // The pooled name is the one before rejoining, so a scheme-only link pools its own.
  placed.name = pooled && !schemeOnly ? pooled->name : PooledText(name);
  placed.rowText =
      placed.protocol.empty() ? placed.name : PooledText("[" + std::string(name) + "]");
  if (schemeOnly) return placed;

  const PooledText* pooledLocation = pooled ? &pooled->location : nullptr;
  auto asWritten = [&] { return pooledLocation ? *pooledLocation : PooledText(location); };
  // Protocols match in any letter case, hosts only exactly; on another server the parent's
  // directory means nothing.
  if (!(placed.protocol == parent.protocol ||
        EqualsIgnoringCase(placed.protocol, parent.protocol)) ||
      placed.host != parent.host) {
    placed.location = asWritten();
    return placed;
  }
  const bool absolute = !location.empty() && location.front() == '/';
  if (absolute && placed.protocol.empty()) {
    placed.needsLogicalDirectory = true;
  } else if (absolute) {
    placed.location = asWritten();
  } else {
    placed.location = joins.Join(parent.location, location, pooledLocation);
  }
  return placed;
}

}  // namespace velquin::webtrail
