#include "webtrail/engine/html/tag_marks.h"

#include "webtrail/engine/html/byte_search.h"

namespace velquin::webtrail {

size_t TagMarks::FindFurther(const char* data, size_t from, size_t end, char c) {
  if (from >= end) return end;
  if (from - base_ >= kStretch) {
    Mark(data, from, end);
    const uint64_t marks = c == '<' ? opens_ : closes_;
    if (marks != 0) return from + static_cast<size_t>(__builtin_ctzll(marks));
  }
  const size_t next = base_ + kStretch;
  if (next >= end) return end;
  const char* found = FindByte(data + next, data + end, c);
  if (!found) return end;
  const size_t at = static_cast<size_t>(found - data);
  Mark(data, at, end);
  return at;
}

void TagMarks::Mark(const char* data, size_t from, size_t end) {
  base_ = from;
  opens_ = closes_ = 0;
  const size_t size = end - from < kStretch ? end - from : kStretch;
  const char* const bytes = data + from;
  size_t at = 0;
#if defined(__SSE2__)
  using byte_search_detail::Hits;
  using byte_search_detail::Load16;
  for (; at + 16 <= size; at += 16) {
    const __m128i chunk = Load16(bytes + at);
    opens_ |= static_cast<uint64_t>(Hits(chunk, '<')) << at;
    closes_ |= static_cast<uint64_t>(Hits(chunk, '>')) << at;
  }
#endif
  for (; at < size; ++at) {
    opens_ |= static_cast<uint64_t>(bytes[at] == '<') << at;
    closes_ |= static_cast<uint64_t>(bytes[at] == '>') << at;
  }
}

}  // namespace velquin::webtrail
