#pragma once
// A generated site of about a given number of link nodes: pages in folders
// of a thousand, each linking to eight child pages, a shared image, its
// parent, a missing page, a mail address and a remote server.

#include <string>

namespace velquin::bench {

// Writes the site into dir (which ends with "/") unless it is there already;
// returns the root document's name.
std::string GenerateSite(const std::string& dir, long linkNodes);

}  // namespace velquin::bench
