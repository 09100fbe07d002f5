#pragma once
// How the webtrail program is used: its help text, which the window's
// program tells as well when it is given an argument it does not take, and
// the exit status of both for a mistake on the command line.

#include <string>

namespace velquin::webtrail {

inline constexpr int kUsageStatus = 2;

// The text of "webtrail --help".
std::string WebtrailUsage();

}  // namespace velquin::webtrail
