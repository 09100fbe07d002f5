#pragma once
// The --exclude patterns: RE2 syntax, each searched for anywhere in a target,
// byte by byte.
// RE2 matches in time linear in the text and without recursion, so a long
// link or a pattern such as "^(a+)+$" cannot hang or overflow the check.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace velquin::webtrail {

// Empty when text compiles as a pattern, else RE2's reason.
std::string PatternError(const std::string& text);

class ExcludePatterns {
 public:
  // Every text must compile (PatternError is empty for each).
  explicit ExcludePatterns(const std::vector<std::string>& texts);
  ~ExcludePatterns();
  ExcludePatterns(ExcludePatterns&&) noexcept;
  ExcludePatterns& operator=(ExcludePatterns&&) noexcept;

  // True when some pattern occurs in target.
  bool Matches(std::string_view target) const;

 private:
  std::vector<std::unique_ptr<re2::RE2>> patterns_;
};

}  // namespace velquin::webtrail
