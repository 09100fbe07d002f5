/*
 * Keeps the list sorted by inserting each entry in place.
 */
#include "formsmith/writers/sorted_text_list.h"

#include <algorithm>

#include "platform/text_case.h"

namespace velquin::formsmith {

void SortedTextList::Add(std::string entry) {
  // upper_bound gives the place after equal entries; lower_bound would reverse them.
  auto at = std::upper_bound(
      entries_.begin(), entries_.end(), entry,
      [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
  entries_.insert(at, std::move(entry));
}

}  // namespace velquin::formsmith
