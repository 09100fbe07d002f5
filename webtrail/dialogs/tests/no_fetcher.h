#pragma once
// A fetcher for tests of local sites: every remote document is left unread.

#include <string>

#include "webtrail/engine/remote/remote_fetch.h"

namespace velquin::webtrail {

class NoFetcher : public RemoteFetcher {
 public:
  int GetRemoteFile(const std::string&, const std::string&, const std::string&,
                    std::string&) override {
    return 0;
  }
};

}  // namespace velquin::webtrail
