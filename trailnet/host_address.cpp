/*
 * Takes a host text apart and turns it into a socket address. ResolveHost is the whole path:
 * SplitHostAndPort separates name and port, LiteralAddress settles numeric addresses without a
 * lookup, and LookUp asks the system's resolver, which can block for long. Whatever cannot be
 * resolved ends in the address from Unreachable, so callers get an address in each case and see
 * the failure when they connect.
 */
#include "trailnet/host_address.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstring>

#include "platform/text_case.h"

namespace velquin::trailnet {
namespace {

std::optional<uint16_t> PortNumber(const std::string& text) {
  // At most five digits keeps value at 99999 or below, so the sum cannot overflow before the range
  // check. Leading zeros pass: "0080" is 80.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

// The first address of the family that the lookup gives for name.
std::optional<ServerAddress> LookUp(const std::string& name, int family, uint16_t port) {
  addrinfo hints{};
  hints.ai_family = family;
  // Without a socket type the resolver may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // No service is given, so the port is filled in by FromIpv4 or FromIpv6. The hint's family makes
  // the casts below valid.
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  std::optional<ServerAddress> address;
  if (family == AF_INET)
    address = ServerAddress::FromIpv4(
        reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, port);
  else
    address = ServerAddress::FromIpv6(
        reinterpret_cast<const sockaddr_in6*>(found->ai_addr)->sin6_addr, port);
  ::freeaddrinfo(found);
  return address;
}

ServerAddress Unreachable(uint16_t port) {
  in_addr none{};
  none.s_addr = INADDR_NONE;
  return ServerAddress::FromIpv4(none, port);
}

}  // namespace

bool IsPlainHostText(const std::string& host) {
  // Unsigned, so that bytes from 128 up are refused instead of comparing as negative. An empty
  // host passes, which is why callers test for that themselves.
  for (unsigned char c : host)
    if (c < 33 || c >= 127) return false;
  return true;
}

// Brackets or the number of colons decide. "[::1]:81" gives "::1" and 81, "a.example:8080" gives
// "a.example" and 8080, and "::1", with more than one colon, is all name. "a.example:" is refused
// for its empty port, while ":80" passes with an empty name that ResolveHost turns away.
std::optional<HostAndPort> SplitHostAndPort(const std::string& host) {
  HostAndPort split;
  if (!host.empty() && host.front() == '[') {
    size_t close = host.find(']');
    if (close == std::string::npos) return std::nullopt;
    split.name = host.substr(1, close - 1);
    std::string rest = host.substr(close + 1);
    if (rest.empty()) return split;
    if (rest.front() != ':') return std::nullopt;
    std::optional<uint16_t> port = PortNumber(rest.substr(1));
    if (!port) return std::nullopt;
    split.port = *port;
    return split;
  }
  size_t colon = host.find(':');
  if (colon == std::string::npos || host.find(':', colon + 1) != std::string::npos) {
    split.name = host;  // no port, or a bare IPv6 address
    return split;
  }
  std::optional<uint16_t> port = PortNumber(host.substr(colon + 1));
  if (!port) return std::nullopt;
  split.name = host.substr(0, colon);
  split.port = *port;
  return split;
}

ServerAddress ServerAddress::FromIpv4(in_addr address, uint16_t port) {
  ServerAddress server;
  auto* in = reinterpret_cast<sockaddr_in*>(&server.storage);
  in->sin_family = AF_INET;
  // The port goes into network byte order here; address is in that order already.
  in->sin_port = htons(port);
  in->sin_addr = address;
  // The size of the IPv4 form, not of the larger storage, which starts zeroed.
  server.length = sizeof(sockaddr_in);
  return server;
}

ServerAddress ServerAddress::FromIpv6(const in6_addr& address, uint16_t port) {
  ServerAddress server;
  auto* in6 = reinterpret_cast<sockaddr_in6*>(&server.storage);
  in6->sin6_family = AF_INET6;
  in6->sin6_port = htons(port);
  in6->sin6_addr = address;
  server.length = sizeof(sockaddr_in6);
  return server;
}

std::optional<ServerAddress> LiteralAddress(const HostAndPort& host) {
  in_addr v4{};
  if (::inet_pton(AF_INET, host.name.c_str(), &v4) == 1)
    return ServerAddress::FromIpv4(v4, host.port);
  in6_addr v6{};
  if (::inet_pton(AF_INET6, host.name.c_str(), &v6) == 1)
    return ServerAddress::FromIpv6(v6, host.port);
  return std::nullopt;
}

ServerAddress ResolveHost(const std::string& host) {
  std::optional<HostAndPort> split = SplitHostAndPort(host);
  if (host.empty() || !IsPlainHostText(host) || !split || split->name.empty())
    return Unreachable(split ? split->port : kHttpPort);
  if (std::optional<ServerAddress> literal = LiteralAddress(*split)) return *literal;
  // IPv6 is asked for only after IPv4 gave nothing, so a name without an IPv4 address costs two
  // lookups in a row.
  if (std::optional<ServerAddress> v4 = LookUp(split->name, AF_INET, split->port)) return *v4;
  if (std::optional<ServerAddress> v6 = LookUp(split->name, AF_INET6, split->port)) return *v6;
  // The old dotted forms that inet_pton refuses ("127.1") still count.
  in_addr dotted{};
  // Tried last, so that a name the resolver knows wins over this reading; "127.1" becomes
  // 127.0.0.1.
  if (::inet_aton(split->name.c_str(), &dotted))
    return ServerAddress::FromIpv4(dotted, split->port);
  return Unreachable(split->port);
}

}  // namespace velquin::trailnet
