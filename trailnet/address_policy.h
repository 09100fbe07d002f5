#pragma once
// Which addresses a transfer may connect to, decided on the address the name
// resolved to, just before the socket is opened.

#include <sys/socket.h>

namespace velquin::trailnet {

enum class AddressPolicy {
  Any,
  // No loopback, private, shared, link-local, unspecified, multicast or
  // reserved address.
  PublicOnly,
  // Public ones and loopback: for tests whose servers sit on the loopback.
  PublicAndLoopback,
};

bool IsLoopbackAddress(const sockaddr* address);
// Neither loopback nor any other address that does not reach the public
// internet.
bool IsPublicAddress(const sockaddr* address);
bool AddressAllowed(AddressPolicy policy, const sockaddr* address);

}  // namespace velquin::trailnet
