#pragma once
// Numbers keys 0, 1, 2, ... in the order they are first added, and finds a
// key's number again in one or two cache lines: open addressing with linear
// probing in a power-of-two table of (key, number) slots. Keys are small
// values (integers, pairs of them); the numbers index the caller's own
// vector or deque of what it keeps per key.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velquin {

template <typename Key, typename Hash>
class FlatIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // The number of key, or kNone when it was never added.
  uint32_t Find(const Key& key) const {
    if (slots_.empty()) return kNone;
    for (size_t at = Hash{}(key)&mask_;; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.number == kNone) return kNone;
      if (slot.key == key) return slot.number;
    }
  }

  // The number of key, and whether it was added now (with the next number).
  std::pair<uint32_t, bool> Add(const Key& key) {
    // At most half full, so that probes stay short.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    for (size_t at = Hash{}(key)&mask_;; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.number == kNone) {
        slot.key = key;
        slot.number = static_cast<uint32_t>(count_++);
        return {slot.number, true};
      }
      if (slot.key == key) return {slot.number, false};
    }
  }

  size_t Size() const { return count_; }

  void Clear() {
    slots_.clear();
    mask_ = 0;
    count_ = 0;
  }

 private:
  struct Slot {
    Key key{};
    uint32_t number = kNone;
  };

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 16 : old.size() * 2);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == kNone) continue;
      size_t at = Hash{}(slot.key) & mask_;
      while (slots_[at].number != kNone) at = (at + 1) & mask_;
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

}  // namespace velquin
