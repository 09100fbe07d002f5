/*
 * Reads a directory once and keeps the names that pass three tests in turn: not hidden, matching
 * the filter, and a regular file. The name tests come first, so stat is spent on matching names
 * alone. The result is sorted at the end, as readdir promises no order.
 */
#include "webtrail/shell/root_file_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/text_case.h"

namespace velquin::webtrail {

bool MatchesRootFileFilter(std::string_view fileName, RootFileFilter filter) {
  if (filter == RootFileFilter::AllFiles) return true;
  // The last dot counts: "a.b.HTML" is taken, "page.html.bak" is not.
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = fileName.substr(dot + 1);
  return EqualsIgnoringCase(extension, "htm") || EqualsIgnoringCase(extension, "html");
}

std::vector<std::string> ListRootFiles(const std::string& directory, RootFileFilter filter) {
  std::vector<std::string> names;
  // An empty directory means the current one; prefix then stays empty too, so stat looks in the
  // same place.
  DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!listing) return names;
  std::string prefix = directory;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.empty() || name.front() == '.') continue;
    if (!MatchesRootFileFilter(name, filter)) continue;
    struct stat st;
    // stat follows links, so a link to a file is listed, while a dangling link or one to a
    // directory is not.
    if (::stat((prefix + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(name);
  }
  ::closedir(listing);
  // By name without regard to case, as a user reads a list.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = ToLowerAscii(a), lb = ToLowerAscii(b);
    // Names that differ in case alone, such as "Index.htm" and "index.htm", are compared as they
    // stand, so their order is fixed.
    return la != lb ? la < lb : a < b;
  });
  return names;
}

}  // namespace velquin::webtrail
