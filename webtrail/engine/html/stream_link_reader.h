#pragma once
// Reads one document for its links, tag by tag, as traversal needs it. The
// document is read through a buffer with the results of a reader that takes
// one byte at a time: text outside tags is skipped, and a "<" without a later
// ">" ends the document.

#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/user_interaction.h"
#include "webtrail/engine/html/document_anchors.h"
#include "webtrail/engine/html/found_link.h"
#include "webtrail/engine/html/html_tags.h"

namespace velquin::webtrail {

// A link's four parts as FindNextLink gives them, as views into the reader's
// buffers and the document path: valid until the next read.
struct LinkPartViews {
  std::string_view protocol, host, location, name;
  std::string_view fragment;  // as FoundLink has it
  bool resource = false;
  bool tooLong = false;  // as FoundLink has it
  // What the name was cut before at its "?" ("?id=3"), up to any "#"; a
  // remote check asks for the URL with it.
  std::string_view query = {};
};

// The parts of a link value as the readers split it: its character
// references decoded first (into decoded, which the parts may then view),
// its name cut at "#" and "?", and a reference into the same document
// ("#top") named documentName.
LinkPartViews LinkPartsOfValue(std::string_view value, std::string_view documentName,
                               std::string& decoded);

class StreamLinkReader {
 public:
  // stopRequested is polled between tags; ui.yield() runs at a bounded rate.
  StreamLinkReader(UserInteraction& ui, const bool& stopRequested);
  ~StreamLinkReader();  // closes the document
  StreamLinkReader(const StreamLinkReader&) = delete;
  StreamLinkReader& operator=(const StreamLinkReader&) = delete;

  // 0 when the document is open for reading, else the errno: EFBIG for a
  // document larger than the most set. A file is read up to the size it has
  // when opened, as a web server sends it; anything else up to that most.
  int Open(const std::string& path);
  // kDefaultMaxDocumentSize (reading_limits.h) unless set.
  void SetMaxDocumentSize(int64_t bytes);
  // Also notes, in the same pass, the anchors of every tag the document
  // holds, as ReadDocumentAnchors finds them; TakeAnchors gives them once
  // the document has been read to its end. Off by default.
  void SetCollectAnchors(bool on);
  DocumentAnchors TakeAnchors();
  void Close();
  bool IsOpen() const;
  // The file status of the open document.
  const struct stat& Info() const;
  // The errno of a read that failed (the document then counts as ended), or 0.
  int ReadError() const;

  // The next complete tag, normalised, and its type; false at the end of the
  // document or when a stop was requested.
  bool GetNextTag(std::string& tag, TagType& type);

  // The next tag that carries a link (never empty) with its parts in link, or
  // "" at the end of the document or when a stop was requested. documentPath
  // names the document for "#" references. A tag with several references
  // (only when every reference is read) is returned once for each.
  std::string FindNextLink(const std::string& documentPath, FoundLink& link);
  // The same link without its normalised tag or any copy; false where
  // FindNextLink gives "".
  bool FindNextLinkParts(const std::string& documentPath, LinkPartViews& link);

  // Also reads the references of style sheets, scripts, frames, media and
  // image sets, <area> links (see ResourceReferences), and the url(...) of
  // <style> elements and style attributes. Off by default.
  void SetAllReferences(bool on);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velquin::webtrail
