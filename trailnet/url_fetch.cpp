/*
 * Fetches one URL into a local file with libcurl and leaves the final URL and status in the shared
 * transfer state. RunUrlFetch claims the state, then a UrlFetch parses the address, creates the
 * file and drives the transfer in short waits, while OnBody stores the body as it arrives.
 * Failures noted on the way are turned into one message after the transfer has ended.
 */
#include "trailnet/url_fetch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "trailnet/curl_transfer.h"
#include "trailnet/descriptor_wait.h"
#include "trailnet/fetch_messages.h"
#include "trailnet/local_file.h"
#include "trailnet/status_text.h"
#include "trailnet/transfer_failure.h"
#include "trailnet/web_address.h"

namespace velquin::trailnet {
namespace {

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Good for one Run: kept_, documentTooLong_ and writeError_ start clear and are not reset. The
// settings are read once here, so a change made during the fetch, say from the pump, counts from
// the next one.
class UrlFetch {
 public:
  UrlFetch(TransferState& state, char* message, size_t messageBytes)
      : state_(state),
        message_(message),
        messageBytes_(messageBytes),
        timeOutSeconds_(std::max(1, static_cast<int>(state.timeOutSeconds.load()))),
        transferLimitSeconds_(std::max(0, static_cast<int>(state.transferLimitSeconds.load()))),
        maxDocumentBytes_(state.maxDocumentBytes.load()) {}

  int16_t Run(FetchKind kind, const std::string& url, const char* localFile) {
    state_.finalStatus = 0;
    state_.SetFinalUrl("");
    WebAddressProblem problem = WebAddressProblem::None;
    std::optional<WebAddress> address = ParseWebAddress(url, problem);
    if (!address) return Fail(WebAddressProblemText(problem));
    state_.SetFinalUrl(address->url);
    // Created after the address has been parsed, so a refused URL does not touch the local file.
    if (!file_.Create(localFile))
      return Fail(std::string("cannot create the local file: ") + std::strerror(file_.Error()));
    state_.bytesTransferred = 0;

    EnsureCurlReady();
    // The multi handle, declared last, is cleaned up first; Transfer has taken the easy handle out
    // of it by then.
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) return Fail("out of memory");
    TransferSetup setup;
    setup.caFile = state_.CertificateFile();
    // A time-out of 60 becomes 60000 ms for connecting and 60 s for a stretch without data; a
    // transfer limit of 0 stays 0.
    setup.connectTimeoutMs = timeOutSeconds_ * 1000L;
    setup.totalTimeoutMs = transferLimitSeconds_ * 1000L;
    setup.stallSeconds = timeOutSeconds_;
    setup.headOnly = kind == FetchKind::Header;
    setup.bytesReceived = &state_.bytesTransferred;
    watch_.Prepare(easy.get(), address->url, setup);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &UrlFetch::OnBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, this);

    const WaitClock::time_point started = WaitClock::now();
    std::optional<CURLcode> code = Transfer(multi.get(), easy.get());
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    char* finalUrl = nullptr;
    curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &finalUrl);
    state_.finalStatus = static_cast<int32_t>(status);
    if (finalUrl) state_.SetFinalUrl(finalUrl);
    if (kind == FetchKind::Header && watch_.Status() != 0) Write(watch_.Header());
    // Closing can fail too; its error counts unless an earlier write error is already kept.
    if (!file_.Close() && writeError_ == 0) writeError_ = file_.Error();

    if (!code) return 1;  // stopped, as the caller asked
    // Write errors and the size cap are looked at before the code, because OnBody ends the
    // transfer by returning 0 and libcurl would report both as a plain write error.
    if (writeError_ != 0)
      return Fail(std::string("cannot write the local file: ") + std::strerror(writeError_));
    if (documentTooLong_)
      return Fail("document over " + std::to_string(maxDocumentBytes_) + " bytes");
    // libcurl's own clock may call the limit a little before ours does.
    if (*code == CURLE_OPERATION_TIMEDOUT && transferLimitSeconds_ > 0 &&
        WaitClock::now() - started + std::chrono::milliseconds(250) >=
            std::chrono::seconds(transferLimitSeconds_))
      return Fail("transfer timed out (" + std::to_string(transferLimitSeconds_) + " s)");
    if (*code != CURLE_OK)
      return Fail(TransferFailureText(*code, easy.get(), watch_, timeOutSeconds_));
    // The body is already stored here, so a 404 page stays in the file although the fetch fails.
    if (status < 200 || status > 299) return Fail(StatusText(static_cast<int>(status)));
    return 1;
  }

 private:
  // Runs the transfer to its end, with the pump between waits of at most one
  // slice; nothing when a stop ended it.
  std::optional<CURLcode> Transfer(CURLM* multi, CURL* easy) {
    curl_multi_add_handle(multi, easy);
    std::optional<CURLcode> result;
    for (;;) {
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      // The result is copied out at once, since libcurl's message does not outlive the handle's
      // removal below.
      while (CURLMsg* done = curl_multi_info_read(multi, &left))
        if (done->msg == CURLMSG_DONE) result = done->data.result;
      if (result || running == 0) break;
      if (!state_.CheckPoint()) break;
      curl_multi_poll(multi, nullptr, 0, kWaitSliceMs, nullptr);
      // Asked again after the wait, so that a stop made meanwhile ends the fetch before libcurl
      // does more work.
      if (!state_.CheckPoint()) break;
    }
    curl_multi_remove_handle(multi, easy);
    // Without a result, a cleared mayGoOn means a stop and the empty value goes back; otherwise
    // libcurl ended without a message, which has to count as a failure.
    if (!result && state_.mayGoOn) result = CURLE_GOT_NOTHING;
    return result;
  }

  bool Write(std::string_view bytes) {
    if (bytes.empty() || file_.Write(bytes)) return true;
    writeError_ = file_.Error();
    return false;
  }

  // The body as it arrives, decoded; at most maxDocumentBytes_ of it.
  static size_t OnBody(char* bytes, size_t size, size_t count, void* self) {
    auto* fetch = static_cast<UrlFetch*>(self);
    const size_t length = size * count;
    fetch->state_.bytesTransferred.fetch_add(length);
    // kept_ never passes the cap, so this cannot wrap. With a cap of 100, 90 kept and 25 arriving,
    // room is 10: ten bytes are written and the fetch fails. A document of exactly 100 bytes
    // passes.
    const uint64_t room = static_cast<uint64_t>(fetch->maxDocumentBytes_) - fetch->kept_;
    const size_t taken = static_cast<size_t>(std::min<uint64_t>(room, length));
    if (!fetch->Write(std::string_view(bytes, taken))) return 0;
    fetch->kept_ += taken;
    if (taken < length) {
      fetch->documentTooLong_ = true;
      return 0;
    }
    return length;
  }

  int16_t Fail(const std::string& text) {
    if (message_ && messageBytes_ > 0) std::snprintf(message_, messageBytes_, "%s", text.c_str());
    return 0;
  }

  TransferState& state_;
  char* message_;
  const size_t messageBytes_;
  const int timeOutSeconds_;
  const int transferLimitSeconds_;
  const int64_t maxDocumentBytes_;
  LocalFile file_;
  TransferWatch watch_;
  uint64_t kept_ = 0;
  bool documentTooLong_ = false;
  int writeError_ = 0;
};

}  // namespace

int16_t RunUrlFetch(TransferState& state, FetchKind kind, const char* url, const char* localFile,
                    char* message, size_t messageBytes) {
  // Outlives the UrlFetch below, so the file and the handles are done with before another fetch
  // can claim the state.
  TransferClaim claim(state);
  if (!claim.Held()) {
    if (message && messageBytes > 0) std::snprintf(message, messageBytes, "%s", kAlreadyInProgress);
    return 0;
  }
  return UrlFetch(state, message, messageBytes)
      .Run(kind, url ? url : "", localFile ? localFile : "");
}

}  // namespace velquin::trailnet
