#pragma once
// The window's way to the library's fetch: each fetch takes the link
// time-out of the preferences as it stands then (and ten times it as the
// limit of the whole transfer), and the pump of the port.

#include "platform/user_interaction.h"
#include "webtrail/engine/remote/remote_fetch.h"
#include "webtrail/shell/view_preferences.h"

namespace velquin::webtrail {

class PreferencesFetcher : public RemoteFetcher {
 public:
  PreferencesFetcher(UserInteraction& ui, const ViewPreferences& preferences)
      : ui_(ui), preferences_(preferences) {}
  int GetRemoteFile(const std::string& host, const std::string& remotePath,
                    const std::string& localPath, std::string& message) override;
  int GetUrl(const std::string& url, const std::string& localPath, std::string& message) override;

 private:
  UserInteraction& ui_;
  const ViewPreferences& preferences_;
};

}  // namespace velquin::webtrail
