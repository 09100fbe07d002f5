#pragma once
// Numbers distinct texts (link targets) in the order they are first met, in
// an open-addressing table of numbers, so that a million rows of a snapshot
// are matched without a node allocated for each text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velquin::webtrail {

class TargetNumbers {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // The hash that Number and Find take; it may be computed on another thread.
  static size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

  // The number of text, a new one (the count so far) when it is first met.
  uint32_t Number(std::string&& text, size_t hash);
  // The number of text, or kNone.
  uint32_t Find(std::string_view text, size_t hash) const;

  size_t Count() const { return texts_.size(); }
  const std::string& Text(uint32_t number) const { return texts_[number]; }
  size_t Hash(uint32_t number) const { return hashes_[number]; }

 private:
  void Grow();

  std::vector<std::string> texts_;
  std::vector<size_t> hashes_;
  std::vector<uint32_t> slots_;  // numbers, kNone where free; a power of two long
};

}  // namespace velquin::webtrail
