#include "webtrail/engine/html/anchor_names.h"

#include <cstring>

namespace velquin::webtrail {
namespace {

// A hash of a short text, eight bytes at a multiply: an anchor's name is
// mostly a word or two, for which a general string hash does more work.
uint64_t HashOfName(std::string_view name) {
  uint64_t hash = 0x9E3779B97F4A7C15ULL ^ name.size();
  size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, name.data() + at, 8);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 32;
  }
  // The last bytes: the last eight, over those before, when there are
  // eight; else one at a time (a copy of a varying length is a call).
  uint64_t word = 0;
  if (name.size() >= 8) {
    std::memcpy(&word, name.data() + name.size() - 8, 8);
  } else {
    for (size_t k = at; k < name.size(); ++k)
      word = word << 8 | static_cast<unsigned char>(name[k]);
  }
  hash = (hash ^ word) * 0xC4CEB9FE1A85EC53ULL;
  return hash ^ (hash >> 29);
}

}  // namespace

size_t AnchorNames::SlotOf(std::string_view name) const {
  const size_t mask = slots_.size() - 1;
  for (size_t at = HashOfName(name) & mask;; at = (at + 1) & mask) {
    const uint32_t number = slots_[at];
    if (number == 0 || Name(number - 1) == name) return at;
  }
}

void AnchorNames::Grow() {
  std::vector<uint32_t> bigger(slots_.empty() ? 16 : slots_.size() * 2, 0);
  slots_.swap(bigger);
  for (size_t k = 0; k < ends_.size(); ++k) slots_[SlotOf(Name(k))] = static_cast<uint32_t>(k + 1);
}

void AnchorNames::Add(std::string_view name) {
  if (name.empty()) return;
  // At most half full, so that probes stay short.
  if (2 * (ends_.size() + 1) > slots_.size()) Grow();
  const size_t slot = SlotOf(name);
  if (slots_[slot] != 0) return;
  text_.append(name);
  ends_.push_back(static_cast<uint32_t>(text_.size()));
  slots_[slot] = static_cast<uint32_t>(ends_.size());
}

bool AnchorNames::Contains(std::string_view name) const {
  return !slots_.empty() && slots_[SlotOf(name)] != 0;
}

std::unordered_set<std::string> AnchorNames::ToSet() const {
  std::unordered_set<std::string> names;
  for (size_t k = 0; k < Size(); ++k) names.emplace(Name(k));
  return names;
}

}  // namespace velquin::webtrail
