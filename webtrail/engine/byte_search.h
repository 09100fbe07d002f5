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

namespace byte_search_detail {

template <typename... Bytes>
bool IsAnyOf(char byte, Bytes... bytes) {
  return ((byte == bytes) || ...);
}

// The first of bytes in [from, end) while 16 bytes are left, 16 at a
// compare, or nullptr with from where the search stopped.
template <typename... Bytes>
const char* FindInChunks(const char*& from, const char* end, Bytes... bytes) {
#if defined(__SSE2__)
  for (; end - from >= 16; from += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(bytes)))), ...);
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return from + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  return nullptr;
}

template <typename... Bytes>
const char* FindInBytes(const char* from, const char* end, Bytes... bytes) {
  for (; from < end; ++from) {
    if (IsAnyOf(*from, bytes...)) return from;
  }
  return nullptr;
}

}  // namespace byte_search_detail

// The first of bytes in [from, end), or nullptr; for short distances, such
// as within a tag.
template <typename... Bytes>
const char* FindFirstOf(const char* from, const char* end, Bytes... bytes) {
  if (const char* found = byte_search_detail::FindInChunks(from, end, bytes...)) return found;
  return byte_search_detail::FindInBytes(from, end, bytes...);
}

// The first c in [from, end), or nullptr: 16 bytes at a compare at first,
// then the library's search, which is faster once started.
inline const char* FindByte(const char* from, const char* end, char c) {
  constexpr ptrdiff_t kNearBytes = 64;
  if (end - from <= kNearBytes) return FindFirstOf(from, end, c);
  if (const char* found = byte_search_detail::FindInChunks(from, from + kNearBytes, c)) {
    return found;
  }
  return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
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
