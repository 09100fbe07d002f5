/*
 * Holds the rewritten text in a new file until it can take the document's place. Create opens the
 * file, Write appends to it, and ReplaceDocument flushes and closes it before the swap. The first
 * write, flush or close error is kept in error_, so a damaged copy is not swapped in. After a
 * failure the path stays set, and Remove or the destructor deletes the file.
 */
#include "webtrail/engine/references/reference_change_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/error_codes.h"

namespace velquin::webtrail {
namespace {

// File numbers ran from 1 to 255.
constexpr int kLastCopyNumber = 255;

std::string CopyName(int n) {
  const std::string number = std::to_string(n);
  return "~temp" + number + number + ".txt";
}

}  // namespace

ReferenceChangeCopy::~ReferenceChangeCopy() { Remove(); }

int ReferenceChangeCopy::Create(const std::string& directory) {
  Remove();
  error_ = 0;
  for (int n = 1; n <= kLastCopyNumber; ++n) {
    std::string path = directory + CopyName(n);
    // Private until it replaces the document, which then gives it its mode.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      fd_ = fd;
      path_ = std::move(path);
      return 0;
    }
    // Only a taken name moves on to the next number; any other error ends the search at once.
    if (errno != EEXIST) return ErrorCodeForPath(errno, path);
  }
  return kErrFileExists;
}

int ReferenceChangeCopy::Write(std::string_view bytes) {
  if (fd_ < 0) return error_ != 0 ? error_ : kErrBadFileName;
  // A write may accept only part of the bytes, so the loop drops what was taken and goes on: 100
  // bytes with 60 accepted leaves 40.
  while (error_ == 0 && !bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = ErrorCodeFromErrno(n < 0 ? errno : EIO);
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return error_;
}

int ReferenceChangeCopy::Finish() {
  if (fd_ < 0) return error_ != 0 ? error_ : kErrBadFileName;
  if (error_ == 0 && ::fsync(fd_) != 0) error_ = ErrorCodeFromErrno(errno);
  if (::close(fd_) != 0 && error_ == 0 && errno != EINTR) error_ = ErrorCodeFromErrno(errno);
  fd_ = -1;
  return error_;
}

int ReferenceChangeCopy::ReplaceDocument(const std::string& document) {
  struct stat named;
  if (::lstat(document.c_str(), &named) != 0) return ErrorCodeForPath(errno, document);
  if (S_ISLNK(named.st_mode)) {
    // The link stays a link: its target gets the new contents.
    if (int code = Finish()) return code;
    std::string bytes;
    if (!ReadFileBytes(path_, bytes)) return kErrDeviceIO;
    if (int err = ReplaceFileContents(document, bytes)) return ErrorCodeForPath(err, document);
    Remove();
    return 0;
  }
  // Needs the open descriptor, so it comes before Finish closes it.
  if (fd_ >= 0) KeepOwnership(fd_, named);
  if (int code = Finish()) return code;
  if (::rename(path_.c_str(), document.c_str()) != 0) return ErrorCodeForPath(errno, document);
  // The copy's name is gone after the rename; clearing it keeps Remove from unlinking a later file
  // of that name.
  path_.clear();
  return 0;
}

void ReferenceChangeCopy::Remove() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace velquin::webtrail
