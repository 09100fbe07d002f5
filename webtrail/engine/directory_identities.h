#pragma once
// Which directory a local Location names, as the file system sees it: the
// same directory reached through different spellings ("." and ".." steps,
// symbolic links) has one identity.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace velquin::webtrail {

class DirectoryIdentities {
 public:
  // A small number that stands for the directory at path, or nullopt when no
  // directory is there. Found directories are kept per path text; a missing
  // one is looked up again on the next call.
  std::optional<uint32_t> Find(const std::string& path);
  void Clear();

 private:
  std::unordered_map<std::string, uint32_t> byPath_;
  std::map<std::pair<dev_t, ino_t>, uint32_t> byFile_;
};

}  // namespace velquin::webtrail
