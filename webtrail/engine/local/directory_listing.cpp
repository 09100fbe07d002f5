/*
 * Lists a folder in one pass of opendir and readdir, then sorts the names; files and folders share
 * ListEntries and differ in the kind wanted and the name filter.
 */
#include "webtrail/engine/local/directory_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/error_codes.h"
#include "platform/text_case.h"
#include "platform/text_edges.h"

namespace velquin::webtrail {
namespace {

// The names in directory whose file (links followed) has the kind wanted.
std::vector<std::string> ListEntries(const std::string& directory, bool folders,
                                     const FileFilter* filter, int* error) {
  std::vector<std::string> names;
  if (error) *error = 0;
  // An empty directory means the current one, and the slash lets names be appended directly for
  // stat.
  const std::string dir = directory.empty() ? "./" : WithSlash(directory);
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) {
    if (error) *error = ErrorCodeForPath(errno, dir);
    return names;
  }
  while (const dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (name.empty() || name.front() == '.') continue;
    // The name is tested first, which spares a stat for files the filter rejects.
    if (filter && !MatchesFileFilter(name, *filter)) continue;
    struct stat st;
    // stat follows links, so a link whose target is gone fails here and is left out.
    if (::stat((dir + name).c_str(), &st) != 0) continue;
    if (folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) names.push_back(std::move(name));
  }
  ::closedir(listing);
  // Names equal but for case are ordered by their bytes, "A.htm" before "a.htm", so the result
  // doesn't depend on the order readdir gives.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return LessIgnoringCase(a, b) || (!LessIgnoringCase(b, a) && a < b);
  });
  return names;
}

}  // namespace

bool MatchesFileFilter(const std::string& name, FileFilter filter) {
  return filter == FileFilter::AllFiles || EndsWithIgnoringCase(name, ".htm") ||
         EndsWithIgnoringCase(name, ".html");
}

std::vector<std::string> ListFiles(const std::string& directory, FileFilter filter, int* error) {
  return ListEntries(directory, false, &filter, error);
}

std::vector<std::string> ListFolders(const std::string& directory, int* error) {
  return ListEntries(directory, true, nullptr, error);
}

}  // namespace velquin::webtrail
