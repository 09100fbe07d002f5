#pragma once
// The places in a document that a "#name" link can reach: the id of every
// element and the name of every <a>.

#include <string>
#include <string_view>

#include "webtrail/engine/html/anchor_names.h"
#include "webtrail/engine/html/reading_limits.h"

namespace velquin::webtrail {

struct DocumentAnchors {
  // Each id and name with its character references decoded, as a browser
  // reads the attribute (its %XX escapes stay).
  AnchorNames names;
  int error = 0;  // the errno of a document that could not be read, else 0
};

// Whether tag ("<" up to its ">", with or without it) may name an anchor:
// an attribute name "id" or "name" stands before one of its "=". A quick
// test before AddAnchorsOfTag, which it never keeps from one.
bool MayNameAnchor(std::string_view tag);
// The id of tag, and the name of an <a>, added to anchors.
void AddAnchorsOfTag(std::string_view tag, DocumentAnchors& anchors);

// Reads the document at path tag by tag, as the link readers cut tags, and
// as much of it as they read: a file up to the size it has, and none larger
// than maxSize (EFBIG).
DocumentAnchors ReadDocumentAnchors(const std::string& path,
                                    int64_t maxSize = kDefaultMaxDocumentSize);

// True when fragment (the text after "#", its character references decoded
// by the readers) reaches a place in the document: an anchor of that name,
// the fragment as it is or with its %XX escapes decoded, or the document's top (an
// empty fragment, or "top" when no anchor has that name), as browsers take it.
bool ReachesAnchor(const DocumentAnchors& anchors, std::string_view fragment);

}  // namespace velquin::webtrail
