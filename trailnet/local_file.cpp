#include "trailnet/local_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace velquin::trailnet {

LocalFile::~LocalFile() { Close(); }

bool LocalFile::Create(const char* path) {
  fd_ = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) error_ = errno;
  return fd_ >= 0;
}

bool LocalFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool LocalFile::Close() {
  if (fd_ < 0) return true;
  bool ok = ::close(fd_) == 0;
  if (!ok && error_ == 0) error_ = errno;
  fd_ = -1;
  return ok;
}

}  // namespace velquin::trailnet
