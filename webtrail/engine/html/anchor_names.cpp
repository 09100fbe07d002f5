#include "webtrail/engine/html/anchor_names.h"

#include <functional>

namespace velquin::webtrail {

size_t AnchorNames::SlotOf(std::string_view name) const {
  const size_t mask = slots_.size() - 1;
  for (size_t at = std::hash<std::string_view>{}(name)&mask;; at = (at + 1) & mask) {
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
