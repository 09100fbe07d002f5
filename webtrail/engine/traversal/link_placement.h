#pragma once
// Where a link found in a document places its node: the node's Name,
// Location, Host and Protocol and the text of its row, made from the link's
// parts and its parent's place. It reads no traversal state (it only pools
// texts and keeps joins), so that the workers that read documents ahead of
// a traversal place their links themselves; only an absolute local path
// ("/img/a.gif") is left to the traversal, which joins it to the logical
// data directory it asks the user for.

#include <string_view>

#include "webtrail/engine/html/stream_link_reader.h"
#include "webtrail/engine/traversal/location_joins.h"
#include "webtrail/engine/tree/pooled_text.h"

namespace velquin::webtrail {

// A link's location and name, pooled by whoever read them.
struct PooledLinkParts {
  PooledText location;
  PooledText name;
};

// The place of the document a link was found in.
struct LinkParent {
  PooledText protocol;
  PooledText host;
  PooledText location;
};

struct PlacedLink {
  PooledText name;
  PooledText location;  // empty when needsLogicalDirectory
  PooledText host;
  PooledText protocol;
  PooledText rowText;  // the name, or "[name]" for a remote link
  // An absolute local path: its Location is the logical data directory
  // joined with the link's location as written.
  bool needsLogicalDirectory = false;
  // A value too long to keep: the name is its shortened form, with no
  // Location, Host or Protocol, and the node is broken at once.
  bool tooLong = false;
};

// A mail link, named by its whole text ("mailto:" somewhere in it).
bool NamesMail(std::string_view name);

// A reference with a scheme but no "//" after its colon ("javascript:...",
// "tel:..."), stored whole.
bool IsSchemeOnlyReference(std::string_view reference);

// Places link, found in the document of parent; pooled, when given, holds
// the link's location and name pooled. joins keeps the joins made lately.
PlacedLink PlaceLink(const LinkParent& parent, const LinkPartViews& link,
                     const PooledLinkParts* pooled, LocationJoins& joins);

}  // namespace velquin::webtrail
