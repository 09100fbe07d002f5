/*
 * Judges a resolved socket address by comparing its bits with fixed blocks. An IPv4 address, or
 * one mapped into IPv6, is first turned into a host-order number and held against the IPv4 blocks;
 * any other IPv6 address is tested on its leading bytes. An address of another family counts as
 * neither public nor loopback, so only the policy that takes any address lets it through.
 */
#include "trailnet/address_policy.h"

#include <netinet/in.h>

#include <cstdint>
#include <cstring>

namespace velquin::trailnet {
namespace {

struct Ipv4Block {
  uint32_t network;
  int prefix;
};

// The host bits are masked off before the compare: prefix 12 gives the mask 0xfff00000, so
// 0xac1f0001 becomes 0xac100000 and matches that block. Prefix 0 is handled apart because shifting
// a 32-bit value by 32 is undefined.
bool InBlock(uint32_t address, Ipv4Block block) {
  uint32_t mask = block.prefix == 0 ? 0 : ~uint32_t{0} << (32 - block.prefix);
  return (address & mask) == block.network;
}

// The IPv4 address of an IPv4 or IPv4-mapped IPv6 socket address.
bool Ipv4Of(const sockaddr* address, uint32_t& v4) {
  if (address->sa_family == AF_INET) {
    v4 = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
    return true;
  }
  if (address->sa_family != AF_INET6) return false;
  const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  if (!IN6_IS_ADDR_V4MAPPED(&v6)) return false;
  // The IPv4 address is the last 4 of the 16 bytes, in network order.
  std::memcpy(&v4, v6.s6_addr + 12, 4);
  v4 = ntohl(v4);
  return true;
}

bool IsPublicIpv4(uint32_t address) {
  static constexpr Ipv4Block kNotPublic[] = {
      {0x00000000, 8},   // "this network"
      {0x0a000000, 8},   // private
      {0x64400000, 10},  // shared (carrier NAT)
      {0x7f000000, 8},   // loopback
      {0xa9fe0000, 16},  // link-local
      {0xac100000, 12},  // private
      {0xc0000000, 24},  // protocol assignments
      {0xc0a80000, 16},  // private
      {0xc6120000, 15},  // benchmarking
      {0xe0000000, 4},   // multicast
      {0xf0000000, 4},   // reserved, broadcast
  };
  for (Ipv4Block block : kNotPublic)
    if (InBlock(address, block)) return false;
  return true;
}

bool IsPublicIpv6(const in6_addr& address) {
  const uint8_t* b = address.s6_addr;
  if (IN6_IS_ADDR_UNSPECIFIED(&address) || IN6_IS_ADDR_LOOPBACK(&address)) return false;
  if ((b[0] & 0xfe) == 0xfc) return false;                  // unique local fc00::/7
  if (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) return false;  // link-local fe80::/10
  if (b[0] == 0xfe && (b[1] & 0xc0) == 0xc0) return false;  // site-local fec0::/10
  if (b[0] == 0xff) return false;                           // multicast
  return true;
}

}  // namespace

bool IsLoopbackAddress(const sockaddr* address) {
  uint32_t v4 = 0;
  if (Ipv4Of(address, v4)) return InBlock(v4, {0x7f000000, 8});
  return address->sa_family == AF_INET6 &&
         IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
}

bool IsPublicAddress(const sockaddr* address) {
  uint32_t v4 = 0;
  // Mapped addresses must be caught here: IsPublicIpv6 has no test for them and would take a
  // mapped loopback address for a public one.
  if (Ipv4Of(address, v4)) return IsPublicIpv4(v4);
  if (address->sa_family == AF_INET6)
    return IsPublicIpv6(reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
  return false;
}

bool AddressAllowed(AddressPolicy policy, const sockaddr* address) {
  switch (policy) {
    case AddressPolicy::Any: return true;
    case AddressPolicy::PublicOnly: return IsPublicAddress(address);
    case AddressPolicy::PublicAndLoopback:
      return IsPublicAddress(address) || IsLoopbackAddress(address);
  }
  // Reached only by a value outside the enumerators, which is refused.
  return false;
}

}  // namespace velquin::trailnet
