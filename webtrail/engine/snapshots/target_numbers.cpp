/*
 * Gives each distinct text its index in texts_ as number and finds it again by linear probing in
 * slots_; hashes_ keeps the hashes in step, so Grow need not hash again.
 */
#include "webtrail/engine/snapshots/target_numbers.h"

namespace velquin::webtrail {

uint32_t TargetNumbers::Find(std::string_view text, size_t hash) const {
  if (slots_.empty()) return kNone;
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const uint32_t number = slots_[at];
    // No text is ever removed, so a free slot proves that the text is absent.
    if (number == kNone) return kNone;
    if (hashes_[number] == hash && texts_[number] == text) return number;
  }
}

uint32_t TargetNumbers::Number(std::string&& text, size_t hash) {
  // At most half the slots are taken, so that probes stay short.
  if ((texts_.size() + 1) * 2 > slots_.size()) Grow();
  // Taken after Grow, which changes the table's length: at 1024 slots the 513th text makes it
  // 2048.
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const uint32_t number = slots_[at];
    if (number == kNone) {
      slots_[at] = static_cast<uint32_t>(texts_.size());
      texts_.push_back(std::move(text));
      hashes_.push_back(hash);
      return slots_[at];
    }
    if (hashes_[number] == hash && texts_[number] == text) return number;
  }
}

void TargetNumbers::Grow() {
  std::vector<uint32_t> slots(slots_.empty() ? 1024 : slots_.size() * 2, kNone);
  const size_t mask = slots.size() - 1;
  for (uint32_t number = 0; number < texts_.size(); ++number) {
    size_t at = hashes_[number] & mask;
    while (slots[at] != kNone) at = (at + 1) & mask;
    slots[at] = number;
  }
  slots_ = std::move(slots);
}

}  // namespace velquin::webtrail
