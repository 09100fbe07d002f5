#pragma once
// A list that keeps its entries ordered by text without regard to case, as a
// sorted list box does; entries that compare equal keep the order they were
// added in.

#include <string>
#include <vector>

namespace velquin::formsmith {

class SortedTextList {
 public:
  void Add(std::string entry);
  void Clear() { entries_.clear(); }
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

}  // namespace velquin::formsmith
