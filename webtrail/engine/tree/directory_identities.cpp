#include "webtrail/engine/tree/directory_identities.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "platform/text_edges.h"
#include "webtrail/engine/local/local_lookup.h"

namespace velquin::webtrail {

DirectoryState DirectoryIdentities::Find(const PooledText& location, uint32_t& id) {
  if (location.Identity() == lastLocation_ && lastLocation_ != 0) {
    id = lastId_;
    return DirectoryState::Found;
  }
  if (auto known = byLocation_.find(location.Identity()); known != byLocation_.end()) {
    lastLocation_ = location.Identity();
    lastId_ = id = known->second;
    return DirectoryState::Found;
  }
  if (never_.count(location.Identity())) return DirectoryState::Never;
  if (location.empty()) return DirectoryState::Missing;
  const std::optional<std::string> served = ServedDirectory(WithSlash(location));
  // Not kept: the area may grow by the logical data directory.
  if (served && area_ && !area_->Holds(*served)) return DirectoryState::Never;
  struct stat info {};
  if (!served || ::stat(served->c_str(), &info) != 0) {
    if (!served || errno == ENAMETOOLONG) {
      never_.insert(location.Identity());
      return DirectoryState::Never;
    }
    return DirectoryState::Missing;
  }
  if (!S_ISDIR(info.st_mode)) return DirectoryState::Missing;
  const auto file = std::make_pair(info.st_dev, info.st_ino);
  auto [entry, added] = byFile_.emplace(file, static_cast<uint32_t>(byFile_.size()));
  byLocation_.emplace(location.Identity(), entry->second);
  id = entry->second;
  return DirectoryState::Found;
}

void DirectoryIdentities::Clear() {
  byLocation_.clear();
  lastLocation_ = 0;
  never_.clear();
  byFile_.clear();
}

}  // namespace velquin::webtrail
