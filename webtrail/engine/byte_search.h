#pragma once
// Byte searches of the document readers, between and within tags, where the
// distance is most often a few bytes and at times many kilobytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velquin::webtrail {

// The first c in [from, end), or nullptr: 16 bytes at a compare at first,
// then the library's search.
inline const char* FindByte(const char* from, const char* end, char c) {
#if defined(__SSE2__)
  // A long way to go is left to memchr, which is faster once started.
  constexpr ptrdiff_t kNearBytes = 64;
  const char* const near = end - from > kNearBytes ? from + kNearBytes : end;
  const __m128i wanted = _mm_set1_epi8(c);
  for (; near - from >= 16; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted));
    if (hits != 0) return from + __builtin_ctz(static_cast<unsigned>(hits));
  }
  if (near == end) {
    for (; from < end; ++from) {
      if (*from == c) return from;
    }
    return nullptr;
  }
#endif
  return from < end ? static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)))
                    : nullptr;
}

// Whether text holds a line break ("\r", "\n") or a tab. Eight bytes at a
// time look for a byte below 14, which all three are; only then is a byte
// looked at.
inline bool HasLineBreakOrTab(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  auto hasByteBelow14 = [](const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return ((word - 14 * kOnes) & ~word & (0x80 * kOnes)) != 0;
  };
  size_t at = 0;
  bool suspect = false;
  if (text.size() >= 8) {
    for (; at + 8 <= text.size() && !suspect; at += 8) suspect = hasByteBelow14(text.data() + at);
    // The last word may overlap the one before it.
    if (!suspect && at < text.size()) suspect = hasByteBelow14(text.data() + text.size() - 8);
    if (!suspect) return false;
    at = 0;
  }
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\r' || c == '\n' || c == '\t') return true;
  }
  return false;
}

}  // namespace velquin::webtrail
