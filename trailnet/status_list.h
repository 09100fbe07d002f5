#pragma once
// The HTTP statuses that count as good: a list of codes and ranges such as
// "200-299,403".

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velquin::trailnet {

class StatusList {
 public:
  // 200-299.
  StatusList();
  // Codes and ranges (100 to 999) apart by commas, blanks allowed; nothing
  // for a text that is not such a list.
  static std::optional<StatusList> Parse(const std::string& text);
  bool Contains(int status) const;

 private:
  std::vector<std::pair<int, int>> ranges_;
};

}  // namespace velquin::trailnet
