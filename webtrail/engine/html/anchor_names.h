#pragma once
// The names of one document's anchors, each kept once: one text holds them
// all, and an open table of their numbers finds them again by a hash of
// their bytes, so that a page with thousands of ids costs a few
// allocations, not one or two for each.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velquin::webtrail {

class AnchorNames {
 public:
  // Adds name unless it is empty or there already.
  void Add(std::string_view name);
  bool Contains(std::string_view name) const;
  size_t Size() const { return ends_.size(); }
  bool Empty() const { return ends_.empty(); }
  // The k-th name added.
  std::string_view Name(size_t k) const {
    const uint32_t start = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(text_).substr(start, ends_[k] - start);
  }
  // Every name, as a set.
  std::unordered_set<std::string> ToSet() const;

 private:
  // The slot that holds name, or the empty slot where it would go.
  size_t SlotOf(std::string_view name) const;
  void Grow();

  std::string text_;
  std::vector<uint32_t> ends_;   // of each name in text_
  std::vector<uint32_t> slots_;  // a name's number + 1, or 0; a power of two in size
};

}  // namespace velquin::webtrail
