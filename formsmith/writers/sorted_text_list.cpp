#include "formsmith/writers/sorted_text_list.h"

#include <algorithm>
#include <cctype>

namespace velquin::formsmith {
namespace {

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
      });
}

}  // namespace

void SortedTextList::add(std::string entry) {
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, LessNoCase);
  entries_.insert(at, std::move(entry));
}

}  // namespace velquin::formsmith
