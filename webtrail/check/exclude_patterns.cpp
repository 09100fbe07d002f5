#include "webtrail/check/exclude_patterns.h"

#include <re2/re2.h>

namespace velquin::webtrail {
namespace {

// Targets are bytes, not always UTF-8: each byte is one character, as it
// was to the matcher before, so "." also takes a byte of a Latin-1 name and
// a UTF-8 literal in a pattern matches its own bytes. Quiet: a pattern that
// does not compile is told by the caller, once.
RE2::Options PatternOptions() {
  RE2::Options options(RE2::Latin1);
  options.set_log_errors(false);
  return options;
}

}  // namespace

std::string PatternError(const std::string& text) {
  RE2 pattern(text, PatternOptions());
  return pattern.ok() ? std::string() : pattern.error();
}

ExcludePatterns::ExcludePatterns(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    patterns_.push_back(std::make_unique<RE2>(text, PatternOptions()));
  }
}

ExcludePatterns::~ExcludePatterns() = default;
ExcludePatterns::ExcludePatterns(ExcludePatterns&&) noexcept = default;
ExcludePatterns& ExcludePatterns::operator=(ExcludePatterns&&) noexcept = default;

bool ExcludePatterns::Matches(std::string_view target) const {
  for (const auto& pattern : patterns_) {
    if (RE2::PartialMatch(re2::StringPiece(target.data(), target.size()), *pattern)) return true;
  }
  return false;
}

}  // namespace velquin::webtrail
