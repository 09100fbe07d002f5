#pragma once
// A network of the test's own: a new user and network namespace in which only
// the loopback interface exists. Servers may listen on port 80 there without
// privilege, and nothing outside can be reached.

#include <string>

namespace velquin::testing {

// Moves this process into a private user, network and mount namespace and
// brings the loopback interface up. Call first in main, before any thread is
// started. Works for root and for an ordinary user; a process that already
// sits in a network with nothing but loopback only brings it up. Returns an
// empty text on success, else what failed.
std::string EnterPrivateNetwork();

// Makes name resolve to the IPv4 address inside this process (a private copy
// of /etc/hosts is mounted over the system's). Needs EnterPrivateNetwork
// first. Returns an empty text on success, else what failed.
std::string MapHostName(const std::string& name, const std::string& address);

// Makes the system's resolver ask the DNS server at address (one try of up
// to 30 s per query) for names that /etc/hosts does not hold, inside this
// process (a private /etc/resolv.conf is mounted over the system's). Needs
// EnterPrivateNetwork first. Returns an empty text on success, else what
// failed.
std::string UseResolver(const std::string& address);

}  // namespace velquin::testing
