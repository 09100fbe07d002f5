#pragma once
// The tags of one document, each seen in place in the read buffer: text
// outside tags is skipped, a tag runs from "<" to the next ">", and a "<"
// without a later ">" ends the document, as a reader that takes one byte at
// a time finds them. A tag that crosses the end of a block is kept whole by
// moving it to the front before the next block is read.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "webtrail/engine/html/reading_limits.h"
#include "webtrail/engine/html/tag_marks.h"

namespace velquin::webtrail {

// Reads the file at path into bytes as DocumentTags reads it: a file up to
// the size it has, anything else up to maxSize bytes, and none larger than
// maxSize (EFBIG). 0, or the errno.
int ReadWholeFile(const std::string& path, std::string& bytes,
                  int64_t maxSize = kDefaultMaxDocumentSize);

class DocumentTags {
 public:
  // Bytes asked for by one read; a longer tag makes the buffer grow.
  static constexpr size_t kReadBlock = 64 * 1024;

  DocumentTags() = default;
  ~DocumentTags();
  DocumentTags(const DocumentTags&) = delete;
  DocumentTags& operator=(const DocumentTags&) = delete;

  // 0 when the document is open for reading, else the errno (EISDIR for a
  // directory, EFBIG for a file larger than MaxSize()). directory is a
  // descriptor that a relative path is taken from, or AT_FDCWD. A file is
  // read up to the size it has when opened (none for a file of the kind in
  // /proc that tells none, as a web server sends it); anything else that
  // opens, up to MaxSize() bytes.
  int Open(const std::string& path);
  int OpenAt(int directory, const char* path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Of the open document.
  const struct stat& Info() const { return info_; }
  // The errno of a read that failed (the document then counts as ended), or 0.
  int ReadError() const { return readError_; }
  int64_t MaxSize() const { return maxSize_; }
  void SetMaxSize(int64_t bytes) { maxSize_ = bytes < 0 ? 0 : bytes; }
  // Whether the tag Next gave last was longer than kLongestTag: raw then
  // holds its first kLongestTag bytes.
  bool LastTagCut() const { return lastTagCut_; }

  enum class Step {
    Tag,     // raw holds the next tag as written, "<" up to its ">" (not
             // included), until the next call
    Block,   // a block was read, so that the caller may yield; call again
    End,     // no tag is left
    Passed,  // NextKept passed over as many tags as it was allowed; call again
  };
  Step Next(std::string_view& raw) {
    const char* const data = buffer_.data();
    if (!inTag_) {
      const size_t open = marks_.Find(data, pos_, len_, '<');
      if (open == len_) return NextBlock();
      tagStart_ = open;
      pos_ = open + 1;
      inTag_ = true;
    }
    const size_t close = marks_.Find(data, pos_, len_, '>');
    // A tag still open at the end is dropped.
    if (close == len_) return NextBlock();
    lastTagCut_ = cutting_;
    cutting_ = false;
    raw = std::string_view(data + tagStart_, lastTagCut_ ? kLongestTag : close - tagStart_);
    text_ = textWhole_ ? std::string_view(data + textStart_, tagStart_ - textStart_)
                       : std::string_view();
    pos_ = close + 1;
    textStart_ = pos_;
    textWhole_ = true;
    inTag_ = false;
    return Step::Tag;
  }

  // The text between the tag before and the tag Next gave last, as long as
  // KeepText was on since that text began and it is no longer than
  // kLongestTag (else empty); valid as raw is.
  std::string_view TextBefore() const { return text_; }
  // Keeps the text from the end of the last tag on across reads, so that
  // TextBefore holds it whole at the next tag.
  void KeepText(bool on) { keepText_ = on; }

  // The next tag for which keep(raw) holds, as Next gives it, passing over
  // at most `most` (at least 1) tags for which it does not; passed counts
  // those.
  template <typename Keep>
  Step NextKept(std::string_view& raw, const Keep& keep, unsigned most, unsigned& passed) {
    for (;;) {
      const Step step = Next(raw);
      if (step != Step::Tag || keep(raw)) return step;
      if (++passed >= most) return Step::Passed;
    }
  }

 private:
  // Reads the next block behind the bytes still needed; false at the end.
  bool Refill();
  // The rest of the buffer was looked through.
  Step NextBlock();

  int fd_ = -1;
  struct stat info_ {};
  std::vector<char> buffer_;
  TagMarks marks_;  // of buffer_
  size_t pos_ = 0;  // next byte to look at
  size_t len_ = 0;  // bytes in the buffer
  bool inTag_ = false;
  size_t tagStart_ = 0;   // of the open tag's "<"
  size_t textStart_ = 0;  // just after the last tag's ">"
  bool keepText_ = false;
  bool textWhole_ = true;  // no read dropped the text since textStart_
  std::string_view text_;
  int64_t left_ = -1;  // bytes not yet read when the size is known, else -1
  bool ended_ = false;
  int readError_ = 0;
  int64_t maxSize_ = kDefaultMaxDocumentSize;
  bool cutting_ = false;  // the open tag is longer than kLongestTag
  bool lastTagCut_ = false;
};

}  // namespace velquin::webtrail
