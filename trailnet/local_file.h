#pragma once
// The local file that receives a fetch: created when missing, truncated when
// present, bytes written exactly as received.

#include <string_view>

namespace velquin::trailnet {

class LocalFile {
 public:
  LocalFile() = default;
  ~LocalFile();
  LocalFile(const LocalFile&) = delete;
  LocalFile& operator=(const LocalFile&) = delete;

  bool Create(const char* path);
  // All of bytes, or false with error().
  bool Write(std::string_view bytes);
  // False when closing reports a failed write.
  bool Close();
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace velquin::trailnet
