#pragma once
// A directory joined with a location relative to it, as traversal places a
// child: the last joins are kept by the pooled addresses of both texts, so
// that the many links of a site that share a directory and a relative
// location ("../library/") cost no new text and no hash of it. A joined
// location keeps its "." and ".." steps folded, so that its length is that
// of the directory it names however many steps led there.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "webtrail/engine/tree/pooled_text.h"

namespace velquin::webtrail {

// Whether text may hold a "." or ".." step: it begins with "." or holds "/.".
bool MayHoldDotStep(std::string_view text);
// path, whose last part `added` was joined to a location, with its dot steps
// folded when `added` may hold one.
std::string WithDotStepsFolded(std::string path, std::string_view added);

class LocationJoins {
 public:
  // directory with a "/" at its end, then rest, dot steps folded; directory
  // itself when rest is empty and directory ends with "/". pooledRest, when
  // given, is rest pooled.
  PooledText Join(const PooledText& directory, std::string_view rest,
                  const PooledText* pooledRest = nullptr);
  void Clear();

 private:
  struct Entry {
    uintptr_t directory = 0;
    uintptr_t rest = 0;
    PooledText joined;
  };
  static constexpr size_t kEntries = 1024;
  std::array<Entry, kEntries> entries_{};
};

}  // namespace velquin::webtrail
