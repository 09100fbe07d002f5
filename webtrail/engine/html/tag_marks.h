#pragma once
// Where the "<" and ">" of a buffer stand, 64 bytes at a time: one look at
// a stretch of the buffer marks both, and the searches for the tags within
// it read the marks. A stretch without the byte searched for hands the rest
// of the search to a byte search, so that long text between tags stays quick.

#include <cstddef>
#include <cstdint>

namespace velquin::webtrail {

class TagMarks {
 public:
  static constexpr size_t kStretch = 64;

  // Forgets the marks: to be called when the buffer's bytes change.
  void Reset() { base_ = kNoStretch; }

  // The offset of the first c ("<" or ">") in data[from, end), or end.
  size_t Find(const char* data, size_t from, size_t end, char c) {
    // Before the stretch, the difference wraps round to a large one.
    const size_t offset = from - base_;
    if (offset < kStretch) {
      const uint64_t marks = (c == '<' ? opens_ : closes_) >> offset;
      if (marks != 0) return from + static_cast<size_t>(__builtin_ctzll(marks));
    }
    return FindFurther(data, from, end, c);
  }

 private:
  static constexpr size_t kNoStretch = SIZE_MAX / 2;

  // Find where the marks do not tell: the stretch is marked anew at from,
  // or its marks have no c from there on.
  size_t FindFurther(const char* data, size_t from, size_t end, char c);
  // Marks data[from, from + kStretch), or up to end when that comes first.
  void Mark(const char* data, size_t from, size_t end);

  size_t base_ = kNoStretch;  // offset of the marked stretch
  uint64_t opens_ = 0;        // bit k: data[base_ + k] is "<"
  uint64_t closes_ = 0;       // bit k: data[base_ + k] is ">"
};

}  // namespace velquin::webtrail
