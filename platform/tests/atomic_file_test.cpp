/*
 * Exercises AtomicFileWriter, ReplaceFileContents and ReadFileBytes on real files, links, devices,
 * pipes and sockets. Ordinary files are expected to keep their old contents until Commit, and to
 * keep their mode; devices, FIFOs, sockets and open descriptors are written in place; directories
 * and block devices are refused. Sink and its Make functions give the in-place tests a path
 * together with a way to read back what arrived there. Entries lists a folder, hidden names
 * included, to show which copies remain beside a target. Some cases need root and are skipped
 * without it.
 */
#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>

#include "platform/testing/fifo_reader.h"
#include "platform/testing/file_access.h"
#include "platform/testing/file_kind.h"
#include "platform/testing/other_user.h"
#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

int CountEntries(const std::string& dir) {
  int n = 0;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d)) n += e->d_name[0] != '.' || e->d_name[1] == 'x';
  closedir(d);
  return n;
}

TEST(AtomicFileWriter, ReplacesWholeOrNotAtAll) {
  testing::TempDir dir;
  std::string path = dir.Write("page.htm", "old");
  {
    // The inner scope ends the writer before the last look at the file, so its destructor's work
    // after Discard is covered too.
    AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_FALSE(writer.WritesInPlace());
    writer.Write("new ");
    writer.Write("text");
    // Read through the path, as another program would see the file while the writer is still busy.
    EXPECT_EQ("old", dir.Read("page.htm")) << "nothing changes before commit";
    writer.Discard();
  }
  EXPECT_EQ("old", dir.Read("page.htm"));
  {
    AtomicFileWriter writer(path);
    writer.Write("new text");
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ("new text", dir.Read("page.htm"));
  EXPECT_EQ(1, CountEntries(dir.Path())) << "no copy is left behind";
}

TEST(AtomicFileWriter, DestructorDiscards) {
  testing::TempDir dir;
  std::string path = dir.Write("a", "keep");
  {
    AtomicFileWriter writer(path);
    writer.Write("lost");
  }
  EXPECT_EQ("keep", dir.Read("a"));
  struct stat st;
  EXPECT_NE(0, ::stat((dir.Path() + ".a.new").c_str(), &st));
}

TEST(AtomicFileWriter, KeepsModeAndFollowsRelativeLink) {
  testing::TempDir dir;
  std::string target = dir.Write("site/index.htm", "v1");
  ASSERT_EQ(0, chmod(target.c_str(), 0644));
  // A relative link counts from the folder it lies in, not from the process's working directory,
  // so the writer has to resolve it against dir.
  ASSERT_EQ(0, symlink("site/index.htm", (dir.Path() + "alias.htm").c_str()));
  ASSERT_EQ(0, ReplaceFileContents(dir.Path() + "alias.htm", "v2"));
  EXPECT_EQ("v2", dir.Read("site/index.htm"));
  struct stat st;
  // lstat looks at the link itself, to show that it was not replaced by a file; the stat further
  // down looks at the file it leads to.
  ASSERT_EQ(0, lstat((dir.Path() + "alias.htm").c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(0, stat(target.c_str(), &st));
  // The mask 07777 takes in the set-id and sticky bits besides the nine permission bits.
  EXPECT_EQ(0644u, st.st_mode & 07777);
}

// Bytes that differ from piece to piece, so that a piece lost, doubled or
// moved shows.
std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  // Byte 0 is 'a' and byte 1 is 'h'. The letters repeat every 26 bytes, but each block of 4093
  // shifts them by one: byte 4093 is 'a', where the plain row would give 'z'. As 4093 is no power
  // of two, the shifts do not line up with pieces of 1 MB or 4 MB, and a piece moved by that much
  // differs.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
  return bytes;
}

TEST(AtomicFileWriter, LargeCopiesSyncedWhileWrittenAreWhole) {
  // Sizes around the pieces handed to the disk (1 MB) and synced (4 MB).
  struct Case {
    // The size of the whole file in bytes.
    size_t total;
    // The most bytes handed to one Write; the last piece may be smaller.
    size_t piece;
  };
  const Case cases[] = {
      {(9u << 20) + 17, 4099},       // many odd pieces across several syncs
      {4u << 20, 1u << 20},          // ends right at a sync
      {(4u << 20) - 1, 1u << 20},    // one byte short of the first sync
      {(13u << 20) + 1, 13u << 20},  // one write bigger than every piece
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const std::string path = dir.Write("big.snp", "old");
    // Neither the 0600 that mkstemp gives a new file nor the usual 0644, so finding 0640
    // afterwards shows that the mode was carried over.
    ASSERT_EQ(0, ::chmod(path.c_str(), 0640));
    const std::string bytes = PatternBytes(c.total);
    AtomicFileWriter writer(path);
    // substr stops at the end of bytes, so the last piece is what is left: the first case makes
    // 2302 pieces of 4099 bytes and one of 1303.
    for (size_t at = 0; at < bytes.size(); at += c.piece) {
      ASSERT_TRUE(writer.Write(std::string_view(bytes).substr(at, c.piece))) << c.total;
    }
    EXPECT_EQ("old", dir.Read("big.snp")) << c.total;
    ASSERT_TRUE(writer.Commit()) << std::strerror(writer.Error());
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print megabytes when it fails.
    EXPECT_TRUE(dir.Read("big.snp") == bytes) << c.total << " bytes in pieces of " << c.piece;
    struct stat st;
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777) << c.total;
    EXPECT_EQ(1, CountEntries(dir.Path())) << c.total;
  }
}

TEST(AtomicFileWriter, DiscardingALargeCopyWhileItIsSyncedKeepsTheOld) {
  testing::TempDir dir;
  const std::string path = dir.Write("big.snp", "old");
  const std::string bytes = PatternBytes(10u << 20);
  {
    AtomicFileWriter writer(path);
    for (size_t at = 0; at < bytes.size(); at += 1u << 20) {
      ASSERT_TRUE(writer.Write(std::string_view(bytes).substr(at, 1u << 20)));
    }
    writer.Discard();
    // A Commit after Discard has to fail, although every Write before it succeeded; otherwise a
    // caller would believe the new contents are in place.
    EXPECT_FALSE(writer.Commit());
  }
  EXPECT_EQ("old", dir.Read("big.snp"));
  EXPECT_EQ(1, CountEntries(dir.Path()));
  {
    AtomicFileWriter writer(path);
    // Two writes of 10 MB each, with neither Commit nor Discard after them.
    ASSERT_TRUE(writer.Write(bytes));
    ASSERT_TRUE(writer.Write(bytes));
  }  // the destructor discards the copy
  EXPECT_EQ("old", dir.Read("big.snp"));
  EXPECT_EQ(1, CountEntries(dir.Path()));
}

// True when one of this process's descriptors is open on the file st
// describes.
bool HoldsFile(const struct stat& file) {
  bool held = false;
  DIR* d = opendir("/proc/self/fd");
  while (dirent* e = readdir(d)) {
    struct stat st;
    // With flags 0 fstatat follows the entry to the open file itself. Device and inode together
    // identify that file even after its name is gone or names another one.
    if (e->d_name[0] != '.' && fstatat(dirfd(d), e->d_name, &st, 0) == 0 &&
        st.st_dev == file.st_dev && st.st_ino == file.st_ino) {
      held = true;
    }
  }
  closedir(d);
  return held;
}

TEST(AtomicFileWriter, AReplacedLargeFileIsLetGo) {
  // The old file is closed on a thread once it is replaced: a reader's view
  // of it stays whole and the writer holds no descriptor of it for long.
  for (size_t oldSize : {size_t{10}, size_t{3} << 20}) {
    testing::TempDir dir;
    const std::string old = PatternBytes(oldSize);
    const std::string path = dir.Write("big.snp", old);
    // Taken before the replacement, because afterwards the path names a different file.
    struct stat oldFile;
    ASSERT_EQ(0, ::stat(path.c_str(), &oldFile));
    // An open descriptor keeps the old file's data alive after its name has passed to the new one.
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(0, ReplaceFileContents(path, "new"));
    EXPECT_EQ("new", dir.Read("big.snp")) << oldSize;
    std::string seen(oldSize, '\0');
    EXPECT_EQ(static_cast<ssize_t>(oldSize), ::pread(reader, seen.data(), oldSize, 0));
    EXPECT_TRUE(seen == old) << oldSize;
    ::close(reader);
    // The test's own reader is closed by now; HoldsFile looks at the whole process and would have
    // counted it too.
    bool held = HoldsFile(oldFile);
    // Closing on another thread has no fixed moment, so this looks again every millisecond, up to
    // 2000 times, and stops as soon as the file is let go.
    for (int wait = 0; held && wait < 2000; ++wait) {
      ::usleep(1000);
      held = HoldsFile(oldFile);
    }
    EXPECT_FALSE(held) << "a descriptor of the old " << oldSize << " bytes stays open";
    EXPECT_EQ(1, CountEntries(dir.Path())) << oldSize;
  }
}

// Run as root in a folder that users share: a copy of another user's is
// theirs to clean up; and the file replaced stays its owner's.
class AsRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<testing::OtherUser> other = testing::OtherUserIfRoot();
    // A skip in SetUp keeps the test body from running, so the tests never use the zero ids below,
    // which are root's.
    if (!other) GTEST_SKIP() << "needs root and a user nobody: only root gives files away";
    uid_ = other->uid;
    gid_ = other->gid;
  }
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

TEST_F(AsRoot, AnotherUsersCopyStays) {
  testing::TempDir dir;
  const std::string target = dir.Write("site.ini", "old");
  // Both left-over names fit the pattern of a copy of site.ini; what tells them apart is the
  // owner. The second one stays root's, as the test runs as root.
  const std::string theirs = dir.Write(".site.ini.velquin-new~Ab12Cd", "theirs");
  ASSERT_EQ(0, ::chown(theirs.c_str(), uid_, gid_));
  const std::string ours = dir.Write(".site.ini.velquin-new~Xy34Zw", "ours");
  ASSERT_EQ(0, ReplaceFileContents(target, "new"));
  EXPECT_EQ("theirs", dir.Read(".site.ini.velquin-new~Ab12Cd"));
  EXPECT_EQ(0, testing::FileKind(ours)) << "a copy of a killed run of root's own goes";
}

TEST_F(AsRoot, AReplacedFileKeepsItsOwnerGroupAndMode) {
  testing::TempDir dir;
  const std::string target = dir.Write("tree.snp", "old");
  // A file newly made by root would belong to root, so the checks at the end hold only if owner
  // and group were carried over to the replacement.
  ASSERT_EQ(0, ::chown(target.c_str(), uid_, gid_));
  ASSERT_EQ(0, ::chmod(target.c_str(), 0600));
  ASSERT_EQ(0, ReplaceFileContents(target, "new"));
  EXPECT_EQ("new", dir.Read("tree.snp"));
  struct stat st {};
  ASSERT_EQ(0, ::stat(target.c_str(), &st));
  EXPECT_EQ(uid_, st.st_uid);
  EXPECT_EQ(gid_, st.st_gid);
  EXPECT_EQ(0600u, st.st_mode & 07777);
}

TEST(AtomicFileWriter, MissingDirectoryReportsTheError) {
  testing::TempDir dir;
  // ReplaceFileContents returns the errno value itself, and 0 for success.
  EXPECT_EQ(ENOENT, ReplaceFileContents(dir.Path() + "none/x", "data"));
  std::string bytes;
  EXPECT_FALSE(ReadFileBytes(dir.Path() + "none/x", bytes));
}

TEST(ReadFileBytes, KeepsEveryByte) {
  testing::TempDir dir;
  // The length is given because a string built from the literal alone would end at the zero byte.
  // The six bytes also hold CR, LF and FF, which a text conversion could change.
  std::string data("a\0b\r\n\xff", 6);
  std::string path = dir.Write("bin", data);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(data, bytes);
}

// Every name in dir but "." and "..".
std::set<std::string> Entries(const std::string& dir) {
  // Sorted and without duplicates, so the order in which readdir delivers the names does not
  // matter when two listings are compared.
  std::set<std::string> names;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(d);
  return names;
}

// Returns once the other side has closed its end (or on an error), so a writer in this same thread
// must be finished before the call.
std::string ReadToEnd(int fd) {
  std::string bytes;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}

// The far end of a sink: what a write to its path delivers. The bytes are
// small enough for the pipe or socket buffer, so no second thread is needed.
struct Sink {
  // Empty when the sink could not be made; the test reports that as a failure.
  std::string path;
  // The default suits the null devices, which keep nothing that could be read back.
  std::function<std::string()> received = [] { return std::string(); };
};

Sink MakeFifo(const std::string& dir) {
  // Shared because a std::function must be copyable and a FifoReader is not. The lambda owns the
  // reader, so the FIFO's reading end stays open as long as a copy of the Sink lives.
  auto fifo = std::make_shared<testing::FifoReader>(dir + "pipe");
  return {fifo->Path(), [fifo] { return fifo->Received(); }};
}

Sink MakeListeningSocket(const std::string& dir) {
  Sink sink{dir + "sock"};
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, sink.path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 1) != 0)
    return {};
  // The kernel lets a client connect and send before accept is called, and holds the bytes until
  // then. So the writer can finish first and this picks them up afterwards. It closes the
  // listening socket as well and therefore works once.
  sink.received = [fd] {
    int peer = ::accept(fd, nullptr, nullptr);
    std::string bytes = peer >= 0 ? ReadToEnd(peer) : "";
    ::close(peer);
    ::close(fd);
    return bytes;
  };
  return sink;
}

// A private null device, so that a writer that replaced devices would spoil
// only this node and stop the test before it reaches /dev/null.
Sink MakeNullDevice(const std::string& dir) {
  Sink sink{dir + "null"};
  // Making a device node takes a privilege that ordinary users lack; the empty Sink then makes the
  // test report why.
  if (::mknod(sink.path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return {};
  return sink;
}

TEST(AtomicFileWriter, DevicesFifosAndSocketsAreWrittenInPlace) {
  testing::TempDir dir;
  struct Case {
    const char* what;
    std::function<Sink(const std::string&)> make;
    // Whether the bytes written can be read back through received.
    bool delivers;
  };
  for (const Case& c : {
           Case{"a null device of our own", MakeNullDevice, false},
           Case{"/dev/null", [](const std::string&) { return Sink{"/dev/null"}; }, false},
           Case{"a FIFO", MakeFifo, true},
           Case{"a listening socket", MakeListeningSocket, true},
       }) {
    Sink sink = c.make(dir.Path());
    if (sink.path.empty()) {
      ADD_FAILURE() << "cannot make " << c.what << ": " << std::strerror(errno);
      continue;
    }
    const mode_t kind = testing::FileKind(sink.path);
    {
      // The writer has to be gone before received is called, which reads until the last writing
      // end is closed.
      AtomicFileWriter writer(sink.path);
      ASSERT_TRUE(writer.IsOpen()) << c.what << ": " << std::strerror(writer.Error());
      EXPECT_TRUE(writer.WritesInPlace()) << c.what;
      EXPECT_TRUE(writer.Write("Protocol=\r\n"));
      EXPECT_TRUE(writer.Write("Host=\r\n"));
      EXPECT_TRUE(writer.Commit()) << c.what << ": " << std::strerror(writer.Error());
    }
    // An ASSERT, because the cases are ordered: a changed kind ends the test before the next sink
    // is touched.
    ASSERT_EQ(kind, testing::FileKind(sink.path)) << c.what << " is still what it was";
    if (c.delivers) {
      EXPECT_EQ("Protocol=\r\nHost=\r\n", sink.received()) << c.what;
    }
  }
  EXPECT_EQ((std::set<std::string>{"null", "pipe", "sock"}), Entries(dir.Path()))
      << "no copy beside any of them";
}

TEST(AtomicFileWriter, APathNamingAnOpenDescriptorIsWrittenToIt) {
  testing::TempDir dir;
  // A file opened to append, one already deleted, a pipe and a socket: each
  // takes the bytes where its descriptor stands.
  const std::string appended = dir.Write("out.snp", "first\n");
  int appendFd = ::open(appended.c_str(), O_WRONLY | O_APPEND);
  std::FILE* unnamed = std::tmpfile();
  int pipeFds[2], socketFds[2];
  ASSERT_EQ(0, ::pipe(pipeFds));
  ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, socketFds));
  // A single read, not ReadToEnd: the test keeps the writing ends open itself, so waiting for
  // their close would never end. Both writes are in the buffer by then.
  auto readPiece = [](int fd) {
    char buffer[64];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  };
  struct Case {
    const char* what;
    int fd;
    std::function<std::string()> received;
  };
  const Case cases[] = {
      {"a file opened to append", appendFd, [&] { return dir.Read("out.snp"); }},
      {"a deleted file", ::fileno(unnamed),
       [&] {
         // Reading has to start at the beginning again, as the writes went through the same open
         // file.
         std::rewind(unnamed);
         char buffer[64];
         return std::string(buffer, std::fread(buffer, 1, sizeof buffer, unnamed));
       }},
      {"a pipe", pipeFds[1], [&] { return readPiece(pipeFds[0]); }},
      {"a socket", socketFds[0], [&] { return readPiece(socketFds[1]); }},
  };
  for (const Case& c : cases) {
    const std::string fd = std::to_string(c.fd);
    // Two spellings of the same descriptor, each with a writer of its own, so every target gets
    // the line twice.
    for (const std::string& path : {"/dev/fd/" + fd, "/proc/self/fd/" + fd}) {
      AtomicFileWriter writer(path);
      ASSERT_TRUE(writer.IsOpen()) << path << ": " << std::strerror(writer.Error());
      EXPECT_TRUE(writer.WritesInPlace()) << c.what;
      EXPECT_TRUE(writer.Write("tree\n"));
      EXPECT_TRUE(writer.Commit()) << c.what << ": " << std::strerror(writer.Error());
    }
    // The second line follows the first only when the writer goes on from the descriptor's
    // position. Opening the deleted file afresh would start at 0 and leave one line. The "first"
    // that stays in front shows that the appended file was not cut to zero length either.
    EXPECT_EQ(std::string(c.fd == appendFd ? "first\n" : "") + "tree\ntree\n", c.received())
        << c.what;
  }
  EXPECT_EQ(std::set<std::string>{"out.snp"}, Entries(dir.Path())) << "no copy is left";
  EXPECT_EQ(EBADF, ReplaceFileContents("/dev/fd/999999", "x")) << "a descriptor not open";
  for (int fd : {appendFd, pipeFds[0], pipeFds[1], socketFds[0], socketFds[1]}) ::close(fd);
  std::fclose(unnamed);
}

TEST(AtomicFileWriter, SinksWorkWithoutTheFileAccessOverride) {
  testing::TempDir dir;
  // The statement runs in a forked child, so the parent keeps its capabilities. The exit status is
  // what comes back, hence the checks joined into ok. _Exit runs no destructors, which leaves dir
  // for the parent to remove.
  EXPECT_EXIT(
      {
        testing::DropFileAccessOverride();
        testing::FifoReader fifo(dir.Path() + "pipe");
        bool ok = ReplaceFileContents("/dev/null", "tree") == 0 &&
                  ReplaceFileContents(fifo.Path(), "tree") == 0 && fifo.Received() == "tree" &&
                  testing::FileKind("/dev/null") == S_IFCHR &&
                  testing::FileKind(fifo.Path()) == S_IFIFO;
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(AtomicFileWriter, AFullDeviceReportsDiskFull) {
  // Linux's /dev/full opens like any other device and fails each write with ENOSPC, which stands
  // in for a full disk.
  AtomicFileWriter writer("/dev/full");
  ASSERT_TRUE(writer.IsOpen());
  EXPECT_FALSE(writer.Write("more than nothing"));
  // Commit must not succeed after a failed Write, and the first error must still be there to
  // report afterwards.
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(ENOSPC, writer.Error());
  EXPECT_EQ(ENOSPC, ReplaceFileContents("/dev/full", "x"));
  EXPECT_EQ(S_IFCHR, testing::FileKind("/dev/full"));
}

TEST(AtomicFileWriter, DirectoriesAndBlockDevicesAreRefused) {
  testing::TempDir dir;
  ASSERT_EQ(0, ::mkdir((dir.Path() + "folder").c_str(), 0755));
  dir.Write("folder/inside.htm", "kept");
  ASSERT_EQ(0, ::symlink("folder", (dir.Path() + "to-folder").c_str()));
  // Creating a block device needs root's rights. Without them its case is skipped and the count at
  // the end is 2 names (folder, to-folder) instead of 3.
  const bool haveBlock =
      ::mknod((dir.Path() + "disk").c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0;
  struct Case {
    const char* name;
    int error;
    // The kind of the path itself, links not followed: to-folder stays a link, although it is
    // refused with EISDIR because of the folder it leads to.
    mode_t kind;
  };
  for (const Case& c : {Case{"folder", EISDIR, S_IFDIR}, Case{"to-folder", EISDIR, S_IFLNK},
                        Case{"disk", ENOTSUP, S_IFBLK}}) {
    if (c.kind == S_IFBLK && !haveBlock) continue;
    const std::string path = dir.Path() + c.name;
    AtomicFileWriter writer(path);
    EXPECT_FALSE(writer.IsOpen()) << c.name;
    // Write and Commit may be called on a writer that did not open: they return false and leave
    // the reason in Error unchanged.
    EXPECT_FALSE(writer.Write("x")) << c.name;
    EXPECT_FALSE(writer.Commit()) << c.name;
    EXPECT_EQ(c.error, writer.Error()) << c.name;
    EXPECT_EQ(c.error, ReplaceFileContents(path, "x")) << c.name;
    EXPECT_EQ(c.kind, testing::FileKind(path)) << c.name;
  }
  EXPECT_EQ("kept", dir.Read("folder/inside.htm"));
  EXPECT_EQ(haveBlock ? 3u : 2u, Entries(dir.Path()).size()) << "no copy is left beside them";
}

TEST(AtomicFileWriter, CopiesOfKilledRunsAreRemovedOthersStay) {
  testing::TempDir dir;
  const std::string target = dir.Write("site.ini", "old");
  // A run killed while it wrote the target.
  pid_t child = ::fork();
  if (child == 0) {
    // SIGKILL ends the child before this writer's destructor can run, so the unfinished copy stays
    // in the folder for the parent to find.
    AtomicFileWriter writer(target);
    writer.Write("half");
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  // Makes sure that the signal ended the child and not an ordinary exit, which could have tidied
  // up.
  ASSERT_TRUE(WIFSIGNALED(status));
  std::set<std::string> names = Entries(dir.Path());
  names.erase("site.ini");
  ASSERT_EQ(1u, names.size()) << "the killed run left its copy";
  // The end of the name is random, so it is learnt from the listing: the one entry left besides
  // the target.
  const std::string killedCopy = *names.begin();

  struct Case {
    const char* name;
    // Whether the next replacement of site.ini should delete a plain file of this name.
    bool removed;
  };
  const Case cases[] = {
      {".site.ini.velquin-new~Ab12Cd", true},  // as mkstemp names them
      {".site.ini.velquin-new~Ab12C", false},  // not six characters
      {".site.ini.velquin-new~Ab12Cde", false},
      {".site.ini.velquin-new~Ab 2Cd", false},   // not one of mkstemp's characters
      {".other.ini.velquin-new~Ab12Cd", false},  // another target's
      {"site.ini.velquin-new~Ab12Cd", false},
      // Names a person gives a file of theirs.
      {".site.ini.new-backup", false},
      {".site.ini.new-Draft1", false},
      {".site.ini.new-Ab12Cd", false},
  };
  for (const Case& c : cases) dir.Write(c.name, "left over");
  // The link, the folder and the second hard link below have names that fit the pattern in full,
  // with six characters after the "~". They are expected to stay because of what they are, not
  // because of how they are called.
  ASSERT_EQ(0, ::symlink("site.ini", (dir.Path() + ".site.ini.velquin-new~Link12").c_str()));
  ASSERT_EQ(0, ::mkdir((dir.Path() + ".site.ini.velquin-new~Fold12").c_str(), 0700));
  // A second name of a file of the user's.
  ASSERT_EQ(0, ::link((dir.Path() + ".site.ini.new-backup").c_str(),
                      (dir.Path() + ".site.ini.velquin-new~Hard12").c_str()));

  // A writer still filling its copy, in this process: its lock keeps the copy.
  AtomicFileWriter busy(target);
  ASSERT_TRUE(busy.Write("busy"));
  // Listed after busy has begun, so that its copy is among the names that must survive.
  const std::set<std::string> before = Entries(dir.Path());

  ASSERT_EQ(0, ReplaceFileContents(target, "new"));
  EXPECT_EQ("new", dir.Read("site.ini"));
  std::set<std::string> expected = before;
  // Two names may go: the killed child's copy and the one table entry marked as removed. Comparing
  // the whole set also catches a file deleted by mistake or a new copy left over.
  expected.erase(killedCopy);
  for (const Case& c : cases) {
    if (c.removed) expected.erase(c.name);
  }
  EXPECT_EQ(expected, Entries(dir.Path()))
      << "the busy copy, the links, the folder and the other names stay";
  // The hard link's other name still has its contents, so the file was not emptied through the
  // link.
  EXPECT_EQ("left over", dir.Read(".site.ini.new-backup"));

  // The replacement in between does not disturb a writer already at work: it commits last, and its
  // contents win over "new".
  ASSERT_TRUE(busy.Commit()) << std::strerror(busy.Error());
  EXPECT_EQ("busy", dir.Read("site.ini"));
  // The copy's own name disappears as it takes the target's, so the folder holds one name less
  // than before.
  EXPECT_EQ(expected.size() - 1, Entries(dir.Path()).size()) << "the busy copy became the file";
}

}  // namespace
}  // namespace velquin
