#include "trailnet/remote_fetch.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "trailnet/body_framing.h"
#include "trailnet/descriptor_wait.h"
#include "trailnet/fetch_messages.h"
#include "trailnet/host_address.h"
#include "trailnet/host_lookup.h"
#include "trailnet/http_request.h"
#include "trailnet/local_file.h"
#include "trailnet/response_header.h"

namespace velquin::trailnet {
namespace {

constexpr size_t kBlockBytes = 1024;

enum class StepResult { Done, Stopped, Failed };

// How the receive loop ended, when not by the server's close.
struct ReceiveEnd {
  bool stopped = false;
  bool timedOut = false;
  bool transferTimedOut = false;
  bool headerTooLong = false;
  bool badChunks = false;  // the framing's ProblemFound() tells why
  bool documentTooLong = false;
  int recvError = 0;
  int writeError = 0;
};

class Fetch {
 public:
  Fetch(TransferState& state, char* message)
      : state_(state),
        message_(message),
        timeOutSeconds_(std::max(1, static_cast<int>(state.timeOutSeconds.load()))),
        transferLimitSeconds_(std::max(0, static_cast<int>(state.transferLimitSeconds.load()))),
        maxDocumentBytes_(
            std::clamp<int64_t>(state.maxDocumentBytes.load(), 1, kLargestDocumentCap)),
        transferDeadline_(transferLimitSeconds_ > 0
                              ? WaitClock::now() + std::chrono::seconds(transferLimitSeconds_)
                              : WaitClock::time_point::max()) {}
  ~Fetch() { CloseSocket(); }

  int16_t Run(FetchKind kind, const std::string& host, const std::string& remotePath,
              const char* localFile) {
    ServerAddress address;
    StepResult reached = LookUpHost(host, address);
    if (reached == StepResult::Done) {
      if (!OpenSocket(address.Family())) return 0;
      reached = ConnectSocket(address);
    }
    if (reached == StepResult::Done) {
      std::string method = kind == FetchKind::Document ? "GET" : "HEAD";
      reached = SendRequest(BuildHttpRequest(method, host, remotePath));
    }
    if (reached == StepResult::Failed) return 0;
    // After a stop the receive step ends at its first check point.
    int16_t result = kind == FetchKind::Document ? GetFile(localFile) : GetHeader(localFile);
    CloseSocket();
    return result;
  }

 private:
  bool CheckPoint() { return state_.CheckPoint(); }
  bool TransferTimeIsUp() const {
    return transferLimitSeconds_ > 0 && WaitClock::now() >= transferDeadline_;
  }

  WaitOutcome Wait(int fd, short events) {
    WaitDeadlines deadlines{WaitClock::now() + std::chrono::seconds(timeOutSeconds_),
                            transferDeadline_};
    return WaitOnDescriptor(fd, events, deadlines, [this] { return CheckPoint(); });
  }

  // A wait of the steps before the receive step: Done when the descriptor
  // is ready; a time-out or a failure writes its message.
  StepResult WaitOrFail(int fd, short events, const char* timedOutMessage,
                        const char* failedMessage) {
    switch (Wait(fd, events)) {
      case WaitOutcome::Ready: return StepResult::Done;
      case WaitOutcome::Stopped: return StepResult::Stopped;
      case WaitOutcome::TimedOut: Fail(timedOutMessage, timeOutSeconds_); return StepResult::Failed;
      case WaitOutcome::TransferTimedOut:
        Fail(kTransferTimedOut, transferLimitSeconds_);
        return StepResult::Failed;
      case WaitOutcome::Failed: Fail(failedMessage, errno); return StepResult::Failed;
    }
    return StepResult::Failed;
  }

  // Waits until the socket takes bytes (or has connected).
  StepResult WaitForWriting(const char* timedOutMessage, const char* failedMessage) {
    return WaitOrFail(sock_, POLLOUT, timedOutMessage, failedMessage);
  }

  // The name lookup runs apart, so that the pump, a stop and both time-outs
  // reach it. A name that is not found gives an address no connection can
  // be made to, so the connect step reports it.
  StepResult LookUpHost(const std::string& host, ServerAddress& address) {
    HostLookup lookup(host);
    while (!lookup.Done()) {
      StepResult waited =
          WaitOrFail(lookup.ReadyDescriptor(), POLLIN, kLookupTimedOut, kConnectFailed);
      if (waited != StepResult::Done) return waited;
    }
    address = lookup.Address();
    return StepResult::Done;
  }

  // Writes the message of a failure; always 0, the failed result.
  int16_t Fail(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (!message_) return 0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(message_, kMessageBufferBytes, format, args);
    va_end(args);
    return 0;
  }

  bool OpenSocket(int family) {
    sock_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (sock_ < 0) Fail(kSocketFailed, errno);
    return sock_ >= 0;
  }

  StepResult ConnectSocket(const ServerAddress& server) {
    if (::connect(sock_, server.Get(), server.length) == 0) return StepResult::Done;
    if (errno != EINPROGRESS && errno != EINTR) {
      Fail(kConnectFailed, errno);
      return StepResult::Failed;
    }
    if (StepResult waited = WaitForWriting(kConnectTimedOut, kConnectFailed);
        waited != StepResult::Done)
      return waited;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(sock_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error != 0) {
      Fail(kConnectFailed, error);
      return StepResult::Failed;
    }
    return StepResult::Done;
  }

  // The whole request; the socket may take it in several pieces.
  StepResult SendRequest(const std::string& request) {
    size_t sent = 0;
    while (sent < request.size()) {
      ssize_t n = ::send(sock_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        Fail(kSendFailed, n == 0 ? EPIPE : errno);
        return StepResult::Failed;
      }
      if (StepResult waited = WaitForWriting(kSendTimedOut, kSendFailed);
          waited != StepResult::Done)
        return waited;
    }
    return StepResult::Done;
  }

  // Receives up to one block into block; false when the loop is to end
  // (end tells why).
  bool ReceiveBlock(char* block, size_t& count, ReceiveEnd& end) {
    for (;;) {
      ssize_t n = ::recv(sock_, block, kBlockBytes, 0);
      if (n >= 0) {
        count = static_cast<size_t>(n);
        return true;
      }
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        end.recvError = errno;
        return false;
      }
      switch (Wait(sock_, POLLIN)) {
        case WaitOutcome::Stopped: end.stopped = true; return false;
        case WaitOutcome::TimedOut: end.timedOut = true; return false;
        case WaitOutcome::TransferTimedOut: end.transferTimedOut = true; return false;
        case WaitOutcome::Failed: end.recvError = errno; return false;
        case WaitOutcome::Ready: break;
      }
    }
  }

  void AddToByteCount(size_t count) { state_.bytesTransferred.fetch_add(count); }

  // What one receive step works with, from the opening of the local file on.
  struct Receipt {
    std::vector<char> block = std::vector<char>(kBlockBytes, 0);
    LocalFile file;
    ResponseSplitter response;
    // Known once the header is complete.
    std::optional<BodyFraming> framing;
    std::string document;  // the document's bytes of the last block
    uint64_t received = 0;
    ReceiveEnd end;
  };

  // The start of each turn of a receive loop: the check point, one block
  // received, split and counted. False when the loop is to end.
  bool ReceiveAndSplit(Receipt& receipt, size_t& count, ResponseSplitter::Pieces& pieces) {
    if (!CheckPoint()) {
      receipt.end.stopped = true;
      return false;
    }
    // A server that never pauses is cut here, one that trickles in the wait.
    if (TransferTimeIsUp()) {
      receipt.end.transferTimedOut = true;
      return false;
    }
    count = 0;
    if (!ReceiveBlock(receipt.block.data(), count, receipt.end)) return false;
    pieces = receipt.response.Feed(std::string_view(receipt.block.data(), count));
    receipt.received += count;
    AddToByteCount(count);
    return true;
  }

  bool Write(Receipt& receipt, std::string_view bytes) {
    if (bytes.empty() || receipt.file.Write(bytes)) return true;
    receipt.end.writeError = receipt.file.Error();
    return false;
  }

  // The document's bytes among body bytes, as the framing tells, up to the
  // cap. False when the loop is to end with a failure.
  bool WriteBody(Receipt& receipt, std::string_view body) {
    if (!receipt.framing) {
      if (!receipt.response.HeaderComplete()) return true;
      receipt.framing.emplace(receipt.response.Header());
    }
    receipt.document.clear();
    if (!receipt.framing->Feed(body, receipt.document)) {
      receipt.end.badChunks = true;
      WriteBelowCap(receipt);
      return false;
    }
    return WriteBelowCap(receipt);
  }

  // The document bytes of the last block, as far as the cap lets them.
  bool WriteBelowCap(Receipt& receipt) {
    const uint64_t kept = receipt.framing->DocumentBytes() - receipt.document.size();
    const uint64_t room =
        static_cast<uint64_t>(maxDocumentBytes_) - std::min<uint64_t>(kept, maxDocumentBytes_);
    if (receipt.document.size() > room) {
      receipt.end.documentTooLong = true;
      Write(receipt, std::string_view(receipt.document).substr(0, static_cast<size_t>(room)));
      return false;
    }
    return Write(receipt, receipt.document);
  }

  int16_t Finish(FetchKind kind, Receipt& receipt) {
    if (!receipt.file.Close() && receipt.end.writeError == 0)
      receipt.end.writeError = receipt.file.Error();
    return Judge(kind, receipt);
  }

  // GET: the bytes after the first CR LF CR LF go into the file.
  int16_t GetFile(const char* localFile) {
    Receipt receipt;
    if (!receipt.file.Create(localFile)) return 0;
    state_.bytesTransferred = 0;
    size_t count = 0;
    ResponseSplitter::Pieces pieces;
    while (ReceiveAndSplit(receipt, count, pieces)) {
      if (!CheckPoint()) {
        receipt.end.stopped = true;
        break;
      }
      if (receipt.response.HeaderTooLong()) {
        receipt.end.headerTooLong = true;
        break;
      }
      if (count == 0) break;
      if (!CheckPoint()) {
        receipt.end.stopped = true;
        break;
      }
      if (!WriteBody(receipt, pieces.body)) break;
      if (!CheckPoint()) {
        receipt.end.stopped = true;
        break;
      }
      // Bytes after the end that the framing tells are not the document's:
      // the next turn's check point, and no wait for the close.
      if (receipt.framing && receipt.framing->Complete()) {
        if (!CheckPoint()) receipt.end.stopped = true;
        break;
      }
    }
    return Finish(FetchKind::Document, receipt);
  }

  // HEAD: the bytes before the first CR LF CR LF go into the file.
  int16_t GetHeader(const char* localFile) {
    Receipt receipt;
    if (!receipt.file.Create(localFile)) return 0;
    state_.bytesTransferred = 0;
    size_t count = 0;
    ResponseSplitter::Pieces pieces;
    while (ReceiveAndSplit(receipt, count, pieces)) {
      std::string header = pieces.header;
      if (count == 0) header += receipt.response.Finish();
      const bool complete = receipt.response.HeaderComplete();
      if (complete && !CheckPoint()) {
        receipt.end.stopped = true;
        break;
      }
      if (!Write(receipt, header)) break;
      if (receipt.response.HeaderTooLong()) {
        receipt.end.headerTooLong = true;
        break;
      }
      if (complete || count == 0) break;
    }
    return Finish(FetchKind::Header, receipt);
  }

  // The result of a receive step, with its message when it failed.
  int16_t Judge(FetchKind kind, const Receipt& receipt) {
    const ResponseSplitter& response = receipt.response;
    const ReceiveEnd& end = receipt.end;
    if (end.stopped) return 1;  // the caller asked for it
    if (end.writeError) return Fail(kWriteFailed, end.writeError);
    if (end.headerTooLong) return Fail("%s", kHeaderTooLong);
    if (end.badChunks) {
      switch (receipt.framing->ProblemFound()) {
        case BodyFraming::Problem::ExtensionTooLong: return Fail("%s", kChunkExtensionTooLong);
        case BodyFraming::Problem::TrailerTooLong: return Fail("%s", kChunkTrailerTooLong);
        default: return Fail("%s", kBadChunks);
      }
    }
    if (end.documentTooLong)
      return Fail(kDocumentTooLong, static_cast<long long>(maxDocumentBytes_));
    if (end.recvError) return Fail(kRecvFailed, end.recvError);
    if (end.timedOut) return Fail(kRecvTimedOut, timeOutSeconds_);
    if (end.transferTimedOut) return Fail(kTransferTimedOut, transferLimitSeconds_);
    if (receipt.received == 0) return Fail("%s", kNoResponse);
    std::optional<int> status = ResponseStatus(response.Header());
    if (!status) return Fail("%s", kBadResponse);
    if (!response.HeaderComplete()) return Fail("%s", kHeaderCutOff);
    if (*status < 200 || *status > 299) return Fail(kBadStatus, *status);
    const std::optional<BodyFraming>& framing = receipt.framing;
    if (kind == FetchKind::Document && framing && framing->Delimited() && !framing->Complete())
      return Fail(kBodyCutOff, static_cast<unsigned long long>(framing->DocumentBytes()));
    return 1;
  }

  void CloseSocket() {
    if (sock_ >= 0) ::close(sock_);
    sock_ = -1;
  }

  TransferState& state_;
  char* message_;
  const int timeOutSeconds_;
  const int transferLimitSeconds_;
  const int64_t maxDocumentBytes_;
  const WaitClock::time_point transferDeadline_;
  int sock_ = -1;
};

}  // namespace

int16_t RunFetch(TransferState& state, FetchKind kind, const char* host, const char* remotePath,
                 const char* localFile, char* message) {
  TransferClaim claim(state);
  if (!claim.Held()) {
    if (message) std::snprintf(message, kMessageBufferBytes, "%s", kAlreadyInProgress);
    return 0;
  }
  return Fetch(state, message)
      .Run(kind, host ? host : "", remotePath ? remotePath : "", localFile ? localFile : "");
}

}  // namespace velquin::trailnet
