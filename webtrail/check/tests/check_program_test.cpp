// The webtrail program's headless check, run as a user runs it, with a
// device or a FIFO as the snapshot file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/testing/fifo_reader.h"
#include "platform/testing/file_kind.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temp_dir.h"
#include "platform/version.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::FifoReader;
using velquin::testing::FileKind;
using velquin::testing::ProgramRun;
using velquin::testing::RunAs;
using velquin::testing::RunProgram;
using velquin::testing::TempDir;

// Holds a site of two documents, index.htm with one link to a.htm. The root and that link are the
// "2 nodes" of the summaries expected below, and nothing in the site is broken, so an exit status
// other than 0 comes from the snapshot or the command line.
class CheckProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // Readable by the unprivileged user too.
    ::chmod(site_.Path().c_str(), 0755);
    ::chmod(site_.Write("index.htm", "<a href=\"a.htm\">a</a>").c_str(), 0644);
    ::chmod(site_.Write("a.htm", "no links").c_str(), 0644);
  }
  // Checks the small site with its snapshot sent to the given path, run as the given user.
  ProgramRun Check(const std::string& snapshot, RunAs as) {
    return RunProgram({ProgramDirectory() + "webtrail", "--check", site_.Path(), "index.htm",
                       "--snapshot", snapshot},
                      as);
  }
  TempDir site_;
};

TEST_F(CheckProgram, ASnapshotOnAReadOnlyFileSystemSaysSo) {
  // A read-only file system of the check's own, in a mount namespace.
  const std::string mounted = site_.Path() + "ro";
  // The mount point is made before the namespace exists, since the shell inside expects to find
  // it.
  ASSERT_EQ(0, ::mkdir(mounted.c_str(), 0755));
  const std::string snapshot = mounted + "/tree.snp";
  // unshare -rm gives the run its own user and mount namespaces, so the tmpfs is not seen outside
  // it. The shell takes the mount point as $1, shifts it away and replaces itself with the rest,
  // so the status that arrives is webtrail's own; 99 stands for a mount that failed.
  ProgramRun run = RunProgram({"/usr/bin/unshare", "-rm", "/bin/sh", "-c",
                               "mount -t tmpfs -o ro tmpfs \"$1\" || exit 99; shift; exec \"$@\"",
                               "sh", mounted, ProgramDirectory() + "webtrail", "--check",
                               site_.Path(), "index.htm", "--snapshot", snapshot});
  // Some systems and containers forbid such namespaces. That says nothing about webtrail, so the
  // test is skipped and not failed.
  if (run.status == 99 || run.err.find("unshare:") == 0) {
    GTEST_SKIP() << "no mount namespace to be had: " << run.err;
  }
  // The site is clean, so the 2 is due to the snapshot alone. The summary still follows the error,
  // which shows that the check was finished.
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("webtrail: cannot write the snapshot " + snapshot +
                ": ERROR 77: Read-only file system\n"
                "2 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n",
            run.err);
}

TEST_F(CheckProgram, SnapshotToDevicesAndFifosLeavesThemInPlace) {
  for (RunAs as : {RunAs::ThisUser, RunAs::UnprivilegedUser}) {
    SCOPED_TRACE(as == RunAs::ThisUser ? "this user" : "unprivileged user");
    ProgramRun run = Check("/dev/null", as);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("2 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n", run.err);
    // A snapshot put in place by renaming a new file over the old name would turn the device into
    // a regular file, for a user allowed to do so. The kind of file is therefore looked at after
    // the run, here and for the FIFO.
    ASSERT_EQ(S_IFCHR, FileKind("/dev/null"));

    // Each round makes the FIFO again under the same name, which is why the round ends by
    // unlinking it.
    FifoReader fifo(site_.Path() + "tree.snp");
    ASSERT_FALSE(fifo.Path().empty());
    ::chmod(fifo.Path().c_str(), 0622);
    run = Check(fifo.Path(), as);
    EXPECT_EQ(0, run.status) << run.err;
    std::string snapshot = fifo.Received();
    // A find result of 0 means that the text begins with the root's block; the link's block is
    // looked for anywhere after it.
    EXPECT_EQ(0u, snapshot.find("Protocol=\r\nHost=\r\nLocation=" + site_.Path() +
                                "\r\nName=index.htm\r\n"))
        << snapshot;
    EXPECT_NE(std::string::npos, snapshot.find("\r\nName=a.htm\r\n")) << snapshot;
    EXPECT_EQ(S_IFIFO, FileKind(fifo.Path()));
    ::unlink(fifo.Path().c_str());
  }
}

TEST_F(CheckProgram, SnapshotToStandardOutputWhateverItIs) {
  // The run's standard output is a file that has no name.
  ProgramRun run = Check("/dev/stdout", RunAs::ThisUser);
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(
      0u, run.out.find("Protocol=\r\nHost=\r\nLocation=" + site_.Path() + "\r\nName=index.htm\r\n"))
      << run.out;
  // There is one block for each of the two nodes. Report lines mixed into the same stream would
  // raise the count.
  EXPECT_EQ(22u, std::count(run.out.begin(), run.out.end(), '\n')) << "two blocks of eleven lines";
}

// Writes to /dev/full fail with "no space left on device", which gives a full disk without filling
// one.
TEST_F(CheckProgram, AFullDeviceIsReportedAsDiskFull) {
  ProgramRun run = Check("/dev/full", RunAs::ThisUser);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(
      "webtrail: cannot write the snapshot /dev/full: ERROR 61: Disk full\n"
      "2 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n",
      run.err);
}

TEST_F(CheckProgram, UnknownOptionsAreNamedWithExitStatusTwo) {
  const std::string webtrail = ProgramDirectory() + "webtrail";
  struct Case {
    std::vector<std::string> argv;
    std::string firstLine;
  };
  for (const Case& c : {
           Case{{webtrail, "--bogus"}, "webtrail: unknown option --bogus"},
           Case{{webtrail, "--check", site_.Path(), "index.htm", "--bogus"},
                "webtrail: unknown option --bogus"},
           Case{{webtrail, "--compare", "a.snp", "b.snp", "--bogus"},
                "webtrail: unknown option --bogus"},
           Case{{webtrail, "--check", site_.Path(), "nosuch.html"},
                "webtrail: root document nosuch.html not found in " + site_.Path()},
       }) {
    ProgramRun run = RunProgram(c.argv);
    EXPECT_EQ(2, run.status) << c.firstLine;
    // Compares the first line of the error output alone, so that more text may follow it. Without
    // a line break, find gives npos and substr returns the whole output.
    EXPECT_EQ(c.firstLine, run.err.substr(0, run.err.find('\n')));
    EXPECT_EQ("", run.out);
  }
}

TEST_F(CheckProgram, VersionAndHelpAnswerOnStandardOutput) {
  ProgramRun version = RunProgram({ProgramDirectory() + "webtrail", "--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(std::string("webtrail (Velquin site tools) ") + velquin::kVersion + "\n", version.out);

  ProgramRun help = RunProgram({ProgramDirectory() + "webtrail", "--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ("", help.err);
  for (const char* part : {"--check DATA_DIRECTORY ROOT_DOCUMENT", "--compare OLDER.SNP NEWER.SNP",
                           "N from 10 to 2147483637 (default: no limit", "--format text|json|csv",
                           "--exclude REGEX", "Exit status of --check"}) {
    EXPECT_NE(std::string::npos, help.out.find(part)) << part;
  }
  // Help wins wherever it stands among the words, even after a command's operands or in place of
  // them, and the text is the same as for --help alone.
  for (std::vector<std::string> words : {std::vector<std::string>{"--check", "--help"},
                                         {"--check", "site", "index.html", "-h"},
                                         {"--compare", "--help"}}) {
    // The program goes in front, so words[1] in the messages below is the command that was tried.
    words.insert(words.begin(), ProgramDirectory() + "webtrail");
    ProgramRun asked = RunProgram(words);
    EXPECT_EQ(0, asked.status) << words[1];
    EXPECT_EQ("", asked.err) << words[1];
    EXPECT_EQ(help.out, asked.out) << words[1];
  }
}

// The window is a program of its own beside webtrail, which loads no window
// library: without a command webtrail hands over to it.
TEST_F(CheckProgram, WithoutACommandTheWindowsProgramTakesOver) {
  // The environment given here holds a PATH and no DISPLAY, which the expected message depends on.
  ProgramRun noDisplay = RunProgram({ProgramDirectory() + "webtrail"}, RunAs::ThisUser,
                                    std::vector<std::string>{"PATH=/usr/bin:/bin"});
  EXPECT_EQ(2, noDisplay.status);
  EXPECT_EQ(
      "webtrail: no display to open the window on (DISPLAY is not set); use --check to "
      "check a site without one.\n",
      noDisplay.err);

  // Qt's offscreen platform needs no display, so the run gets past the display test and reaches
  // the argument.
  ProgramRun extra = RunProgram({ProgramDirectory() + "webtrail", "extra"}, RunAs::ThisUser,
                                std::vector<std::string>{"QT_QPA_PLATFORM=offscreen"});
  EXPECT_EQ(2, extra.status);
  EXPECT_NE(std::string::npos, extra.err.find("webtrail: unknown argument extra\n")) << extra.err;

  // A webtrail copied away from its window says so.
  TempDir alone;
  // The copy stands alone in a fresh directory, so the window's program is not found beside it.
  // The status is 1 here, unlike the 2 for a wrong argument.
  const std::string copy = alone.Path() + "webtrail";
  ASSERT_EQ(0, RunProgram({"/bin/cp", ProgramDirectory() + "webtrail", copy}).status);
  ProgramRun lost =
      RunProgram({copy}, RunAs::ThisUser, std::vector<std::string>{"QT_QPA_PLATFORM=offscreen"});
  EXPECT_EQ(1, lost.status);
  EXPECT_EQ("webtrail: cannot start the window " + alone.Path() +
                "webtrail-window: No such file or directory\n",
            lost.err);
}

}  // namespace
}  // namespace velquin::webtrail
