#include "generated_site.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "platform/directories.h"

namespace velquin::bench {
namespace {

constexpr long kChildren = 8;
constexpr long kLinksPerPage = kChildren + 5;
constexpr long kPagesPerFolder = 1000;

std::string PagePath(long page) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely on the chained "+".
  std::string path = "d";
  path += std::to_string(page / kPagesPerFolder);
  path += "/p";
  path += std::to_string(page);
  path += ".htm";
  return path;
}

}  // namespace

std::string GenerateSite(const std::string& dir, long linkNodes) {
  const std::string marker = dir + ".complete";
  struct stat st;
  if (::stat(marker.c_str(), &st) == 0) return PagePath(0);
  long pages = linkNodes / kLinksPerPage + 1;
  MakeDirectories(dir + "img/");
  std::ofstream(dir + "img/logo.gif") << "GIF89a";
  for (long page = 0; page < pages; ++page) {
    if (page % kPagesPerFolder == 0)
      MakeDirectories(dir + "d" + std::to_string(page / kPagesPerFolder) + "/");
    std::string html = "<html><head><title>Page " + std::to_string(page) +
                       "</title></head>\n<body background=\"../img/logo.gif\">\n<h1>Page " +
                       std::to_string(page) + "</h1>\n<p>Some text about this page.</p>\n<ul>\n";
    for (long child = page * kChildren + 1; child <= page * kChildren + kChildren; ++child) {
      std::string target = child < pages ? PagePath(child) : PagePath(0);
      html += "<li><a href=\"../" + target + "\">Page " + std::to_string(child) + "</a></li>\n";
    }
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
