#pragma once
// The window's remote fetch call: each fetch sets the remote-fetch-running
// flag, lets pending events run, loads frmRemote (which fetches through the
// library binding), reads the result from its caption, releases the window
// and clears the flag. The traversal fetches through it.
//
// Stop while a fetch runs asks the library to end the transfer at its next
// check point; the window is released only after its fetch has returned,
// never from inside it. A fetch stopped so counts as failed.

#include <functional>
#include <memory>
#include <string>

#include "platform/user_interaction.h"
#include "webtrail/dialogs/remote_fetch_window.h"
#include "webtrail/engine/remote/remote_fetch.h"

namespace velquin::webtrail {

class RemoteFetchCall : public RemoteFetcher {
 public:
  // library performs the fetch (TrailnetFetcher in the program);
  // stopTransfer asks it to stop (the library's stop export).
  RemoteFetchCall(RemoteFetcher& library, UserInteraction& ui,
                  std::function<void()> stopTransfer = {});
  ~RemoteFetchCall() override;

  // message is not used by the callers; it receives the library's text.
  int GetRemoteFile(const std::string& host, const std::string& remotePath,
                    const std::string& localPath, std::string& message) override;
  int GetUrl(const std::string& url, const std::string& localPath, std::string& message) override;

  // The remote-fetch-running flag.
  bool isRunning() const { return running_; }
  // The Stop button's part: true when a fetch was running.
  bool stop();
  // The loaded frmRemote while a fetch runs, else null.
  RemoteFetchWindow* window() const { return window_.get(); }

 private:
  RemoteFetcher& library_;
  UserInteraction& ui_;
  std::function<void()> stopTransfer_;
  // Loads frmRemote for the request and takes its result.
  int fetch(RemoteFetchRequest request, std::string& message);

  std::unique_ptr<RemoteFetchWindow> window_;
  bool running_ = false;
  bool stopRequested_ = false;
};

}  // namespace velquin::webtrail
