/*
 * Turns a host text into an IPv4 address, asking the system's resolver first and reading the text
 * as a dotted address when that fails.
 */
#include "trailnet/host_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace velquin::trailnet {

bool IsPlainHostText(const std::string& host) {
  for (unsigned char c : host)
    if (c < 33 || c >= 127) return false;
  return true;
}

in_addr ResolveHost(const std::string& host) {
  in_addr address{};
  // Set before the check below, so that an empty or unprintable text returns INADDR_NONE without
  // any lookup.
  address.s_addr = INADDR_NONE;
  if (host.empty() || !IsPlainHostText(host)) return address;
  addrinfo hints{};
  // The result is an in_addr, so IPv6 answers could not be returned.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found) {
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return address;
  }
  ::inet_aton(host.c_str(), &address);
  return address;
}

}  // namespace velquin::trailnet
