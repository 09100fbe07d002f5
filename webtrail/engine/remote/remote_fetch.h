#pragma once
// Fetches a remote document into a local file for traversal; the program
// that runs the engine supplies how.

#include <string>

namespace velquin::webtrail {

class RemoteFetcher {
 public:
  virtual ~RemoteFetcher() = default;
  // Returns 1 when the copy was written; message is not used by the caller.
  virtual int GetRemoteFile(const std::string& host, const std::string& remotePath,
                            const std::string& localPath, std::string& message) = 0;
  // The same for a whole http or https URL, any port; message tells why it
  // failed ("404 Not Found", "certificate has expired"). A fetcher that
  // knows only GetRemoteFile fails it.
  virtual int GetUrl(const std::string& url, const std::string& localPath, std::string& message) {
    (void)url;
    (void)localPath;
    message = "not an http URL";
    return 0;
  }
};

}  // namespace velquin::webtrail
