#pragma once
// An HTTP status as a user reads it: "404 Not Found".

#include <string>

namespace velquin::trailnet {

// The code with its standard reason phrase; the code alone for one without.
std::string StatusText(int status);

}  // namespace velquin::trailnet
