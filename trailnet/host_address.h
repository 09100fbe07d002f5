#pragma once
// The server of a fetch: the host text split into its name and port, and the
// address it resolves to.

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>

namespace velquin::trailnet {

inline constexpr uint16_t kHttpPort = 80;

// True when host holds only printable bytes without blanks, so that it can
// go into the "Host:" line as it is.
bool IsPlainHostText(const std::string& host);

struct HostAndPort {
  std::string name;  // a host name, a dotted IPv4 or an IPv6 address (no brackets)
  uint16_t port = kHttpPort;
};

// "name", "name:port", "[v6]", "[v6]:port", or a bare IPv6 address; nothing
// when the port is not a number from 1 to 65535 or the brackets do not close.
std::optional<HostAndPort> SplitHostAndPort(const std::string& host);

// An IPv4 or IPv6 socket address with its port.
struct ServerAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  int Family() const { return storage.ss_family; }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&storage); }
  static ServerAddress FromIpv4(in_addr address, uint16_t port);
  static ServerAddress FromIpv6(const in6_addr& address, uint16_t port);
};

// The address of an address literal, without a lookup; nothing for a name.
std::optional<ServerAddress> LiteralAddress(const HostAndPort& host);

// Where host (with its port, if any) is served: an address literal as it is,
// else the first IPv4 address that the name lookup gives, else its first
// IPv6 one. A text that is neither (or is not plain text) gives the IPv4
// all-ones address, to which no connection can be made.
ServerAddress ResolveHost(const std::string& host);

}  // namespace velquin::trailnet
