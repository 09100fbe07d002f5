/*
 * Collects written bytes in memory and passes them to the descriptor in larger pieces, keeping
 * their order. Create comes first, and Close has to be called to learn whether the last bytes
 * arrived, because the destructor drops that result.
 */
#include "trailnet/local_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace velquin::trailnet {
namespace {

constexpr size_t kGatherBytes = 64 * 1024;

}  // namespace

LocalFile::~LocalFile() { Close(); }

bool LocalFile::Create(const char* path) {
  fd_ = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  pending_.reserve(kGatherBytes);
  if (fd_ < 0) error_ = errno;
  return fd_ >= 0;
}

bool LocalFile::Write(std::string_view bytes) {
  // With 65000 bytes pending, 600 more would reach 65536, so the pending bytes go out first and
  // the new ones follow directly.
  if (pending_.size() + bytes.size() < kGatherBytes) {
    pending_.append(bytes);
    return true;
  }
  if (!WriteThrough(pending_)) return false;
  pending_.clear();
  return WriteThrough(bytes);
}

bool LocalFile::WriteThrough(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so a full device is reported instead.
      error_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool LocalFile::Close() {
  // Makes a second Close harmless, such as the destructor's after an explicit one.
  if (fd_ < 0) return true;
  bool ok = WriteThrough(pending_);
  pending_.clear();
  if (::close(fd_) != 0) ok = false;
  // An error recorded earlier by WriteThrough is kept, since it names the first cause.
  if (!ok && error_ == 0) error_ = errno;
  fd_ = -1;
  return ok;
}

}  // namespace velquin::trailnet
