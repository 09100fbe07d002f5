#include "platform/testing/fifo_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin::testing {

FifoReader::FifoReader(std::string path) {
  if (::mkfifo(path.c_str(), 0600) != 0) return;
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ >= 0) path_ = std::move(path);
}

FifoReader::~FifoReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::string FifoReader::Received() {
  std::string bytes;
  if (fd_ < 0) return bytes;
  // Blocking from here on: a read waits for data or for the writer's close.
  ::fcntl(fd_, F_SETFL, 0);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}

}  // namespace velquin::testing
