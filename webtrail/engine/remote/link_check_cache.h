#pragma once
// The results of earlier remote checks, kept in a file between runs, so that
// a nightly check does not ask again for a link it found good within a given
// age. Only good results are kept: a broken or unchecked link is asked again
// each time.
//
// The file is text: a first line of its own, then one line per URL, the time
// it was found good (seconds since the epoch), its status, the URL and the
// final URL after redirects, separated by tabs.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <unordered_map>

#include "webtrail/engine/remote/link_check.h"

namespace velquin::webtrail {

class LinkCheckCache {
 public:
  static constexpr const char* kFirstLine = "# webtrail link cache 1";

  // Reads path; a missing file is an empty cache. False with error when the
  // file cannot be read or is no cache (so that a file of the user's given
  // by mistake is never written over).
  bool Load(const std::string& path, std::string& error);
  // The result kept for url when it was found good less than maxAge seconds
  // before now (so an age of 0 keeps nothing).
  std::optional<LinkCheckResult> Fresh(const std::string& url, std::time_t now,
                                       int64_t maxAge) const;
  // Keeps a good result found at when; forgets the URL for any other.
  void Remember(const std::string& url, const LinkCheckResult& result, std::time_t when);
  // Writes the file whole, in place of the old one, without the entries
  // that are no longer fresh. 0 or the errno.
  int Save(const std::string& path, std::time_t now, int64_t maxAge) const;

  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::time_t found = 0;
    int status = 0;
    std::string finalUrl;
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace velquin::webtrail
