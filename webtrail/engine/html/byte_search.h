#pragma once
// Byte searches of the document readers, between and within tags, where the
// distance is most often a few bytes and at times many kilobytes.

#include <cstddef>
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

#if defined(__SSE2__)
inline __m128i Load16(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Bit k set where byte k of chunk is one of bytes.
template <typename... Bytes>
unsigned Hits(__m128i chunk, Bytes... bytes) {
  __m128i hits = _mm_setzero_si128();
  ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(bytes)))), ...);
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// Bit k set where byte k of [begin, begin + size), size at most 16, is one
// of bytes: a text of 4 to 16 bytes in one compare of its first and last
// bytes, without a read past its end.
template <typename... Bytes>
unsigned ShortTextHits(const char* begin, size_t size, Bytes... bytes) {
#if defined(__SSE2__)
  if (size == 16) return Hits(Load16(begin), bytes...);
  if (size >= 8) {
    const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(begin));
    const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(begin + size - 8));
    const unsigned hits = Hits(_mm_unpacklo_epi64(first, last), bytes...);
    return (hits & 0xFFu) | (hits >> 8) << (size - 8);
  }
  if (size >= 4) {
    int first = 0;
    int last = 0;
    std::memcpy(&first, begin, 4);
    std::memcpy(&last, begin + size - 4, 4);
    // Eight bytes; the zeros above them do not count.
    const __m128i both = _mm_unpacklo_epi32(_mm_cvtsi32_si128(first), _mm_cvtsi32_si128(last));
    const unsigned hits = Hits(both, bytes...);
    return (hits & 0xFu) | ((hits >> 4) & 0xFu) << (size - 4);
  }
#endif
  unsigned hits = 0;
  for (size_t k = 0; k < size; ++k) hits |= static_cast<unsigned>(IsAnyOf(begin[k], bytes...)) << k;
  return hits;
}

// The first of bytes in [from, end) while 16 bytes are left, 16 at a
// compare, or nullptr with from where the search stopped.
template <typename... Bytes>
const char* FindInChunks(const char*& from, const char* end, Bytes... bytes) {
#if defined(__SSE2__)
  for (; end - from >= 16; from += 16) {
    const unsigned hits = Hits(Load16(from), bytes...);
    if (hits != 0) return from + __builtin_ctz(hits);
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

// Whether text holds one of bytes, for short texts such as a link value:
// 16 bytes at a compare, the last 16 overlapping those before.
template <typename... Bytes>
bool HasAnyOf(std::string_view text, Bytes... bytes) {
  using namespace byte_search_detail;
  const char* const begin = text.data();
  const size_t size = text.size();
#if defined(__SSE2__)
  if (size >= 16) {
    const char* const last = begin + size - 16;
    for (const char* at = begin; at < last; at += 16) {
      if (Hits(Load16(at), bytes...) != 0) return true;
    }
    return Hits(Load16(last), bytes...) != 0;
  }
#endif
  return ShortTextHits(begin, size, bytes...) != 0;
}

// Whether text holds a line break ("\r", "\n") or a tab.
inline bool HasLineBreakOrTab(std::string_view text) { return HasAnyOf(text, '\r', '\n', '\t'); }

}  // namespace velquin::webtrail
