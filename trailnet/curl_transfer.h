#pragma once
// What every libcurl transfer of this library shares: the settings of an
// easy handle (http and https only, verified TLS, redirects, compressed
// bodies, time-outs, the address policy) and what its callbacks saw (the
// status and header of each response, a redirect loop, a refused address).

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <string>

#include "trailnet/address_policy.h"

namespace velquin::trailnet {

inline constexpr long kMaxRedirects = 10;

// Once per process, before the first handle.
void EnsureCurlReady();

struct TransferSetup {
  std::string caFile;         // empty: the file SSL_CERT_FILE names, else the system's store
  std::string userAgent;      // empty: none sent
  long connectTimeoutMs = 0;  // the name lookup, the connection and the TLS handshake
  long totalTimeoutMs = 0;    // the whole transfer; 0: no limit
  long stallSeconds = 0;      // fail when no byte has moved for this long; 0: never
  bool headOnly = false;
  AddressPolicy policy = AddressPolicy::Any;
  std::atomic<int>* connectionsOpened = nullptr;   // counted when given
  std::atomic<uint64_t>* bytesReceived = nullptr;  // header bytes added when given
  bool* connectionTried = nullptr;                 // set when given, once a hop's name is looked up
};

// One transfer's view of its responses. Prepare() points the handle's
// callbacks at it, so it must outlive the transfer.
class TransferWatch {
 public:
  TransferWatch() = default;
  TransferWatch(const TransferWatch&) = delete;
  TransferWatch& operator=(const TransferWatch&) = delete;

  // Sets easy up to fetch url as setup says, for a new transfer.
  void Prepare(CURL* easy, const std::string& url, const TransferSetup& setup);

  // The status of the last response so far; 0 before the first.
  int Status() const { return status_; }
  // The last response's status line and header lines, each ending with CR
  // LF but the last, without the blank line.
  std::string Header() const;
  // A redirect led back to a URL of this transfer; the transfer was ended.
  bool LoopFound() const { return loopFound_; }
  // Every address that the host of the last hop (the URL, or a redirect's
  // target) resolved to was refused by the policy.
  bool AddressRefused() const { return addressRefused_ && !connected_; }

 private:
  static size_t OnHeader(char* bytes, size_t size, size_t count, void* self);
  static curl_socket_t OnOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
  bool TakeHeaderLine(std::string_view line);

  CURL* easy_ = nullptr;
  AddressPolicy policy_ = AddressPolicy::Any;
  std::atomic<int>* connectionsOpened_ = nullptr;
  std::atomic<uint64_t>* bytesReceived_ = nullptr;
  bool* connectionTried_ = nullptr;
  std::set<std::string> visited_;
  std::string header_;
  int status_ = 0;
  bool loopFound_ = false;
  bool addressRefused_ = false;
  bool connected_ = false;
};

}  // namespace velquin::trailnet
