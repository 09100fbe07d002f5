#pragma once
// A small HTTP server for tests, on the private loopback of
// private_network.h. It serves files from a directory and plays scripted
// replies (error pages, a close at once, long headers, slow trickles,
// silence, an echo) and records every raw request it reads.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "trailnet/testing/private_network.h"

namespace velquin::testing {

// What the server does with one request, once its header has been read.
struct Reply {
  enum class Kind { File, Bytes, CloseAtOnce, Silent, Echo };
  Kind kind = Kind::File;
  std::string bytes;                   // Bytes: the whole response, header included
  size_t chunkBytes = 0;               // send in pieces of this size (0: all at once)
  size_t firstChunkBytes = 0;          // the first piece's size (0: chunkBytes)
  std::chrono::milliseconds pause{0};  // between pieces
  bool reset = false;                  // abort the connection instead of closing it

  // The file under the document root (or the virtual host's root) named by
  // the request path; "/" and ".../" serve index.html. A missing file gets
  // NotFoundPage(). HEAD gets the header only.
  static Reply File();
  // Exactly these response bytes, then the connection is closed.
  static Reply Bytes(std::string response);
  // A complete response with status line, Content-Length and body.
  static Reply Page(int status, const std::string& body, const std::string& extraHeaders = "");
  // A 200 response whose header is padded with filler lines to at least
  // headerBytes bytes, so that it spans several receive blocks.
  static Reply LongHeader(size_t headerBytes, const std::string& body);
  // A 200 response whose header goes at once and whose body follows
  // chunkBytes at a time with pause between pieces.
  static Reply Trickle(const std::string& body, size_t chunkBytes, std::chrono::milliseconds pause);
  // These response bytes, then the connection is aborted (the client's
  // receive fails with "connection reset").
  static Reply ResetAfter(std::string response);
  // Closes the connection as soon as the request has been read.
  static Reply CloseAtOnce();
  // Reads the request and never answers; the connection stays open until the
  // client closes it or the server stops.
  static Reply Silent();
  // A 200 text/plain response whose body is the raw request.
  static Reply Echo();
};

// The 404 response that Reply::File() gives for a missing file.
std::string NotFoundPage();

class HttpTestServer {
 public:
  // documentRoot: the directory Reply::File() serves (may be empty).
  explicit HttpTestServer(std::string documentRoot = "");
  ~HttpTestServer();  // stops
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // Listens on address:port (any 127.x.y.z of the private loopback, or
  // "::1"). False with error() when it cannot.
  bool Start(const std::string& address = "127.0.0.1", uint16_t port = 80);
  // Closes the listener and every open connection and joins all threads.
  void Stop();
  const std::string& Error() const { return error_; }

  // The reply for requests whose raw request target (the bytes between the
  // method and " HTTP/") equals target; other requests get the default.
  void Route(const std::string& target, Reply reply);
  // The replies, one per request to target in turn; the last one repeats.
  void RouteSequence(const std::string& target, std::vector<Reply> replies);
  void SetDefaultReply(Reply reply);
  // Requests whose "Host:" line names host are served from root by
  // Reply::File(); others from the document root.
  void AddVirtualHost(const std::string& host, const std::string& root);

  // Every request read so far, as raw bytes up to and including the blank
  // line that ends its header, in order of arrival.
  std::vector<std::string> Requests() const;
  std::string LastRequest() const;
  // Waits until at least count requests have been read; false on time-out.
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
  // Connections whose reply has been sent completely and closed.
  size_t FinishedConnections() const;

 private:
  void AcceptLoop();
  void Serve(int client);
  Reply ReplyFor(const std::string& target);
  std::string RootFor(const std::string& request) const;
  bool SendAll(int client, const std::string& bytes, size_t chunk = 0,
               std::chrono::milliseconds pause = {}, size_t firstChunk = 0);
  bool WaitReadable(int fd, int timeoutMs) const;
  void DrainUntilClosed(int client, int timeoutMs) const;
  void ServeFile(int client, const std::string& request);

  std::string documentRoot_;
  std::string error_;
  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::thread acceptThread_;
  std::vector<std::thread> connections_;

  mutable std::mutex mutex_;
  mutable std::condition_variable requestArrived_;
  std::map<std::string, Reply> routes_;
  std::map<std::string, std::vector<Reply>> sequences_;
  std::map<std::string, std::string> virtualHosts_;
  Reply defaultReply_ = Reply::File();
  std::vector<std::string> requests_;
  size_t finished_ = 0;
};

}  // namespace velquin::testing
