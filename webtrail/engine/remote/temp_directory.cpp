/*
 * Makes one private folder on demand and reduces remote names to plain file names for use inside
 * it. The folder's path lives in one function-local static, which GetTempDirectory fills and
 * RemoveTempDirectory clears without a lock, so the two must not run at once in different threads.
 */
#include "webtrail/engine/remote/temp_directory.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/directories.h"

namespace velquin::webtrail {

namespace {

std::string& TempDirectoryOfThisRun() {
  static std::string tempDirectory;
  return tempDirectory;
}

// Still our own private folder: a directory, ours, open to nobody else.
bool IsStillPrivate(const std::string& dir) {
  struct stat st;
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

}  // namespace

void RemoveTempDirectory() {
  std::string& tempDirectory = TempDirectoryOfThisRun();
  if (tempDirectory.empty()) return;
  std::error_code ignored;
  // With an error_code, a file that cannot be removed does not throw; the path is forgotten either
  // way.
  std::filesystem::remove_all(tempDirectory, ignored);
  tempDirectory.clear();
}

std::string GetTempDirectory() {
  std::string& tempDirectory = TempDirectoryOfThisRun();
  if (!tempDirectory.empty() && IsStillPrivate(tempDirectory)) return tempDirectory;
  std::string pattern = SystemTempDirectory() + "webtrail-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable copy that ends with a NUL.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) return {};
  tempDirectory = std::string(name.data()) + "/";
  return tempDirectory;
}

std::string SafeLocalName(const std::string& name) {
  const size_t separator = name.find_last_of("/\\");
  // NUL bytes go first: dropped later, one could part the dots of a "..".
  std::string last;
  for (char c : std::string_view(name).substr(separator == std::string::npos ? 0 : separator + 1))
    if (c != '\0') last += c;
  std::string safe;
  for (size_t i = 0; i < last.size(); ++i) {
    // Dots go in pairs: "x..y" becomes "xy", and "..." leaves a single "." that the last line
    // turns into the default name. A dot is kept only when no dot follows it, so no new ".." can
    // form.
    if (last.compare(i, 2, "..") == 0) {
      ++i;
      continue;
    }
    safe += last[i];
  }
  return safe.empty() || safe == "." ? "default.htm" : safe;
}

}  // namespace velquin::webtrail
