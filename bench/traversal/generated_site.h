#pragma once
// Generated sites for the traversal bench. The deep one has about a given
// number of link nodes: pages in folders of a thousand, each linking to eight
// child pages, a shared image, its parent, a missing page, a mail address and
// a remote server. The wide one is a few pages that all link to each other.

#include <string>

namespace velquin::bench {

// Writes the site into dir (which ends with "/") unless it is there already;
// returns the root document's name.
std::string GenerateSite(const std::string& dir, long linkNodes);

// A site of `pages` pages in one folder, each linking to every other page:
// pages * (pages - 1) + 1 link nodes, nearly all of them repeated targets, and
// only `pages` documents to read. Written unless it is there already; returns
// the root document's name.
std::string GenerateWideSite(const std::string& dir, long pages);

}  // namespace velquin::bench
