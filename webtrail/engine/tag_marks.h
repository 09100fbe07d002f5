#pragma once
// Where the "<" and ">" of a buffer stand, 64 bytes at a time: one look at
// a stretch of the buffer marks both, and the searches for the tags within
// it read the marks. A stretch without the byte searched for hands the rest
// of the search to FindByte, so that long text between tags stays quick.

#include <cstddef>
#include <cstdint>

#include "webtrail/engine/byte_search.h"

namespace velquin::webtrail {

class TagMarks {
 public:
  static constexpr size_t kStretch = 64;

  // Forgets the marks: to be called when the buffer's bytes change.
  void Reset() { base_ = kNoStretch; }

  // The offset of the first c ("<" or ">") in data[from, end), or end.
  size_t Find(const char* data, size_t from, size_t end, char c) {
    if (from >= end) return end;
    if (from < base_ || from - base_ >= kStretch) Mark(data, from, end);
    const uint64_t marks = (c == '<' ? opens_ : closes_) >> (from - base_);
    if (marks != 0) return from + static_cast<size_t>(__builtin_ctzll(marks));
    const size_t next = base_ + kStretch;
    if (next >= end) return end;
    const char* found = FindByte(data + next, data + end, c);
    if (!found) return end;
    const size_t at = static_cast<size_t>(found - data);
    Mark(data, at, end);
    return at;
  }

 private:
  static constexpr size_t kNoStretch = SIZE_MAX / 2;

  // Marks data[from, from + kStretch), or up to end when that comes first.
  void Mark(const char* data, size_t from, size_t end) {
    base_ = from;
    opens_ = closes_ = 0;
    const size_t size = end - from < kStretch ? end - from : kStretch;
    const char* const bytes = data + from;
    size_t at = 0;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('<');
    const __m128i close = _mm_set1_epi8('>');
    for (; at + 16 <= size; at += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      opens_ |= static_cast<uint64_t>(static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, open))))
                << at;
      closes_ |= static_cast<uint64_t>(static_cast<unsigned>(
                     _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, close))))
                 << at;
    }
#endif
    for (; at < size; ++at) {
      opens_ |= static_cast<uint64_t>(bytes[at] == '<') << at;
      closes_ |= static_cast<uint64_t>(bytes[at] == '>') << at;
    }
  }

  size_t base_ = kNoStretch;  // offset of the marked stretch
  uint64_t opens_ = 0;        // bit k: data[base_ + k] is "<"
  uint64_t closes_ = 0;       // bit k: data[base_ + k] is ">"
};

}  // namespace velquin::webtrail
