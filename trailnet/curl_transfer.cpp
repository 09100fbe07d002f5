#include "trailnet/curl_transfer.h"

#include <sys/socket.h>

#include <cstdlib>
#include <mutex>

#include "platform/text_case.h"
#include "trailnet/response_header.h"

namespace velquin::trailnet {
namespace {

// The status of a status line "HTTP/1.1 404 Not Found" or "HTTP/2 200";
// 0 when the line is none.
int StatusOfLine(std::string_view line) {
  if (!line.starts_with("HTTP/")) return 0;
  size_t space = line.find(' ');
  if (space == std::string_view::npos || space + 4 > line.size()) return 0;
  int status = 0;
  for (size_t i = space + 1; i < space + 4; ++i) {
    if (!IsAsciiDigit(line[i])) return 0;
    status = status * 10 + (line[i] - '0');
  }
  return status;
}

}  // namespace

void EnsureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void TransferWatch::Prepare(CURL* easy, const std::string& url, const TransferSetup& setup) {
  easy_ = easy;
  policy_ = setup.policy;
  connectionsOpened_ = setup.connectionsOpened;
  bytesReceived_ = setup.bytesReceived;
  connectionTried_ = setup.connectionTried;
  visited_.clear();
  header_.clear();
  status_ = 0;
  loopFound_ = addressRefused_ = connected_ = false;

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A transfer that ends while its name lookup still waits (a time-out, a
  // stop) lets the lookup thread finish alone instead of waiting for it
  // while the caller's pump stands still.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every coding libcurl decodes
  curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  std::string caFile = setup.caFile;
  if (caFile.empty())
    if (const char* fromEnvironment = std::getenv("SSL_CERT_FILE")) caFile = fromEnvironment;
  curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.empty() ? nullptr : caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_USERAGENT,
                   setup.userAgent.empty() ? nullptr : setup.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, setup.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, setup.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, setup.stallSeconds > 0 ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, setup.stallSeconds);
  curl_easy_setopt(easy, CURLOPT_NOBODY, setup.headOnly ? 1L : 0L);
  if (!setup.headOnly) curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // The address is judged where the connection goes, so a policy other than
  // Any connects directly, never through a proxy that would resolve the name.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, setup.policy == AddressPolicy::Any ? nullptr : "*");
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &TransferWatch::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &TransferWatch::OnOpenSocket);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
}

std::string TransferWatch::Header() const {
  std::string header = header_;
  while (header.ends_with("\r\n")) header.resize(header.size() - 2);
  return header;
}

bool TransferWatch::TakeHeaderLine(std::string_view line) {
  if (int status = StatusOfLine(line); status != 0) {
    status_ = status;
    header_.clear();
    // A redirect's next hop judges the addresses of its own host.
    addressRefused_ = connected_ = false;
    // An interim answer (100 Continue) comes before the response itself.
    if (status >= 200) {
      char* url = nullptr;
      curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
      if (url && !visited_.insert(url).second) {
        loopFound_ = true;
        return false;
      }
    }
  }
  if (header_.size() + line.size() <= kMaxHeaderBytes) header_.append(line);
  return true;
}

size_t TransferWatch::OnHeader(char* bytes, size_t size, size_t count, void* self) {
  auto* watch = static_cast<TransferWatch*>(self);
  const size_t length = size * count;
  if (watch->bytesReceived_) watch->bytesReceived_->fetch_add(length);
  return watch->TakeHeaderLine(std::string_view(bytes, length)) ? length : 0;
}

curl_socket_t TransferWatch::OnOpenSocket(void* self, curlsocktype purpose,
                                          curl_sockaddr* address) {
  auto* watch = static_cast<TransferWatch*>(self);
  if (watch->connectionTried_) *watch->connectionTried_ = true;
  if (purpose == CURLSOCKTYPE_IPCXN && !AddressAllowed(watch->policy_, &address->addr)) {
    watch->addressRefused_ = true;
    return CURL_SOCKET_BAD;
  }
  curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd != CURL_SOCKET_BAD) {
    watch->connected_ = true;
    if (watch->connectionsOpened_) watch->connectionsOpened_->fetch_add(1);
  }
  return fd;
}

}  // namespace velquin::trailnet
