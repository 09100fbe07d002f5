/*
 * Writes HTML sites of several link shapes to disk and returns the root document's name relative
 * to dir. Names are appended to dir directly, so it must end with a slash. Each generator returns
 * at once if dir holds a .complete marker; otherwise it writes the pages in rising order and the
 * marker last, so that an interrupted run is done again. GenerateSite names its pages through
 * PagePath ("d0/p0.htm"), the chains and the grid through FolderOf and NameOf ("d0000/p0.html"),
 * and the two schemes must not be mixed within a site.
 */
#include "generated_site.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "platform/directories.h"

namespace velquin::bench {
namespace {

constexpr long kChildren = 8;
// The five beyond the children are the background image, the parent, the missing page, the mail
// address and the remote server; GenerateSite divides by this sum to choose its page count.
constexpr long kLinksPerPage = kChildren + 5;
constexpr long kPagesPerFolder = 1000;

// Page 1234 gives "d1/p1234.htm"; the folder number has no leading zeros, unlike in FolderOf.
std::string PagePath(long page) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely on the chained "+".
  std::string path = "d";
  path += std::to_string(page / kPagesPerFolder);
  path += "/p";
  path += std::to_string(page);
  path += ".htm";
  return path;
}

// "d0042/p42123.html": the folder of a thousand pages a page lies in, and its name.
std::string FolderOf(long page) {
  char folder[32];
  std::snprintf(folder, sizeof folder, "d%04ld/", page / kPagesPerFolder);
  return folder;
}

std::string NameOf(long page) { return "p" + std::to_string(page) + ".html"; }

// The link from page `from` to page `to`: the bare name within one folder,
// else up and down; always up and down when dotted.
std::string LinkBetween(long from, long to, bool dotted) {
  // From 998 to 999 this gives "p999.html"; from 999 to 1000 the folder changes and the link
  // becomes "../d0001/p1000.html".
  if (!dotted && FolderOf(from) == FolderOf(to)) return NameOf(to);
  return "../" + FolderOf(to) + NameOf(to);
}

// Only the marker's presence counts, not the page number inside it, so a site of another size
// needs its own dir.
bool IsWritten(const std::string& dir) {
  struct stat st;
  return ::stat((dir + ".complete").c_str(), &st) == 0;
}

void MarkWritten(const std::string& dir, long pages) { std::ofstream(dir + ".complete") << pages; }

void WritePage(const std::string& dir, long page, const std::string& body) {
  // The folder is made by its first page alone (0, 1000, 2000 ...), so callers must write pages in
  // rising order from 0.
  if (page % kPagesPerFolder == 0) MakeDirectories(dir + FolderOf(page));
  std::ofstream(dir + FolderOf(page) + NameOf(page), std::ios::binary)
      << "<html><head><title>Page " << page << "</title></head>\n<body>\n<h1>Page " << page
      << "</h1>\n"
      << body << "</body></html>\n";
}

std::string Anchor(const std::string& target, const std::string& text) {
  return "<a href=\"" + target + "\">" + text + "</a>\n";
}

std::string Anchor(const std::string& target, long page) {
  return Anchor(target, "Page " + std::to_string(page));
}

std::string Chain(const std::string& dir, long pages, bool dotted) {
  const std::string root = FolderOf(0) + NameOf(0);
  if (IsWritten(dir)) return root;
  for (long page = 0; page < pages; ++page) {
    std::string body = "<p>One page of a chain.</p>\n";
    // The last page gets no onward link, which ends the chain.
    if (page + 1 < pages) body += Anchor(LinkBetween(page, page + 1, dotted), page + 1);
    if (dotted) {
      for (long back = 1; back <= 9; ++back) {
        // Held at page 0, so that even early pages carry nine links back: page 3 links to 2, 1 and
        // 0, then six more times to 0.
        const long earlier = page >= back ? page - back : 0;
        body += Anchor(LinkBetween(page, earlier, true), earlier);
      }
    }
    WritePage(dir, page, body);
  }
  MarkWritten(dir, pages);
  return root;
}

}  // namespace

std::string GenerateChainSite(const std::string& dir, long pages) {
  return Chain(dir, pages, false);
}

std::string GenerateDottedChainSite(const std::string& dir, long pages) {
  return Chain(dir, pages, true);
}

std::string GenerateWideFolderSite(const std::string& dir, long pages) {
  const std::string root = "index.html";
  if (IsWritten(dir)) return root;
  MakeDirectories(dir);
  std::string index = "<html><head><title>Index</title></head>\n<body>\n<ul>\n";
  for (long page = 0; page < pages; ++page) {
    index += "<li>" + Anchor(NameOf(page), page) + "</li>\n";
    // The neighbours stay within the site at both ends: page 0 has itself as the one before, and
    // the last page leads on to page 0.
    std::string html =
        "<html><head><title>Page " + std::to_string(page) + "</title></head>\n<body>\n<h1>Page " +
        std::to_string(page) + "</h1>\n<p>One of many pages in one folder.</p>\n" +
        Anchor("index.html", "Index") + Anchor(NameOf(page == 0 ? 0 : page - 1), page) +
        Anchor(NameOf(page + 1 < pages ? page + 1 : 0), page) + "</body></html>\n";
    std::ofstream(dir + NameOf(page), std::ios::binary) << html;
  }
  index += "</ul>\n</body></html>\n";
  std::ofstream(dir + root, std::ios::binary) << index;
  MarkWritten(dir, pages);
  return root;
}

std::string GenerateGridSite(const std::string& dir, long pages, long links) {
  const std::string root = FolderOf(0) + NameOf(0);
  if (IsWritten(dir)) return root;
  for (long page = 0; page < pages; ++page) {
    std::string body = "<ul class=\"grid\">\n";
    for (long k = 1; k <= links; ++k) {
      // Each page continues where the one before stopped. With 1000 pages and 100 links, page 0
      // links to 1 to 100, page 1 to 101 to 200, page 9 to 901 to 999 and then 0, and page 10
      // starts again at 1.
      const long target = (page * links + k) % pages;
      body += "<li>" + Anchor(LinkBetween(page, target, false), target) + "</li>\n";
    }
    body += "</ul>\n";
    WritePage(dir, page, body);
  }
  MarkWritten(dir, pages);
  return root;
}

std::string GenerateSite(const std::string& dir, long linkNodes) {
  const std::string marker = dir + ".complete";
  struct stat st;
  if (::stat(marker.c_str(), &st) == 0) return PagePath(0);
  // For 10000 link nodes this is 10000 / 13 + 1 = 770 pages, which hold 10010 links; the + 1
  // leaves at least the root page for small sizes.
  long pages = linkNodes / kLinksPerPage + 1;
  MakeDirectories(dir + "img/");
  std::ofstream(dir + "img/logo.gif") << "GIF89a";
  for (long page = 0; page < pages; ++page) {
    if (page % kPagesPerFolder == 0)
      MakeDirectories(dir + "d" + std::to_string(page / kPagesPerFolder) + "/");
    std::string html = "<html><head><title>Page " + std::to_string(page) +
                       "</title></head>\n<body background=\"../img/logo.gif\">\n<h1>Page " +
                       std::to_string(page) + "</h1>\n<p>Some text about this page.</p>\n<ul>\n";
    // Numbers the tree level by level: page 0 has children 1 to 8, page 1 has 9 to 16. Children
    // past the end link to the root instead, so each page keeps eight links: of 770 pages, page 96
    // has child 769 and seven links to page 0.
    for (long child = page * kChildren + 1; child <= page * kChildren + kChildren; ++child) {
      std::string target = child < pages ? PagePath(child) : PagePath(0);
      html += "<li><a href=\"../" + target + "\">Page " + std::to_string(child) + "</a></li>\n";
    }
    // (page - 1) / 8 undoes the child numbering, so pages 9 to 16 lead up to page 1. The "missing"
    // names are never written, which makes one broken link a page.
    html += "</ul>\n<p><a href=\"../" + PagePath(page == 0 ? 0 : (page - 1) / kChildren) +
            "\">Up</a> <a href=\"missing" + std::to_string(page) +
            ".htm\">Gone</a> <a href=\"mailto:webmaster@example.org\">Mail</a>\n"
            "<a href=\"http://example.invalid/elsewhere.htm\">Elsewhere</a></p>\n</body></html>\n";
    std::ofstream(dir + PagePath(page), std::ios::binary) << html;
  }
  std::ofstream(marker) << pages;
  return PagePath(0);
}

std::string GenerateWideSite(const std::string& dir, long pages) {
  const std::string marker = dir + ".complete";
  auto name = [](long page) { return "page" + std::to_string(page) + ".htm"; };
  struct stat st;
  if (::stat(marker.c_str(), &st) == 0) return name(0);
  MakeDirectories(dir);
  for (long page = 0; page < pages; ++page) {
    std::string html = "<html><head><title>Page " + std::to_string(page) +
                       "</title></head>\n<body>\n<h1>Page " + std::to_string(page) +
                       "</h1>\n<ul class=\"index\">\n";
    // Each page lists all the others, so the text written grows with the square of pages; a single
    // page gets an empty list.
    for (long other = 0; other < pages; ++other) {
      if (other == page) continue;
      html += "<li><a class=\"reference internal\" href=\"" + name(other) + "\">Page " +
              std::to_string(other) + "</a></li>\n";
    }
    html += "</ul>\n</body></html>\n";
    std::ofstream(dir + name(page), std::ios::binary) << html;
  }
  std::ofstream(marker) << pages;
  return name(0);
}

}  // namespace velquin::bench
