/*
 * Runs one fetch at a time for a caller that waits for its result. Both public calls become a
 * RemoteFetchRequest, told apart by whether url is filled, and fetch() carries it through a window
 * that lives just for that call. stop() may come in from events handled meanwhile and reaches
 * fetch() through stopRequested_.
 */
#include "webtrail/dialogs/remote_fetch_call.h"

namespace velquin::webtrail {

RemoteFetchCall::RemoteFetchCall(RemoteFetcher& library, UserInteraction& ui,
                                 std::function<void()> stopTransfer)
    : library_(library), ui_(ui), stopTransfer_(std::move(stopTransfer)) {}

RemoteFetchCall::~RemoteFetchCall() = default;

int RemoteFetchCall::GetRemoteFile(const std::string& host, const std::string& remotePath,
                                   const std::string& localPath, std::string& message) {
  return fetch(RemoteFetchRequest{host, remotePath, localPath, {}}, message);
}

int RemoteFetchCall::GetUrl(const std::string& url, const std::string& localPath,
                            std::string& message) {
  return fetch(RemoteFetchRequest{{}, {}, localPath, url}, message);
}

int RemoteFetchCall::fetch(RemoteFetchRequest request, std::string& message) {
  if (running_) return 0;  // one fetch at a time, as the library allows
  running_ = true;
  stopRequested_ = false;
  ui_.yield();
  int result = 0;
  // A stop during the yield finds no window, so it sets the flag and no fetch starts; message then
  // stays as it was.
  if (!stopRequested_) {
    window_ = std::make_unique<RemoteFetchWindow>(library_, std::move(request));
    window_->load();
    result = window_->resultFromCaption();
    message = window_->message();
    window_.reset();
  }
  // Read before the flag is cleared: a stopped fetch returns 0 even when the caption said 1.
  const bool stopped = stopRequested_;
  running_ = false;
  stopRequested_ = false;
  return stopped ? 0 : result;
}

bool RemoteFetchCall::stop() {
  if (!running_) return false;
  stopRequested_ = true;
  if (window_ && window_->isFetching() && stopTransfer_) stopTransfer_();
  return true;
}

}  // namespace velquin::webtrail
