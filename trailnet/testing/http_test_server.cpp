/*
 * Plays an HTTP/1.0 server for tests: files below a root, scripted bytes at a chosen pace, resets
 * and silence. AcceptLoop starts one thread per connection; Serve reads one request, records it,
 * picks a Reply by the raw target, acts it out and closes. mutex_ guards what the test's threads
 * and the connections share, such as the routes, the recorded requests and the count of finished
 * connections. Waits on sockets also watch stopPipe_, whose byte is never read, so a single write
 * by Stop wakes all the threads.
 */
#include "trailnet/testing/http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velquin::testing {
namespace {

// Reading stops once this much has come without a blank line; the last block may carry the size a
// little past it.
constexpr size_t kMaxRequestBytes = 64 * 1024;
// The limit for each wait for more bytes, not for the request as a whole.
constexpr int kRequestWaitMs = 10000;
constexpr int kLingerMs = 2000;

std::string StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

std::string ContentTypeFor(const std::string& path) {
  // Letter case matters, so "GIF" gets the default type. With a dot only in a directory name, as
  // in "/a.d/file", the extension is "d/file" and matches nothing.
  size_t dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  if (ext == "htm" || ext == "html") return "text/html";
  if (ext == "gif") return "image/gif";
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  if (ext == "png") return "image/png";
  if (ext == "txt") return "text/plain";
  return "application/octet-stream";
}

// extraHeaders must hold whole lines, each with its own CR LF, because the blank line that ends
// the header follows them directly.
std::string ResponseHeader(int status, size_t length, const std::string& type,
                           const std::string& extraHeaders = "") {
  return "HTTP/1.0 " + std::to_string(status) + " " + StatusText(status) +
         "\r\nServer: velquin-test\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(length) + "\r\n" + extraHeaders + "\r\n";
}

// The raw target of "METHOD target HTTP/x.y".
std::string RequestTarget(const std::string& request) {
  // For "GET /a HTTP/1.1" start is 3 and end is 6, which gives "/a". Without a version the target
  // runs to the end of the line; without a space it is empty.
  size_t start = request.find(' ');
  if (start == std::string::npos) return {};
  size_t end = request.find(" HTTP/", start + 1);
  if (end == std::string::npos) end = request.find_first_of("\r\n", start + 1);
  if (end == std::string::npos) end = request.size();
  return request.substr(start + 1, end - start - 1);
}

std::string RequestMethod(const std::string& request) {
  return request.substr(0, request.find(' '));
}

// The value of the "Host:" line, without a port; empty when none.
std::string RequestHost(const std::string& request) {
  size_t pos = 0;
  // Looking for a CR LF first skips the request line, so a target that contains "Host:" is not
  // taken for the header.
  while ((pos = request.find("\r\n", pos)) != std::string::npos) {
    pos += 2;
    if (strncasecmp(request.c_str() + pos, "Host:", 5) != 0) continue;
    size_t end = request.find("\r\n", pos);
    std::string value = request.substr(pos + 5, end - pos - 5);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    // The colons inside an IPv6 address do not start the port: "[::1]:8080" gives "[::1]",
    // brackets kept.
    if (value.starts_with('[')) return value.substr(0, value.find(']') + 1);
    return value.substr(0, value.find(':'));
  }
  return {};
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The file path a target names under root, or empty when it would leave it.
std::string FilePathFor(const std::string& root, std::string target) {
  // The query is cut off before decoding, so an escaped question mark (%3F) stays part of the file
  // name.
  target = target.substr(0, target.find_first_of("?#"));
  std::string decoded;
  for (size_t i = 0; i < target.size(); ++i) {
    // Both digits must be there: "%41" is 4 * 16 + 1 = 65, the letter A, while "%4" and "%zz" stay
    // as written.
    if (target[i] == '%' && i + 2 < target.size() && HexValue(target[i + 1]) >= 0 &&
        HexValue(target[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(target[i + 1]) * 16 + HexValue(target[i + 2]));
      i += 2;
    } else {
      decoded += target[i];
    }
  }
  // Tested after decoding, so "/%2e%2e/x" is caught as "/../x". A NUL would make open see a
  // shorter path than the one tested here.
  if (decoded.empty() || decoded.front() != '/' || decoded.find("/../") != std::string::npos ||
      decoded.ends_with("/..") || decoded.find('\0') != std::string::npos)
    return {};
  if (decoded.back() == '/') decoded += "index.html";
  std::string base = root;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + decoded;
}

// A client that goes away must not end the test program: sendfile() has no
// MSG_NOSIGNAL, so the server's threads keep SIGPIPE blocked.
void BlockBrokenPipeSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

Reply Reply::File() { return Reply{}; }

Reply Reply::Bytes(std::string response) {
  Reply reply;
  reply.kind = Kind::Bytes;
  reply.bytes = std::move(response);
  return reply;
}

Reply Reply::ResetAfter(std::string response) {
  Reply reply = Bytes(std::move(response));
  reply.reset = true;
  return reply;
}

Reply Reply::Page(int status, const std::string& body, const std::string& extraHeaders) {
  return Bytes(ResponseHeader(status, body.size(), "text/html", extraHeaders) + body);
}

Reply Reply::LongHeader(size_t headerBytes, const std::string& body) {
  std::string filler;
  // Whole lines are added until the header, its blank line included, reaches headerBytes. The
  // first one is 74 bytes long, so headerBytes is a minimum and not the exact size.
  for (int i = 0; ResponseHeader(200, body.size(), "text/html", filler).size() < headerBytes; ++i)
    filler += "X-Filler-" + std::to_string(i) + ": " + std::string(60, 'f') + "\r\n";
  return Bytes(ResponseHeader(200, body.size(), "text/html", filler) + body);
}

Reply Reply::Trickle(const std::string& body, size_t chunkBytes, std::chrono::milliseconds pause) {
  Reply reply = Page(200, body);
  reply.chunkBytes = chunkBytes;
  // This is the header's length, so the header goes out in one piece and only the body is cut up.
  // A body of 10 bytes with chunkBytes 4 goes out as header, 4, 4 and 2, with three pauses.
  reply.firstChunkBytes = reply.bytes.size() - body.size();
  reply.pause = pause;
  return reply;
}

Reply Reply::CloseAtOnce() {
  Reply reply;
  reply.kind = Kind::CloseAtOnce;
  return reply;
}

Reply Reply::Silent() {
  Reply reply;
  reply.kind = Kind::Silent;
  return reply;
}

Reply Reply::Echo() {
  Reply reply;
  reply.kind = Kind::Echo;
  return reply;
}

std::string NotFoundPage() {
  std::string body =
      "<html><head><title>404 Not Found</title></head>"
      "<body><h1>Not Found</h1></body></html>\n";
  return ResponseHeader(404, body.size(), "text/html") + body;
}

HttpTestServer::HttpTestServer(std::string documentRoot) : documentRoot_(std::move(documentRoot)) {}

HttpTestServer::~HttpTestServer() { Stop(); }

bool HttpTestServer::Start(const std::string& address, uint16_t port) {
  Stop();
  error_.clear();
  auto fail = [this](const std::string& what) {
    error_ = what + ": " + std::strerror(errno);
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    return false;
  };
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) return fail("pipe");
  sockaddr_storage local{};
  socklen_t localLength = 0;
  // Both pointers view the same storage; the family is filled in once one of the two address forms
  // has parsed.
  auto* in = reinterpret_cast<sockaddr_in*>(&local);
  auto* in6 = reinterpret_cast<sockaddr_in6*>(&local);
  if (::inet_pton(AF_INET, address.c_str(), &in->sin_addr) == 1) {
    in->sin_family = AF_INET;
    in->sin_port = htons(port);
    localLength = sizeof *in;
  } else if (::inet_pton(AF_INET6, address.c_str(), &in6->sin6_addr) == 1) {
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    localLength = sizeof *in6;
  } else {
    errno = EINVAL;
    return fail("address " + address);
  }
  listener_ = ::socket(local.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return fail("socket");
  // Lets a restart bind the port again while connections of the last run still linger in the
  // kernel.
  int on = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Keeps an IPv6 listener off IPv4, so another server can hold the same port there.
  if (local.ss_family == AF_INET6)
    ::setsockopt(listener_, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&local), localLength) != 0)
    return fail("bind " + address + ":" + std::to_string(port));
  if (::listen(listener_, 64) != 0) return fail("listen");
  acceptThread_ = std::thread(&HttpTestServer::AcceptLoop, this);
  return true;
}

void HttpTestServer::Stop() {
  if (stopPipe_[1] >= 0) {
    char wake = 1;
    ssize_t ignored = ::write(stopPipe_[1], &wake, 1);
    (void)ignored;
  }
  // AcceptLoop alone adds connections, so it has to end before the list is taken; otherwise a late
  // thread would be left unjoined.
  if (acceptThread_.joinable()) acceptThread_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken out under the lock but joined without it: Serve locks mutex_ on its way out, and a
    // join that held the lock would never return.
    connections.swap(connections_);
  }
  for (std::thread& connection : connections) connection.join();
  // The threads poll these descriptors until they end, so closing waits for the joins.
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
  for (int& fd : stopPipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void HttpTestServer::Route(const std::string& target, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The target is matched as the client sends it, query and escapes included: a route for "/a"
  // does not answer "/a?x=1".
  routes_[target] = std::move(reply);
}

void HttpTestServer::SetDefaultReply(Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  defaultReply_ = std::move(reply);
}

void HttpTestServer::AddVirtualHost(const std::string& host, const std::string& root) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The name must be written as RequestHost returns it: without a port, an IPv6 address in
  // brackets, in the same letter case as the client sends.
  virtualHosts_[host] = root;
}

std::vector<std::string> HttpTestServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::string HttpTestServer::LastRequest() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_.empty() ? std::string() : requests_.back();
}

// The request is recorded before its reply starts, so true does not mean that the client has been
// answered; FinishedConnections tells when connections are over.
bool HttpTestServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return requestArrived_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

size_t HttpTestServer::FinishedConnections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

void HttpTestServer::AcceptLoop() {
  BlockBrokenPipeSignal();
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    // The client socket does not block, so a stalled client cannot hold its thread inside recv or
    // send. The waiting happens in poll, where Stop is noticed.
    int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    // Threads that have ended stay in the list until Stop joins them.
    connections_.emplace_back(&HttpTestServer::Serve, this, client);
  }
}

// Waits until fd is readable; false on stop or time-out (-1: none).
bool HttpTestServer::WaitReadable(int fd, int timeoutMs) const {
  pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  int n;
  do {
    n = ::poll(fds, 2, timeoutMs);
  } while (n < 0 && errno == EINTR);
  // Stop wins over waiting data. A hang-up or an error also counts as readable, and the next recv
  // tells which it was.
  return n > 0 && !fds[1].revents && fds[0].revents;
}

// False when the client is gone or the server stops. A chunk of 0 means all that is left in one
// piece; firstChunk, unless 0, replaces chunk for the first piece.
bool HttpTestServer::SendAll(int client, const std::string& bytes, size_t chunk,
                             std::chrono::milliseconds pause, size_t firstChunk) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    size_t size = sent == 0 && firstChunk != 0 ? firstChunk : chunk;
    size_t piece = size == 0 ? bytes.size() - sent : std::min(size, bytes.size() - sent);
    size_t pieceEnd = sent + piece;
    // send may take less than asked, so this loop finishes the piece before any pause.
    while (sent < pieceEnd) {
      ssize_t n = ::send(client, bytes.data() + sent, pieceEnd - sent, MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
      pollfd fds[2] = {{client, POLLOUT, 0}, {stopPipe_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) return false;
      if (fds[1].revents) return false;
    }
    if (sent < bytes.size() && pause.count() > 0) {
      // The pause is a wait on the stop pipe: running out of time means go on, a byte means Stop
      // was called.
      pollfd stopFd{stopPipe_[0], POLLIN, 0};
      if (::poll(&stopFd, 1, static_cast<int>(pause.count())) > 0) return false;
    }
  }
  return true;
}

void HttpTestServer::RouteSequence(const std::string& target, std::vector<Reply> replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  sequences_[target] = std::move(replies);
}

Reply HttpTestServer::ReplyFor(const std::string& target) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto sequence = sequences_.find(target);
      sequence != sequences_.end() && !sequence->second.empty()) {
    // A copy, so the lock is free while the reply is sent. Each call uses up one reply except the
    // last, which stays: with a 500 page and a 200 page, the first request gets 500 and later ones
    // 200.
    Reply reply = sequence->second.front();
    if (sequence->second.size() > 1) sequence->second.erase(sequence->second.begin());
    return reply;
  }
  // Reached without a sequence for the target or with an empty one; a fixed route comes next, then
  // the default.
  auto found = routes_.find(target);
  return found != routes_.end() ? found->second : defaultReply_;
}

std::string HttpTestServer::RootFor(const std::string& request) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = virtualHosts_.find(RequestHost(request));
  return found != virtualHosts_.end() ? found->second : documentRoot_;
}

void HttpTestServer::ServeFile(int client, const std::string& request) {
  std::string path = FilePathFor(RootFor(request), RequestTarget(request));
  int file = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // A directory or another file that is not a regular one is treated as not found.
  if (file >= 0 && (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(file);
    file = -1;
  }
  if (file < 0) {
    SendAll(client, NotFoundPage());
    return;
  }
  bool headOnly = RequestMethod(request) == "HEAD";
  std::string header = ResponseHeader(200, static_cast<size_t>(st.st_size), ContentTypeFor(path));
  // HEAD gets the header a GET would get, with the file's Content-Length, but no body.
  if (SendAll(client, header) && !headOnly) {
    off_t offset = 0;
    while (offset < st.st_size) {
      // sendfile moves offset forward itself. A result of 0 means the file has become shorter
      // since fstat, and going on would loop without end.
      ssize_t n = ::sendfile(client, file, &offset, static_cast<size_t>(st.st_size - offset));
      if (n > 0) continue;
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) break;
      pollfd fds[2] = {{client, POLLOUT, 0}, {stopPipe_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
      if (fds[1].revents) break;
    }
  }
  ::close(file);
}

// Reads and drops what the client sends until it closes, the server stops or
// nothing comes for timeoutMs (-1: no limit).
void HttpTestServer::DrainUntilClosed(int client, int timeoutMs) const {
  char block[4096];
  // The time limit starts anew after each block, so it bounds a silence and not the whole drain.
  while (WaitReadable(client, timeoutMs)) {
    ssize_t n = ::recv(client, block, sizeof block, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return;
  }
}

void HttpTestServer::Serve(int client) {
  BlockBrokenPipeSignal();
  std::string request;
  char block[4096];
  // The whole text is searched each time, so a blank line split over two reads is still found.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes &&
         WaitReadable(client, kRequestWaitMs)) {
    ssize_t n = ::recv(client, block, sizeof block, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) break;
    request.append(block, static_cast<size_t>(n));
  }
  size_t end = request.find("\r\n\r\n");
  // Bytes after the blank line, such as a request body, are neither recorded nor echoed.
  if (end != std::string::npos) request.resize(end + 4);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A request cut short by a close or a time-out is recorded and answered as well. An empty one
    // has an empty target, which usually leads to the default reply.
    requests_.push_back(request);
  }
  requestArrived_.notify_all();

  Reply reply = ReplyFor(RequestTarget(request));
  switch (reply.kind) {
    case Reply::Kind::File: ServeFile(client, request); break;
    case Reply::Kind::Bytes:
      SendAll(client, reply.bytes, reply.chunkBytes, reply.pause, reply.firstChunkBytes);
      break;
    case Reply::Kind::Echo:
      SendAll(client, ResponseHeader(200, request.size(), "text/plain") + request);
      break;
    case Reply::Kind::CloseAtOnce: break;
    case Reply::Kind::Silent:
      // Until the client gives up or the server stops.
      DrainUntilClosed(client, -1);
      break;
  }
  if (reply.reset) {
    // Lingering switched on with zero seconds makes close drop unsent data and send a reset
    // instead of an orderly end.
    linger abort{1, 0};
    ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  } else {
    // Lingering close: let the client read everything before the socket goes.
    ::shutdown(client, SHUT_WR);
    // Closing with unread input would make TCP send a reset, which can cost the client response
    // bytes it has not read yet.
    DrainUntilClosed(client, kLingerMs);
  }
  ::close(client);
  std::lock_guard<std::mutex> lock(mutex_);
  // Counted after the close, so a test that sees the number rise knows the socket is gone.
  ++finished_;
}

}  // namespace velquin::testing
