#include "platform/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error_codes.h"

namespace velquin {
namespace {

constexpr size_t kPieceSize = 1 << 16;

}  // namespace

TextLineReader::~TextLineReader() { Close(); }

int TextLineReader::Open(const std::string& path) {
  Close();
  error_ = 0;
  lineNumber_ = 0;
  pos_ = len_ = 0;
  bytesRead_ = 0;
  pastMost_ = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ErrorCodeForPath(errno, path);
  struct stat st;
  int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (err != 0) {
    ::close(fd);
    return ErrorCodeFromErrno(err);
  }
  fd_ = fd;
  buffer_.resize(kPieceSize);
  return 0;
}

void TextLineReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = len_ = 0;
}

bool TextLineReader::Fill() {
  if (pos_ < len_) return true;
  pos_ = len_ = 0;
  if (fd_ < 0 || error_ != 0) return false;
  if (pastMost_) {
    error_ = kErrFileTooLarge;
    return false;
  }
  // One byte past the most tells whether the file goes on beyond it.
  size_t want = buffer_.size();
  if (mostBytes_ > 0 && mostBytes_ - bytesRead_ < want) {
    want = static_cast<size_t>(mostBytes_ - bytesRead_) + 1;
  }
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data(), want);
    if (n > 0) {
      len_ = static_cast<size_t>(n);
      bytesRead_ += len_;
      if (mostBytes_ > 0 && bytesRead_ > mostBytes_) {
        pastMost_ = true;
        --len_;
        if (len_ == 0) {
          error_ = kErrFileTooLarge;
          return false;
        }
      }
      lfKnown_ = false;
      return true;
    }
    if (n == 0) return false;
    if (errno != EINTR) {
      error_ = ErrorCodeFromErrno(errno);
      return false;
    }
  }
}

size_t TextLineReader::LineEnd() {
  // Lines end mostly with LF: the next one is found with memchr and kept, so
  // that a file of lone CRs is not searched to the end of the piece each line.
  if (!lfKnown_ || lf_ < pos_) {
    const void* lf = std::memchr(buffer_.data() + pos_, '\n', len_ - pos_);
    lf_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - buffer_.data()) : len_;
    lfKnown_ = true;
  }
  const void* cr = std::memchr(buffer_.data() + pos_, '\r', lf_ - pos_);
  return cr ? static_cast<size_t>(static_cast<const char*>(cr) - buffer_.data()) : lf_;
}

bool TextLineReader::FillAtLineStart() {
  const bool failedBefore = error_ != 0;
  if (Fill()) return true;
  // The line that would have passed the most is the one the reading ends at.
  if (!failedBefore && error_ == kErrFileTooLarge) ++lineNumber_;
  return false;
}

bool TextLineReader::AtEnd() { return !FillAtLineStart(); }

bool TextLineReader::LineFits(size_t length) {
  if (longestLine_ == 0 || length <= longestLine_) return true;
  error_ = kErrLineTooLong;
  pos_ = len_ = 0;
  return false;
}

bool TextLineReader::ReadLine(std::string& line) {
  line.clear();
  return TakeLine(line, false);
}

bool TextLineReader::ReadLineView(std::string_view& line) {
  if (!FillAtLineStart()) return false;
  const size_t end = LineEnd();
  if (end + 1 >= len_) {
    // The line or its ending runs on into the next piece, which replaces this one.
    spill_.clear();
    const bool read = TakeLine(spill_, false);
    line = spill_;
    return read;
  }
  ++lineNumber_;
  if (!LineFits(end - pos_)) return false;
  line = std::string_view(buffer_.data() + pos_, end - pos_);
  pos_ = end + 1;
  if (buffer_[end] == '\r' && buffer_[pos_] == '\n') ++pos_;
  return error_ == 0;
}

bool TextLineReader::AppendLineWithEnding(std::string& text) { return TakeLine(text, true); }

bool TextLineReader::TakeLine(std::string& text, bool withEnding) {
  if (!FillAtLineStart()) return false;
  ++lineNumber_;
  const size_t before = text.size();
  for (;;) {
    size_t start = pos_;
    pos_ = LineEnd();
    if (!LineFits(text.size() - before + (pos_ - start))) return false;
    if (pos_ < len_) {
      bool carriageReturn = buffer_[pos_] == '\r';
      text.append(buffer_.data() + start, pos_ - start + (withEnding ? 1 : 0));
      ++pos_;
      // The LF of a CR LF pair may lie in the next piece.
      if (carriageReturn && Fill() && buffer_[pos_] == '\n') {
        ++pos_;
        if (withEnding) text.push_back('\n');
      }
      return error_ == 0;
    }
    text.append(buffer_.data() + start, pos_ - start);
    if (!Fill()) return error_ == 0;
  }
}

}  // namespace velquin
