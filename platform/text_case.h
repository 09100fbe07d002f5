#pragma once
// Letter case and character classes of ASCII only: other bytes, UTF-8
// included, are neither letters nor digits and compare as they are, whatever
// the locale (a Qt program sets the user's).

#include <algorithm>
#include <string>
#include <string_view>

namespace velquin {

inline char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
  return lower;
}

inline bool SameLetterIgnoringCase(char a, char b) { return LowerAscii(a) == LowerAscii(b); }

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameLetterIgnoringCase);
}

inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

inline bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

// Position of needle in haystack, or npos; an empty needle is found at 0.
inline size_t FindIgnoringCase(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return 0;
  auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                        SameLetterIgnoringCase);
  return at == haystack.end() ? std::string_view::npos : static_cast<size_t>(at - haystack.begin());
}

// True when needle occurs anywhere in haystack; an empty needle always does.
inline bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle) {
  return FindIgnoringCase(haystack, needle) != std::string_view::npos;
}

// Order of texts as their lower-case forms sort, byte by byte.
inline bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
  });
}

}  // namespace velquin
