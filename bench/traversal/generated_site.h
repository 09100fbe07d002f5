#pragma once
// Generated sites for the traversal bench. The deep one has about a given
// number of link nodes: pages in folders of a thousand, each linking to eight
// child pages, a shared image, its parent, a missing page, a mail address and
// a remote server. The wide one is a few pages that all link to each other.
// The shapes below try the traversal's levels: one document each (chains),
// one level of many small documents (a wide folder), and many links per page
// (a grid).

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

// `pages` pages in folders of a thousand, each linking to the next by a path
// from its own folder ("p8.html", "../d0001/p1000.html" where the folder
// changes): a level of one document at each depth, `pages` levels.
std::string GenerateChainSite(const std::string& dir, long pages);

// The same chain where every link goes up and down again
// ("../d0000/p8.html"), beside nine links back to pages met before: about
// ten nodes a level, and a location that keeps its length only when its ".."
// steps are folded.
std::string GenerateDottedChainSite(const std::string& dir, long pages);

// An index linking to `pages` small pages in its own folder, each linking
// back to the index and to its two neighbours: one level of `pages`
// documents of a few hundred bytes.
std::string GenerateWideFolderSite(const std::string& dir, long pages);

// `pages` pages in folders of a thousand, each with `links` links to other
// pages (page n to pages n * links + 1 ... n * links + links, taken round the
// site): pages * links link nodes, nearly all of them repeated targets.
std::string GenerateGridSite(const std::string& dir, long pages, long links);

}  // namespace velquin::bench
