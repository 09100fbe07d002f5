#pragma once
// Replaces a file by writing a complete new copy beside it and renaming it
// over the old one, so that a failure never loses the old contents. The new
// copy keeps the old file's mode, owner and group (the owner where the
// process may give it: as root); a symbolic link is written through to its
// target.
//
// Only a regular file (or a missing one) is replaced. A character device, a
// FIFO or a socket is a sink, not a file to replace: it is written in place
// (/dev/null, /dev/stdout, a pipe to another program). A directory or any
// other kind of file is refused. A path that names one of the process's
// open descriptors (/dev/stdout, /dev/fd/3) is written to that descriptor.
//
// The new copy is named ".name.velquin-new~XXXXXX" beside the target and
// stays locked while it is written, so that the next write of the same
// target can tell a copy left by a killed run (removed, when it is the
// running user's) from one that another writer is still filling (left
// alone). Nothing else is removed, whatever its name.
//
// A large copy is made durable while it is still being written: its pieces
// are handed to the disk at once and a thread syncs its data every few
// megabytes, so that the fsync of Commit() finds little left to do. A large
// old file is closed for the last time on a thread after the rename, so that
// the freeing of its blocks does not hold up the caller.

#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>

namespace velquin {

// Gives the new copy open at fd the old file's owner and group, as far as
// the process may, and its mode.
void KeepOwnership(int fd, const struct stat& old);

class AtomicFileWriter {
 public:
  // newFileMode applies only when the file does not exist yet (then the
  // process umask is applied too).
  explicit AtomicFileWriter(std::string path, unsigned newFileMode = 0666);
  ~AtomicFileWriter();  // discards the new copy unless committed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False when the target could not be opened or the new copy not be
  // created; Error() tells why.
  bool IsOpen() const { return fd_ >= 0; }
  // True when the target is a device, FIFO or socket: bytes go straight to
  // it, so there is no copy and nothing that Discard() could undo.
  bool WritesInPlace() const { return inPlace_; }
  bool Write(std::string_view bytes);
  // Syncs and renames the copy into place (closes the target when written
  // in place). False on any failure of this or an earlier write; a replaced
  // file is then untouched.
  bool Commit();
  // Drops the new copy; the old file stays as it was.
  void Discard();

  // errno of the first failure, 0 when none.
  int Error() const { return error_; }

 private:
  void OpenInPlace(const std::string& path, bool isSocket);
  void CreateCopy(unsigned newFileMode);
  // Ends the early syncing of the copy; false when one of its syncs failed.
  bool StopWriteback();

  class EarlyWriteback;

  std::string target_;
  std::string copy_;
  int fd_ = -1;
  bool inPlace_ = false;
  int error_ = 0;
  std::unique_ptr<EarlyWriteback> writeback_;
};

// Writes bytes as the whole new content of path. Returns 0 or the errno.
int ReplaceFileContents(const std::string& path, std::string_view bytes,
                        unsigned newFileMode = 0666);

// Reads a whole file as bytes; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);
// The same for a file of at most mostBytes bytes: false, with errno EFBIG,
// for one that holds more (a device or pipe without an end included).
bool ReadFileBytes(const std::string& path, std::string& bytes, size_t mostBytes);

}  // namespace velquin
