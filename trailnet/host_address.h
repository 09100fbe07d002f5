#pragma once
// The IPv4 address of the server of a fetch.

#include <netinet/in.h>

#include <string>

namespace velquin::trailnet {

// True when host holds only printable bytes without blanks, so that it can
// go into the "Host:" line as it is.
bool IsPlainHostText(const std::string& host);

// The first IPv4 address that the name lookup gives for host; failing that,
// host read as a dotted address. A text that is neither (or is not plain
// text) gives INADDR_NONE, to which no connection can be made.
in_addr ResolveHost(const std::string& host);

}  // namespace velquin::trailnet
