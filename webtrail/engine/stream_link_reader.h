#pragma once
// Reads one document for its links, tag by tag, as traversal needs it.

#include <memory>
#include <string>

#include "platform/user_interaction.h"

namespace velquin::webtrail {

struct FoundLink {
  std::string protocol, host, location, name;
};

class StreamLinkReader {
 public:
  // stopRequested is polled between tags; ui.yield() runs at a bounded rate.
  StreamLinkReader(UserInteraction& ui, const bool& stopRequested);
  ~StreamLinkReader();  // closes the document
  StreamLinkReader(const StreamLinkReader&) = delete;
  StreamLinkReader& operator=(const StreamLinkReader&) = delete;

  // 0 when the document is open for reading, else the errno.
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const;

  // The next tag that carries a link (never empty) with its parts in link, or
  // "" at the end of the document or when a stop was requested. documentPath
  // names the document for "#" references.
  std::string FindNextLink(const std::string& documentPath, FoundLink& link);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velquin::webtrail
