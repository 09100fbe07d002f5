#pragma once
// The local file that receives a fetch: created when missing, truncated when
// present, bytes written exactly as received. Small writes are gathered
// into larger ones; Close() writes what is left.

#include <string>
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
  // False when the last bytes cannot be written or closing reports a failed
  // write.
  bool Close();
  int Error() const { return error_; }

 private:
  bool WriteThrough(std::string_view bytes);

  std::string pending_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace velquin::trailnet
