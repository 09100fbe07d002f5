#pragma once
// A FIFO whose reading end is open before anything writes to it, so that a
// writer's open does not wait and no second thread is needed. What a writer
// sends must fit the pipe's buffer (64 KiB).

#include <string>

namespace velquin::testing {

class FifoReader {
 public:
  // Makes the FIFO at path; Path() is empty when it cannot be made.
  explicit FifoReader(std::string path);
  ~FifoReader();
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  const std::string& Path() const { return path_; }
  // Everything written until the last writer closed its end.
  std::string Received();

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace velquin::testing
