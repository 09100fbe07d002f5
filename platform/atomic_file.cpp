#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

namespace velquin {
namespace {

// Between the target's name and mkstemp's characters: a mark of this
// program's own, which no person would give a file of theirs.
constexpr std::string_view kCopyInfix = ".velquin-new~";
// mkstemp's X characters.
constexpr size_t kCopySuffixLength = 6;

// The path a symbolic link at path points to, or nothing when path is no
// link.
std::optional<std::string> LinkTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
  std::vector<char> buffer(PATH_MAX);
  ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::nullopt;
  std::string link(buffer.data(), static_cast<size_t>(n));
  if (link.front() != '/') {
    size_t slash = path.rfind('/');
    link = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
  }
  return link;
}

constexpr int kMaxLinkHops = 40;

// Follows a chain of symbolic links to the file that is really written.
std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    std::optional<std::string> next = LinkTarget(current);
    if (!next) break;
    current = std::move(*next);
  }
  return current;
}

// N when name is "/dev/fd/N", "/proc/self/fd/N" or the like for this
// process, else -1.
int DescriptorInName(std::string_view name) {
  const std::string ownProc = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (std::string_view prefix :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
        std::string_view("/proc/thread-self/fd/"), std::string_view(ownProc)}) {
    if (name.substr(0, prefix.size()) != prefix) continue;
    std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 9) return -1;
    int fd = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return -1;
      fd = fd * 10 + (c - '0');
    }
    return fd;
  }
  return -1;
}

// The open descriptor of this process that path names, as /dev/stdout
// names descriptor 1, or -1. Such a path is the descriptor itself, whatever
// it is open on (a pipe, a terminal, a socket, a file opened to append):
// its text target may be none a path can reach, or a file already gone.
int DescriptorNamedBy(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    if (int fd = DescriptorInName(current); fd >= 0) return fd;
    std::optional<std::string> next = LinkTarget(current);
    if (!next) break;
    current = std::move(*next);
  }
  return -1;
}

bool IsSink(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode) || S_ISSOCK(mode); }

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsCopyName(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + kCopySuffixLength || entry.substr(0, prefix.size()) != prefix)
    return false;
  for (char c : entry.substr(prefix.size())) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// Removes the copies of base that earlier runs left in dir when they were
// killed: a file of this program's copy name that belongs to the user
// running and whose lock nobody holds. A copy whose lock is held belongs to
// a writer still at work and stays; so does anything that is not a regular
// file with one name, and another user's file.
void RemoveLeftOverCopies(const std::string& dir, const std::string& base) {
  DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!listing) return;
  const int dirFd = ::dirfd(listing);
  const std::string prefix = "." + base + std::string(kCopyInfix);
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsCopyName(entry->d_name, prefix)) continue;
    int fd =
        ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened, named;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1 &&
        opened.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(listing);
}

// A stream connection to the socket at path.
int ConnectToSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

// Writes all of bytes to fd; 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// Bytes of a copy handed to the disk together, and bytes more that wake the
// syncing thread.
constexpr off_t kHandOverPiece = off_t{1} << 20;
constexpr off_t kSyncPiece = off_t{4} << 20;
// An old file from this size on is let go on a thread.
constexpr off_t kReleaseOnThread = off_t{1} << 20;

// The file system frees the blocks of a file replaced by a rename (and
// trims them where the disk is mounted so) when its last name and
// descriptor go, which takes milliseconds for a large file. A descriptor
// held over the rename moves that work to the thread that closes it.
// -1 for a file too small to be worth a thread, or one that cannot be read.
int OpenReplacedFile(const std::string& target) {
  int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kReleaseOnThread) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Closes the descriptor of a replaced file on a thread of its own.
void ReleaseReplacedFile(int fd) {
  if (fd < 0) return;
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);
  }
}

}  // namespace

void KeepOwnership(int fd, const struct stat& old) {
  // The owner can be given only by root; the group by a member of it.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Neither: the copy keeps ours.
  }
  // A change of owner may clear the set-user and set-group bits.
  ::fchmod(fd, old.st_mode & 07777);
}

// Syncs the data of a copy written at its end while the writing goes on.
// The thread is started when the copy first grows by kSyncPiece, so a small
// copy has none.
class AtomicFileWriter::EarlyWriteback {
 public:
  explicit EarlyWriteback(int fd) : fd_(fd) {}
  ~EarlyWriteback() { Stop(); }
  EarlyWriteback(const EarlyWriteback&) = delete;
  EarlyWriteback& operator=(const EarlyWriteback&) = delete;

  // After bytes were written at the copy's end.
  void Written(size_t bytes);
  // Waits for a sync under way and ends the thread; the errno of the first
  // failed sync, 0 when none.
  int Stop();

 private:
  void Run();

  const int fd_;
  off_t written_ = 0;
  off_t handedOver_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  off_t toSync_ = 0;       // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  int error_ = 0;          // guarded by mutex_
  std::thread thread_;
};

void AtomicFileWriter::EarlyWriteback::Written(size_t bytes) {
  written_ += static_cast<off_t>(bytes);
  if (written_ - handedOver_ < kHandOverPiece) return;
  // Only starts the writing out: a failure shows in the syncs.
  if (::sync_file_range(fd_, handedOver_, written_ - handedOver_, SYNC_FILE_RANGE_WRITE) != 0) {
    // Not supported here: the syncs alone do the work.
  }
  handedOver_ = written_;
  if (written_ < kSyncPiece) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    toSync_ = written_;
  }
  if (thread_.joinable()) {
    wake_.notify_one();
    return;
  }
  try {
    thread_ = std::thread(&EarlyWriteback::Run, this);
  } catch (const std::system_error&) {
    // No thread to spare: Commit's fsync does all of the syncing.
  }
}

void AtomicFileWriter::EarlyWriteback::Run() {
  off_t synced = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || toSync_ - synced >= kSyncPiece; });
    if (stopping_) return;
    const off_t upTo = toSync_;
    lock.unlock();
    // A failure is kept: the fsync after this one may no longer report it.
    const int err = ::fdatasync(fd_) == 0 ? 0 : errno;
    lock.lock();
    if (err != 0 && error_ == 0) error_ = err;
    synced = upTo;
  }
}

int AtomicFileWriter::EarlyWriteback::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

AtomicFileWriter::AtomicFileWriter(std::string path, unsigned newFileMode) {
  if (int named = DescriptorNamedBy(path); named >= 0) {
    target_ = path;
    inPlace_ = true;
    fd_ = ::fcntl(named, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) error_ = errno;
    return;
  }
  // The kind is asked of the path itself, which the kernel follows.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (IsSink(st.st_mode)) {
      target_ = path;
      OpenInPlace(path, S_ISSOCK(st.st_mode));
      return;
    }
    if (!S_ISREG(st.st_mode)) {
      target_ = ResolveLinks(path);
      error_ = S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
      return;
    }
  }
  target_ = ResolveLinks(path);
  CreateCopy(newFileMode);
}

void AtomicFileWriter::OpenInPlace(const std::string& path, bool isSocket) {
  inPlace_ = true;
  int fd = isSocket ? ConnectToSocket(ResolveLinks(path))
                    : ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  // Opening waited (a FIFO waits for its reader): the name may meanwhile
  // have been given to a file, which must not be overwritten in place.
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error_ = errno;
    ::close(fd);
  } else if (!IsSink(st.st_mode)) {
    error_ = EAGAIN;
    ::close(fd);
  } else {
    fd_ = fd;
  }
}

void AtomicFileWriter::CreateCopy(unsigned newFileMode) {
  const std::string dir = DirectoryOf(target_);
  const std::string base = BaseNameOf(target_);
  RemoveLeftOverCopies(dir, base);
  const std::string pattern =
      dir + "." + base + std::string(kCopyInfix) + std::string(kCopySuffixLength, 'X');
  int fd = -1;
  std::vector<char> name;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    name.assign(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd = ::mkstemp(name.data());
    if (fd < 0) {
      error_ = errno;
      return;
    }
    // Another writer's clean-up may take the copy between its creation and
    // this lock; the copy has then lost its name, and a new one is made. A
    // file system without locks still gets its copy.
    struct stat st;
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    error_ = EAGAIN;
    return;
  }
  copy_ = name.data();
  struct stat old;
  if (::stat(target_.c_str(), &old) == 0) {
    // Its owner and group follow at Commit: until then a copy left by a
    // killed run is the running user's to clean up.
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, newFileMode & ~mask & 07777);
  }
  fd_ = fd;
  writeback_ = std::make_unique<EarlyWriteback>(fd);
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::StopWriteback() {
  if (!writeback_) return true;
  const int err = writeback_->Stop();
  writeback_.reset();
  if (err != 0 && error_ == 0) error_ = err;
  return err == 0;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || error_ != 0) return false;
  error_ = WriteAll(fd_, bytes);
  if (error_ == 0 && writeback_) writeback_->Written(bytes.size());
  return error_ == 0;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) return false;
  if (inPlace_) {
    if (::close(fd_) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
    fd_ = -1;
    return error_ == 0;
  }
  StopWriteback();
  if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
  struct stat old;
  if (error_ == 0 && ::stat(target_.c_str(), &old) == 0) KeepOwnership(fd_, old);
  const int replaced = error_ == 0 ? OpenReplacedFile(target_) : -1;
  // The copy is renamed while its lock is held, so that no clean-up takes it.
  if (error_ == 0 && ::rename(copy_.c_str(), target_.c_str()) != 0) error_ = errno;
  ReleaseReplacedFile(replaced);
  if (error_ != 0) ::unlink(copy_.c_str());
  ::close(fd_);
  fd_ = -1;
  copy_.clear();
  return error_ == 0;
}

void AtomicFileWriter::Discard() {
  // The thread syncs fd_: it ends before fd_ is closed.
  StopWriteback();
  if (!copy_.empty()) {
    ::unlink(copy_.c_str());
    copy_.clear();
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

int ReplaceFileContents(const std::string& path, std::string_view bytes, unsigned newFileMode) {
  AtomicFileWriter writer(path, newFileMode);
  if (!writer.IsOpen()) return writer.Error() ? writer.Error() : EIO;
  writer.Write(bytes);
  if (!writer.Commit()) return writer.Error() ? writer.Error() : EIO;
  return 0;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return false;
  bytes = std::move(content).str();
  return true;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, size_t mostBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (err == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > mostBytes) err = EFBIG;
  std::string content;
  // One byte past the most tells a file that goes on beyond it.
  while (err == 0) {
    const size_t room = mostBytes + 1 - content.size();
    const size_t piece = std::min<size_t>(room, size_t{1} << 16);
    const size_t before = content.size();
    content.resize(before + piece);
    const ssize_t n = ::read(fd, content.data() + before, piece);
    if (n < 0 && errno == EINTR) {
      content.resize(before);
      continue;
    }
    if (n < 0) err = errno;
    content.resize(before + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (n == 0) break;
    if (content.size() > mostBytes) err = EFBIG;
  }
  ::close(fd);
  if (err != 0) {
    errno = err;
    return false;
  }
  bytes = std::move(content);
  return true;
}

}  // namespace velquin
