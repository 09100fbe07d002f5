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
#include <string>
#include <vector>

#include "trailnet/fetch_messages.h"
#include "trailnet/host_address.h"
#include "trailnet/http_request.h"
#include "trailnet/local_file.h"
#include "trailnet/response_header.h"
#include "trailnet/socket_wait.h"

namespace velquin::trailnet {
namespace {

constexpr size_t kBlockBytes = 1024;
constexpr uint16_t kHttpPort = 80;

enum class StepResult { kDone, kStopped, kFailed };

// How the receive loop ended, when not by the server's close.
struct ReceiveEnd {
  bool stopped = false;
  bool timedOut = false;
  int recvError = 0;
  int writeError = 0;
};

class Fetch {
 public:
  Fetch(TransferState& state, char* message) : state_(state), message_(message) {}
  ~Fetch() { CloseSocket(); }

  int16_t Run(FetchKind kind, const std::string& host, const std::string& remotePath,
              const char* localFile) {
    if (!OpenSocket()) return 0;
    StepResult connected = ConnectSocket(ResolveHost(host));
    if (connected == StepResult::kFailed) return 0;
    if (connected == StepResult::kDone) {
      std::string method = kind == FetchKind::kDocument ? "GET" : "HEAD";
      StepResult sent = SendRequest(BuildHttpRequest(method, host, remotePath));
      if (sent == StepResult::kFailed) return 0;
    }
    // After a stop the receive step ends at its first check point.
    int16_t result = kind == FetchKind::kDocument ? GetFile(localFile) : GetHeader(localFile);
    CloseSocket();
    return result;
  }

 private:
  bool CheckPoint() { return state_.CheckPoint(); }
  int TimeOut() const { return std::max(1, static_cast<int>(state_.timeOutSeconds.load())); }

  WaitOutcome Wait(short events) {
    return WaitOnSocket(sock_, events, TimeOut(), [this] { return CheckPoint(); });
  }

  // Waits until the socket takes bytes (or has connected): kDone then; a
  // time-out or a failure writes its message.
  StepResult WaitForWriting(const char* timedOutMessage, const char* failedMessage) {
    switch (Wait(POLLOUT)) {
      case WaitOutcome::kReady:
        return StepResult::kDone;
      case WaitOutcome::kStopped:
        return StepResult::kStopped;
      case WaitOutcome::kTimedOut:
        Fail(timedOutMessage, TimeOut());
        return StepResult::kFailed;
      case WaitOutcome::kFailed:
        Fail(failedMessage, errno);
        return StepResult::kFailed;
    }
    return StepResult::kFailed;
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

  bool OpenSocket() {
    sock_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (sock_ < 0) Fail(kSocketFailed, errno);
    return sock_ >= 0;
  }

  StepResult ConnectSocket(in_addr address) {
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(kHttpPort);
    server.sin_addr = address;
    if (::connect(sock_, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0)
      return StepResult::kDone;
    if (errno != EINPROGRESS && errno != EINTR) {
      Fail(kConnectFailed, errno);
      return StepResult::kFailed;
    }
    if (StepResult waited = WaitForWriting(kConnectTimedOut, kConnectFailed);
        waited != StepResult::kDone)
      return waited;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(sock_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error != 0) {
      Fail(kConnectFailed, error);
      return StepResult::kFailed;
    }
    return StepResult::kDone;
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
        return StepResult::kFailed;
      }
      if (StepResult waited = WaitForWriting(kSendTimedOut, kSendFailed);
          waited != StepResult::kDone)
        return waited;
    }
    return StepResult::kDone;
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
      switch (Wait(POLLIN)) {
        case WaitOutcome::kStopped:
          end.stopped = true;
          return false;
        case WaitOutcome::kTimedOut:
          end.timedOut = true;
          return false;
        case WaitOutcome::kFailed:
          end.recvError = errno;
          return false;
        case WaitOutcome::kReady:
          break;
      }
    }
  }

  void AddToByteCount(size_t count) {
    state_.ulBytesTransferred.fetch_add(static_cast<uint32_t>(count));
  }

  // GET: the bytes after the first CR LF CR LF go into the file.
  int16_t GetFile(const char* localFile) {
    std::vector<char> block(kBlockBytes, 0);
    LocalFile file;
    if (!file.Create(localFile)) return 0;
    state_.ulBytesTransferred = 0;
    ResponseSplitter response;
    uint64_t received = 0;
    ReceiveEnd end;
    for (;;) {
      if (!CheckPoint()) { end.stopped = true; break; }
      size_t count = 0;
      if (!ReceiveBlock(block.data(), count, end)) break;
      ResponseSplitter::Pieces pieces = response.feed(std::string_view(block.data(), count));
      received += count;
      AddToByteCount(count);
      if (!CheckPoint()) { end.stopped = true; break; }
      if (count == 0) break;
      if (!CheckPoint()) { end.stopped = true; break; }
      if (!pieces.body.empty() && !file.Write(pieces.body)) {
        end.writeError = file.error();
        break;
      }
      if (!CheckPoint()) { end.stopped = true; break; }
    }
    if (!file.Close() && end.writeError == 0) end.writeError = file.error();
    return Judge(FetchKind::kDocument, response, received, end);
  }

  // HEAD: the bytes before the first CR LF CR LF go into the file.
  int16_t GetHeader(const char* localFile) {
    std::vector<char> block(kBlockBytes, 0);
    LocalFile file;
    if (!file.Create(localFile)) return 0;
    state_.ulBytesTransferred = 0;
    ResponseSplitter response;
    uint64_t received = 0;
    ReceiveEnd end;
    for (;;) {
      if (!CheckPoint()) { end.stopped = true; break; }
      size_t count = 0;
      if (!ReceiveBlock(block.data(), count, end)) break;
      ResponseSplitter::Pieces pieces = response.feed(std::string_view(block.data(), count));
      std::string header = pieces.header;
      if (count == 0) header += response.finish();
      received += count;
      AddToByteCount(count);
      if (response.headerComplete() && !CheckPoint()) { end.stopped = true; break; }
      if (!header.empty() && !file.Write(header)) {
        end.writeError = file.error();
        break;
      }
      if (response.headerComplete() || count == 0) break;
    }
    if (!file.Close() && end.writeError == 0) end.writeError = file.error();
    return Judge(FetchKind::kHeader, response, received, end);
  }

  // The result of a receive step, with its message when it failed.
  int16_t Judge(FetchKind kind, const ResponseSplitter& response, uint64_t received,
                const ReceiveEnd& end) {
    if (end.stopped) return 1;  // the caller asked for it
    if (end.writeError) return Fail(kWriteFailed, end.writeError);
    if (end.recvError) return Fail(kRecvFailed, end.recvError);
    if (end.timedOut) return Fail(kRecvTimedOut, TimeOut());
    if (received == 0) return Fail("%s", kNoResponse);
    std::optional<int> status = ResponseStatus(response.header());
    if (!status) return Fail("%s", kBadResponse);
    if (!response.headerComplete()) return Fail("%s", kHeaderCutOff);
    if (*status < 200 || *status > 299) return Fail(kBadStatus, *status);
    if (kind == FetchKind::kDocument) {
      std::optional<uint64_t> length = ResponseContentLength(response.header());
      if (length && response.bodyBytes() < *length)
        return Fail(kBodyCutOff, static_cast<unsigned long long>(response.bodyBytes()));
    }
    return 1;
  }

  void CloseSocket() {
    if (sock_ >= 0) ::close(sock_);
    sock_ = -1;
  }

  TransferState& state_;
  char* message_;
  int sock_ = -1;
};

}  // namespace

int16_t RunFetch(TransferState& state, FetchKind kind, const char* host,
                 const char* remotePath, const char* localFile, char* message) {
  int16_t idle = 0;
  if (!state.bRemoteTransferInProgress.compare_exchange_strong(idle, 1)) {
    if (message) std::snprintf(message, kMessageBufferBytes, "%s", kAlreadyInProgress);
    return 0;
  }
  state.bRemoteTransferOK = 1;
  int16_t result = Fetch(state, message)
                       .Run(kind, host ? host : "", remotePath ? remotePath : "",
                            localFile ? localFile : "");
  state.bRemoteTransferOK = 0;
  state.bRemoteTransferInProgress = 0;
  return result;
}

}  // namespace velquin::trailnet
