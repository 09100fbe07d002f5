/*
 * Numbers directories by device and inode, and caches the number per path so that a known path
 * skips stat.
 */
#include "webtrail/engine/directory_identities.h"

#include <sys/stat.h>

namespace velquin::webtrail {

std::optional<uint32_t> DirectoryIdentities::Find(const std::string& path) {
  if (auto known = byPath_.find(path); known != byPath_.end()) return known->second;
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return std::nullopt;
  }
  const auto file = std::make_pair(info.st_dev, info.st_ino);
  // A known directory keeps its number; a new one gets the map's size before insertion: 0, 1, 2.
  auto [entry, added] = byFile_.emplace(file, static_cast<uint32_t>(byFile_.size()));
  byPath_.emplace(path, entry->second);
  return entry->second;
}

void DirectoryIdentities::Clear() {
  byPath_.clear();
  byFile_.clear();
}

}  // namespace velquin::webtrail
