#pragma once
// What kind of file a path names itself (a link is not followed): S_IFREG,
// S_IFCHR, S_IFIFO, S_IFLNK, ...; 0 when nothing is there.

#include <sys/stat.h>

#include <string>

namespace velquin::testing {

inline mode_t FileKind(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

}  // namespace velquin::testing
