#include "webtrail/engine/html/document_tags.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velquin::webtrail {

namespace {

// A buffer grown for a very long tag is given back after its document.
constexpr size_t kKeptBuffer = 16 * DocumentTags::kReadBlock;

}  // namespace

int ReadWholeFile(const std::string& path, std::string& bytes, int64_t maxSize) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  int err = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
  if (err == 0 && S_ISREG(info.st_mode) && info.st_size > maxSize) err = EFBIG;
  int64_t left = S_ISREG(info.st_mode) ? info.st_size : maxSize;
  char piece[1 << 16];
  while (err == 0 && left > 0) {
    const size_t want =
        left < static_cast<int64_t>(sizeof piece) ? static_cast<size_t>(left) : sizeof piece;
    const ssize_t got = ::read(fd, piece, want);
    if (got > 0) {
      bytes.append(piece, static_cast<size_t>(got));
      left -= got;
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      err = got < 0 ? errno : 0;
      break;
    }
  }
  ::close(fd);
  return err;
}

DocumentTags::~DocumentTags() { Close(); }

int DocumentTags::Open(const std::string& path) { return OpenAt(AT_FDCWD, path.c_str()); }

int DocumentTags::OpenAt(int directory, const char* path) {
  Close();
  const int fd = ::openat(directory, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  if (::fstat(fd, &info_) != 0 || S_ISDIR(info_.st_mode)) {
    const int err = S_ISDIR(info_.st_mode) ? EISDIR : errno;
    ::close(fd);
    info_ = {};
    return err;
  }
  if (S_ISREG(info_.st_mode) && info_.st_size > maxSize_) {
    ::close(fd);
    info_ = {};
    return EFBIG;
  }
  fd_ = fd;
  // A file is read up to the size it has now, with no read for its end, as
  // a web server sends it: a file of /proc that tells no size sends nothing.
  left_ = S_ISREG(info_.st_mode) ? info_.st_size : maxSize_;
  if (buffer_.size() < kReadBlock) buffer_.resize(kReadBlock);
  return 0;
}

void DocumentTags::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = len_ = 0;
  marks_.Reset();
  inTag_ = false;
  tagStart_ = 0;
  textStart_ = 0;
  keepText_ = false;
  textWhole_ = true;
  text_ = {};
  left_ = -1;
  ended_ = false;
  readError_ = 0;
  cutting_ = false;
  lastTagCut_ = false;
  if (buffer_.size() > kKeptBuffer) {
    buffer_.resize(kReadBlock);
    buffer_.shrink_to_fit();
  }
}

bool DocumentTags::Refill() {
  if (ended_ || fd_ < 0) return false;
  if (left_ == 0) {
    ended_ = true;
    return false;
  }
  marks_.Reset();
  // Only an open tag is kept, and the text before it when asked for; they
  // move to the front.
  size_t keep = inTag_ ? tagStart_ : len_;
  // A text longer than a tag may be is not kept.
  if (keep - textStart_ > kLongestTag) textWhole_ = false;
  if (keepText_ && textWhole_ && textStart_ < keep) keep = textStart_;
  if (textStart_ < keep) textWhole_ = false;
  if (keep > 0) {
    std::memmove(buffer_.data(), buffer_.data() + keep, len_ - keep);
    len_ -= keep;
    pos_ -= keep;
    tagStart_ = tagStart_ >= keep ? tagStart_ - keep : 0;
    textStart_ = textStart_ >= keep ? textStart_ - keep : 0;
  }
  if (inTag_ && len_ - tagStart_ >= kLongestTag) {
    // The open tag's first bytes are kept; those after them, which hold no
    // ">", are dropped as the next are read.
    cutting_ = true;
    len_ = pos_ = tagStart_ + kLongestTag;
  }
  if (len_ == buffer_.size()) buffer_.resize(cutting_ ? len_ + kReadBlock : buffer_.size() * 2);
  size_t want = buffer_.size() - len_;
  if (left_ > 0 && static_cast<uint64_t>(left_) < want) want = static_cast<size_t>(left_);
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data() + len_, want);
    if (got > 0) {
      len_ += static_cast<size_t>(got);
      if (left_ > 0) left_ -= got;
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) readError_ = errno;
    ended_ = true;
    return false;
  }
}

DocumentTags::Step DocumentTags::NextBlock() {
  pos_ = len_;
  return Refill() ? Step::Block : Step::End;
}

}  // namespace velquin::webtrail
