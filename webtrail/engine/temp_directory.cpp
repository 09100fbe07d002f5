/*
 * Makes a uniquely named temporary folder on the first call and hands back the remembered path
 * afterwards; separately, it cuts a name down to its last path component.
 */
#include "webtrail/engine/temp_directory.h"

#include <stdlib.h>

#include <vector>

#include "platform/directories.h"

namespace velquin::webtrail {

std::string GetTempDirectory() {
  static std::string tempDirectory;
  if (!tempDirectory.empty()) return tempDirectory;
  std::string pattern = SystemTempDirectory() + "webtrail-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp writes the final name over the X's, hence the writable, terminated copy. After a
  // failure nothing is remembered, so the next call tries again.
  if (::mkdtemp(name.data()) == nullptr) return {};
  tempDirectory = std::string(name.data()) + "/";
  return tempDirectory;
}

std::string SafeLocalName(const std::string& name) {
  std::string last = name.substr(name.find_last_of("/\\") == std::string::npos
                                     ? 0
                                     : name.find_last_of("/\\") + 1);
  std::string safe;
  for (size_t i = 0; i < last.size(); ++i) {
    if (last.compare(i, 2, "..") == 0) {
      ++i;
      continue;
    }
    if (last[i] == '\0') continue;
    safe += last[i];
  }
  return safe.empty() || safe == "." ? "default.htm" : safe;
}

}  // namespace velquin::webtrail
