/*
 * Numbers directories by device and inode, so that different spellings of one directory get the
 * same number. Found and Never answers are mostly remembered under the text's Identity, while a
 * missing directory is asked for again on each call. Numbers hold until Clear.
 */
#include "webtrail/engine/tree/directory_identities.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "platform/text_edges.h"
#include "webtrail/engine/local/local_lookup.h"

namespace velquin::webtrail {

DirectoryState DirectoryIdentities::Find(const PooledText& location, uint32_t& id) {
  const uintptr_t key = location.Identity();
  if (key < byLocation_.size() && byLocation_[key] != 0) {
    id = byLocation_[key] - 1;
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
  // The size is taken before the insertion: the third new directory gets 2, and a known one keeps
  // its number.
  auto [entry, added] = byFile_.emplace(file, static_cast<uint32_t>(byFile_.size()));
  if (key >= byLocation_.size()) byLocation_.resize(key + 1, 0);
  byLocation_[key] = entry->second + 1;
  // Counts location texts, not directories: a new spelling of a known directory moves Generation
  // on too.
  ++found_;
  id = entry->second;
  return DirectoryState::Found;
}

void DirectoryIdentities::Clear() {
  byLocation_.clear();
  found_ = 0;
  never_.clear();
  byFile_.clear();
}

}  // namespace velquin::webtrail
