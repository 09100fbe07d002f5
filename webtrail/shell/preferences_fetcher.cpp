/*
 * Forwards both kinds of fetch to a TrailnetFetcher made for that one call and hands back its
 * result and message; nothing is kept between calls, so a changed time-out counts from the next
 * fetch on.
 */
#include "webtrail/shell/preferences_fetcher.h"

#include "webtrail/engine/remote/trailnet_binding.h"

namespace velquin::webtrail {

int PreferencesFetcher::GetRemoteFile(const std::string& host, const std::string& remotePath,
                                      const std::string& localPath, std::string& message) {
  TrailnetFetcher fetcher(ui_, preferences_.linkTimeOutSeconds);
  return fetcher.GetRemoteFile(host, remotePath, localPath, message);
}

int PreferencesFetcher::GetUrl(const std::string& url, const std::string& localPath,
                               std::string& message) {
  TrailnetFetcher fetcher(ui_, preferences_.linkTimeOutSeconds);
  return fetcher.GetUrl(url, localPath, message);
}

}  // namespace velquin::webtrail
