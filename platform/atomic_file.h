#pragma once
// Replaces a file by writing a complete new copy beside it and renaming it
// over the old one, so that a failure never loses the old contents. The new
// copy keeps the old file's mode and group; a symbolic link is written
// through to its target.

#include <cstdio>
#include <string>
#include <string_view>

namespace velquin {

class AtomicFileWriter {
 public:
  // newFileMode applies only when the file does not exist yet (then the
  // process umask is applied too).
  explicit AtomicFileWriter(std::string path, unsigned newFileMode = 0666);
  ~AtomicFileWriter();  // discards the new copy unless committed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False when the new copy could not be created; error() tells why.
  bool isOpen() const { return file_ != nullptr; }
  bool write(std::string_view bytes);
  // Flushes, syncs and renames the copy into place. False on any failure of
  // this or an earlier write; the old file is then untouched.
  bool commit();
  // Drops the new copy; the old file stays as it was.
  void discard();

  // errno of the first failure, 0 when none.
  int error() const { return error_; }
  // The file actually replaced (the target of a symbolic link).
  const std::string& targetPath() const { return target_; }

 private:
  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  int error_ = 0;
};

// Writes bytes as the whole new content of path. Returns 0 or the errno.
int ReplaceFileContents(const std::string& path, std::string_view bytes,
                        unsigned newFileMode = 0666);

// Reads a whole file as bytes; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

}  // namespace velquin
