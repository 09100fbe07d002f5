#pragma once
// Which directory a local Location names, resolved as the local lookup
// resolves it (escapes decoded, dot steps folded by their text): the same
// directory reached through different spellings ("." and ".." steps, a
// missing folder and "..", symbolic links) has one identity. A directory
// outside the served area is never looked up.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "webtrail/engine/local/served_area.h"
#include "webtrail/engine/tree/pooled_text.h"

namespace velquin::webtrail {

enum class DirectoryState {
  Found,    // a directory is there
  Missing,  // none is there now; one may be made later
  Never,    // the location is too long for the system: it never names one
};

class DirectoryIdentities {
 public:
  // How the directory of location stands; for Found, id is a small number
  // that stands for it. Found and Never are kept per location text (by its
  // Identity); a missing directory is looked up again on the next call.
  DirectoryState Find(const PooledText& location, uint32_t& id);
  // Moves on whenever a location text is found to name a directory for the
  // first time: until it moves, a location that was missing stays missing
  // unless the file system changed under the traversal.
  uint64_t Generation() const { return found_; }
  void Clear();
  // A location outside area is Never, and not looked up; kept by Clear.
  void SetServedArea(std::shared_ptr<const ServedArea> area) { area_ = std::move(area); }

 private:
  // By the location's Identity, a small number: the directory's id + 1, or
  // 0 while none is known.
  std::vector<uint32_t> byLocation_;
  uint64_t found_ = 0;                   // locations found to name a directory
  std::unordered_set<uintptr_t> never_;  // by the location's Identity
  std::map<std::pair<dev_t, ino_t>, uint32_t> byFile_;
  std::shared_ptr<const ServedArea> area_;
};

}  // namespace velquin::webtrail
