#pragma once
// Numbers keys 0, 1, 2, ... in the order they are first added, and finds a
// key's number again in one or two cache lines: open addressing with linear
// probing in a power-of-two table of (key, number) slots. Keys are small
// values (integers, pairs of them); the numbers index the caller's own
// vector or deque of what it keeps per key.

#include <algorithm>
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

// An index like FlatIndex for keys that lead with a small number handed out
// in order, such as a pooled text's Identity (Lead{}(key) gives it): the
// first key added with each lead number is kept in a table indexed by that
// number, and only the keys that share a lead number with an earlier one go
// into a FlatIndex. Keys met in about the order their lead numbers were
// handed out (the many links of a site to the pages it found in that order)
// are then found in a table entry near the one before, instead of in a slot
// that a hash scatters over a table too large for the cache.
template <typename Key, typename Hash, typename Lead>
class LeadNumberIndex {
 public:
  static constexpr uint32_t kNone = FlatIndex<Key, Hash>::kNone;

  uint32_t Find(const Key& key) const {
    const size_t lead = Lead{}(key);
    if (lead >= byLead_.size()) return kNone;
    const Entry& entry = byLead_[lead];
    if (entry.number == kNone) return kNone;  // no key leads with it
    if (entry.key == key) return entry.number;
    const uint32_t other = others_.Find(key);
    return other == kNone ? kNone : otherNumbers_[other];
  }

  std::pair<uint32_t, bool> Add(const Key& key) {
    const size_t lead = Lead{}(key);
    if (lead >= byLead_.size()) byLead_.resize(std::max(lead + 1, byLead_.size() * 2));
    Entry& entry = byLead_[lead];
    if (entry.number == kNone) {
      entry = Entry{key, static_cast<uint32_t>(count_++)};
      return {entry.number, true};
    }
    if (entry.key == key) return {entry.number, false};
    const auto [other, added] = others_.Add(key);
    if (added) otherNumbers_.push_back(static_cast<uint32_t>(count_++));
    return {otherNumbers_[other], added};
  }

  size_t Size() const { return count_; }

  void Clear() {
    byLead_.clear();
    others_.Clear();
    otherNumbers_.clear();
    count_ = 0;
  }

 private:
  struct Entry {
    Key key{};
    uint32_t number = kNone;
  };
  std::vector<Entry> byLead_;
  FlatIndex<Key, Hash> others_;
  std::vector<uint32_t> otherNumbers_;  // by the number others_ gives
  size_t count_ = 0;
};

}  // namespace velquin
