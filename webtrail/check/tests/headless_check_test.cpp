/*
 * Runs the check over small sites written to a temporary directory and compares its exit status,
 * its report or snapshot, and its messages. The fixture gives each test its own site, fixes the
 * time zone and can date files, so that snapshots can be compared byte for byte. RunCheck takes
 * the command's words and returns status, output and errors together; one test also starts the
 * real program, to get a snapshot to hold another against. The tests of option parsing need no
 * site and call ParseCheckOptions directly.
 */
#include "webtrail/check/headless_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <utime.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/directories.h"
#include "platform/testing/address_space.h"
#include "platform/testing/other_user.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/check/tests/check_run.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::TempDir;

// Tests call Write where a file's date may show in what they compare, and site_.Write where it
// does not matter. Paths are built as site_.Path() + name, which relies on Path() ending in a
// slash.
class HeadlessCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Snapshots print file times as local time, so the zone must be fixed for the expected dates
    // to hold on any machine. tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // Writes a file dated 2025-12-22 01:02:03 UTC.
  void Write(const std::string& name, const std::string& bytes) {
    std::string path = site_.Write(name, bytes);
    // Access time and modification time, in that order. 1766365323 is midnight UTC of that day,
    // 1766361600, plus 3723 seconds, which is 01:02:03.
    struct utimbuf times {
      1766365323, 1766365323
    };
    utime(path.c_str(), &times);
  }
  TempDir site_;
};

TEST_F(HeadlessCheckTest, SnapshotAndSummaryOfAFixtureSite) {
  // These pieces join to 110 bytes, the Size expected for the root below; a change to the markup
  // changes that number too.
  Write("index.htm",
        "<a href=\"a.htm\">a</a> <a href=\"gone.htm\">g</a> <img src=\"pic.gif\">"
        "<a href=\"http://example.invalid/r.htm\">r</a>");
  Write("a.htm", "");
  Write("pic.gif", "GIF");
  // The .gif line is what puts gimp in the Editor field of pic.gif; the .htm files have no mapping
  // and keep an empty one.
  Write("map.txt", "Directory=/srv/www\n.gif=gimp\n");
  const std::string dir = site_.Path();
  CheckRun run = RunCheck({dir, "index.htm", "--snapshot", "-", "--mappings", dir + "map.txt"});
  EXPECT_EQ(kCheckBroken, run.status);
  // Builds one node's eleven lines. Numbers are passed with the spaces the snapshot puts around
  // them, such as " 0 " or "-1 ", while text fields have none.
  auto block = [](const std::string& protocol, const std::string& host, const std::string& location,
                  const std::string& name, const std::string& parent, const std::string& level,
                  const std::string& size, const std::string& created, const std::string& editor,
                  const std::string& validated, const std::string& parsed) {
    return "Protocol=" + protocol + "\r\nHost=" + host + "\r\nLocation=" + location +
           "\r\nName=" + name + "\r\nParent=" + parent + "\r\nLevel=" + level + "\r\nSize=" + size +
           "\r\nCreated=" + created + "\r\nEditor=" + editor + "\r\nValidated=" + validated +
           "\r\nParsed=" + parsed + "\r\n";
  };
  // Nodes come in the order their links stand in the root. Parent is the row of the linking node,
  // counted from 0, so the root has -1 and the others 0. Validated is -1 for a file that was
  // found, 1 for the missing gone.htm and 0 for the remote link, which is not looked up. Parsed is
  // -1 for a.htm although it is empty, and 0 for the picture. The picture's Created has the date
  // without the time.
  std::string expected =
      block("", "", dir, "index.htm", "-1 ", " 0 ", " 110 ", "12/22/25 01:02:03", "", "-1 ",
            "-1 ") +
      block("", "", dir, "a.htm", " 0 ", " 1 ", " 0 ", "12/22/25 01:02:03", "", "-1 ", "-1 ") +
      block("", "", dir, "gone.htm", " 0 ", " 1 ", " 0 ", "", "", " 1 ", " 0 ") +
      block("", "", dir, "pic.gif", " 0 ", " 1 ", " 3 ", "12/22/25", "gimp", "-1 ", " 0 ") +
      block("http", "example.invalid", "/", "r.htm", " 0 ", " 1 ", " 0 ", "", "", " 0 ", " 0 ");
  EXPECT_EQ(expected, run.out);
  // The status is kCheckBroken because of gone.htm; the remote link is counted apart and not as
  // broken.
  EXPECT_EQ("5 nodes, 1 broken links to 1 targets, 1 remote, 0 unchecked\n", run.err);
}

TEST_F(HeadlessCheckTest, ExitStatuses) {
  Write("index.htm", "<a href=\"a.htm\">a</a>");
  Write("a.htm", "");
  std::string links;
  // Forty links to one file make forty nodes: a node stands for a link, not for a distinct target.
  // Read whole, many.htm therefore gives 41 nodes, the root included.
  for (int i = 0; i < 40; ++i) links += "<a href=\"a.htm\">a</a>";
  Write("many.htm", links);
  const std::string dir = site_.Path();
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string errStart;
  };
  // With a limit of 25 the table holds the root and 24 links, and those 24 are reported as
  // unchecked. The stop has its own status, distinct from a clean or a broken result.
  for (const Case& c : {
           Case{{dir, "index.htm"},
                kCheckClean,
                "2 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n"},
           Case{{dir, "absent.htm"},
                kUsageStatus,
                "webtrail: root document absent.htm not found in " + dir + "\n"},
           Case{{dir, "many.htm", "--max-links", "25"},
                kCheckStopped,
                "webtrail: the check stopped at 25 links, the limit that --max-links 25 "
                "sets; links beyond them were not read\n"
                "25 nodes, 0 broken links to 0 targets, 0 remote, 24 unchecked\n"},
           Case{{dir, "many.htm"},
                kCheckClean,
                "41 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n"},
           Case{{dir + "nowhere", "index.htm"},
                kUsageStatus,
                "webtrail: data directory " + dir + "nowhere does not exist\n"},
           Case{{dir + "index.htm", "index.htm"},
                kUsageStatus,
                "webtrail: " + dir + "index.htm is not a directory\n"},
           Case{{dir, "index.htm", "--snapshot", dir + "no/such/dir/x.snp"},
                kUsageStatus,
                "webtrail: cannot write the snapshot " + dir + "no/such/dir/x.snp: ERROR 76: "},
       }) {
    CheckRun run = RunCheck(c.words);
    EXPECT_EQ(c.status, run.status) << c.words[0] << " " << c.words[1];
    // Compares only the start of the messages, because the row for the unwritable snapshot leaves
    // out the system's own wording after "ERROR 76: ".
    EXPECT_EQ(c.errStart, run.err.substr(0, c.errStart.size())) << run.err;
  }
}

TEST_F(HeadlessCheckTest, WithoutMaxLinksASiteOfMoreThan1500LinksIsReadWhole) {
  // 40 pages of 40 pictures each under the root: 1641 nodes, more than the
  // 1500 a link table holds unless it is given another limit.
  constexpr int kPages = 40, kPicturesPerPage = 40;
  std::string root;
  for (int p = 0; p < kPages; ++p) {
    const std::string page = "page" + std::to_string(p) + ".htm";
    root += "<a href=\"" + page + "\">" + page + "</a>\n";
    std::string pictures;
    for (int i = 0; i < kPicturesPerPage; ++i) {
      const std::string picture = "p" + std::to_string(p) + "-" + std::to_string(i) + ".gif";
      pictures += "<img src=\"" + picture + "\">\n";
      site_.Write(picture, "GIF");
    }
    site_.Write(page, pictures);
  }
  site_.Write("index.htm", root);
  const int nodes = 1 + kPages + kPages * kPicturesPerPage;
  // Guards the test itself: with smaller constants the site would fit in 1500 links and the checks
  // below would prove nothing.
  ASSERT_GT(nodes, 1500);

  CheckRun run = RunCheck({site_.Path(), "index.htm", "--snapshot", "-"});
  EXPECT_EQ(kCheckClean, run.status) << run.err.substr(0, 400);
  EXPECT_EQ(std::to_string(nodes) + " nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n",
            run.err);
  // Counts occurrences in the snapshot. The leading line break in the texts searched for ties a
  // match to the start of a line.
  auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = run.out.find(text); at != std::string::npos; at = run.out.find(text, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(static_cast<size_t>(nodes), count("\r\nParsed="));
  // The root and every page were read, down to the last page's last picture.
  EXPECT_EQ(static_cast<size_t>(1 + kPages), count("\r\nParsed=-1 \r\n"));
  // Pages and pictures count from 0, so this is the last picture of the last page; the line breaks
  // on both sides make the whole name match, once.
  EXPECT_EQ(1u, count("\r\nName=p39-39.gif\r\n"));
}

// A child process's check whose address space has no room for another
// thread's stack: the workers, the snapshot's formatting threads and the
// thread that writes it beside the report all fall back to the caller's
// thread, and the snapshot is that of a check with threads. The exit status
// tells the outcome.
[[noreturn]] void CheckWithoutRoomForThreads(const std::string& dir, const std::string& expected) {
  // Exit status 4 means the cap could not be set, 5 that no snapshot could be opened, 1 that the
  // check was not clean or its bytes differ, and 0 that all agreed. The cap stays on the process,
  // so this must run in a child. _Exit ends it at once, without exit handlers or static
  // destructors.
  if (!velquin::testing::CapAddressSpace(7u << 20)) std::_Exit(4);
  const std::string path = dir + "without-threads.snp";
  CheckRun run = RunCheck({dir, "index.htm", "--snapshot", path, "--jobs", "8"});
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) std::_Exit(5);
  std::string written;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) written.append(buffer, n);
  std::fclose(file);
  std::_Exit(run.status == kCheckClean && written == expected ? 0 : 1);
}

TEST_F(HeadlessCheckTest, WithoutThreadsToBeHadTheSnapshotIsStillWrittenWhole) {
  // 100 pages of 100 pictures: rows enough for several pieces of snapshot.
  std::string root;
  // The pages share the same 100 picture files, yet each link is a row of its own: 1 root, 100
  // pages and 10000 pictures make 10101 rows.
  for (int p = 0; p < 100; ++p) {
    const std::string page = "page" + std::to_string(p) + ".htm";
    root += "<a href=\"" + page + "\">" + page + "</a>\n";
    std::string pictures;
    for (int i = 0; i < 100; ++i) pictures += "<img src=\"p" + std::to_string(i) + ".gif\">\n";
    site_.Write(page, pictures);
  }
  site_.Write("index.htm", root);
  for (int i = 0; i < 100; ++i) site_.Write("p" + std::to_string(i) + ".gif", "GIF");
  // Checked by the program, so that this process starts no thread whose
  // stack a later thread could take over despite the cap.
  const std::string path = site_.Path() + "with-threads.snp";
  // Both snapshots are taken of the same unchanged site. The snapshot files lie inside it, but no
  // page links to them, so they add no rows.
  ASSERT_EQ(kCheckClean,
            velquin::testing::RunProgram({ProgramDirectory() + "webtrail", "--check", site_.Path(),
                                          "index.htm", "--snapshot", path})
                .status);
  const std::string expected = site_.Read("with-threads.snp");
  // Makes sure the snapshot is large enough for the comparison to mean something: above a million
  // bytes for the 10101 rows.
  ASSERT_GT(expected.size(), 1000000u);
  // EXPECT_EXIT runs the call in a child process, which keeps the cap on address space away from
  // this process and the tests after it.
  EXPECT_EXIT(CheckWithoutRoomForThreads(site_.Path(), expected), ::testing::ExitedWithCode(0), "");
}

TEST_F(HeadlessCheckTest, ASelfLinkThroughAPathTheSystemCannotFollowEnds) {
  // nosuchdir does not exist, so the system could not follow this path; the check is clean because
  // the name is folded to folded.htm first. Two nodes, the root and its link, show that the page
  // is not read again without end.
  Write("folded.htm", "<a href=\"nosuchdir/../folded.htm\">self</a>");
  // 4100 slashes are more than the 4096 bytes Linux allows for a path. The link is counted as
  // broken, after a message, and the check still ends.
  Write("long.htm", "<a href=\"" + std::string(4100, '/') + "\">self</a>");
  struct Case {
    const char* root;
    int status;
    std::string err;
  };
  for (const Case& c : {
           Case{"folded.htm", kCheckClean,
                "2 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n"},
           Case{"long.htm", kCheckBroken,
                "Webtrail: ERROR 52 occurred trying to get Mappings.\n"
                "2 nodes, 1 broken links to 1 targets, 0 remote, 0 unchecked\n"},
       }) {
    CheckRun run = RunCheck({site_.Path(), c.root});
    EXPECT_EQ(c.status, run.status) << c.root;
    EXPECT_EQ(c.err, run.err) << c.root;
  }
}

TEST_F(HeadlessCheckTest, SnapshotFileReplacesTheOldOneWhole) {
  Write("index.htm", "<a href=\"a.htm\">a</a>");
  Write("a.htm", "");
  std::string snapshot = site_.Write("tree.snp", "old contents");
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--snapshot", snapshot});
  EXPECT_EQ(kCheckClean, run.status);
  std::string written = site_.Read("tree.snp");
  EXPECT_EQ(0u, written.find("Protocol=\r\nHost=\r\nLocation="));
  // Two nodes of eleven lines each.
  EXPECT_EQ(22u, static_cast<size_t>(std::count(written.begin(), written.end(), '\n')));
  EXPECT_EQ("", run.out);
}

TEST_F(HeadlessCheckTest, AsRootASnapshotOverAUsersFileStaysTheirs) {
  const std::optional<testing::OtherUser> other = testing::OtherUserIfRoot();
  // The file must belong to somebody other than the one who runs the check, and giving a file away
  // takes root.
  if (!other) GTEST_SKIP() << "needs root and a user nobody: only root gives files away";
  Write("index.htm", "");
  const std::string snapshot = site_.Write("theirs.snp", "old contents");
  // Owner, group and mode are set to values that a file newly made by root would not have by
  // itself, so the checks below show that they were carried over.
  ASSERT_EQ(0, ::chown(snapshot.c_str(), other->uid, other->gid));
  ASSERT_EQ(0, ::chmod(snapshot.c_str(), 0600));
  EXPECT_EQ(kCheckClean, RunCheck({site_.Path(), "index.htm", "--snapshot", snapshot}).status);
  struct stat st;
  ASSERT_EQ(0, ::stat(snapshot.c_str(), &st));
  EXPECT_EQ(other->uid, st.st_uid);
  EXPECT_EQ(other->gid, st.st_gid);
  // The mask drops the file type from st_mode and keeps the permission bits.
  EXPECT_EQ(0600u, st.st_mode & 07777);
  EXPECT_EQ(0u, site_.Read("theirs.snp").find("Protocol="));
}

TEST_F(HeadlessCheckTest, RelativeDataDirectoryAndLogicalDirectory) {
  // The link starts with a slash, so the base decides: under www it means www/img/a.gif, which is
  // absent, and under the logical directory it means img/a.gif, which exists.
  Write("www/index.htm", "<a href=\"/img/a.gif\">a</a>");
  Write("img/a.gif", "GIF");
  ASSERT_EQ(0, chdir(site_.Path().c_str()));
  CheckRun plain = RunCheck({"www", "index.htm", "--snapshot", "-"});
  EXPECT_EQ(kCheckBroken, plain.status) << "an absolute link is taken from the data directory";
  // A data directory given as the relative "www" appears in the snapshot as a full path with a
  // closing slash.
  EXPECT_NE(std::string::npos, plain.out.find("Location=" + site_.Path() + "www/\r\n"));
  CheckRun logical = RunCheck({"www", "index.htm", "--logical-directory", site_.Path()});
  EXPECT_EQ(kCheckClean, logical.status) << logical.err;
}

TEST_F(HeadlessCheckTest, ARelativeLogicalDirectoryIsTakenFromTheWorkingFolder) {
  Write("www/index.htm", "<img src=\"/img/a.gif\"><img src=\"/img/gone.gif\">");
  Write("img/a.gif", "GIF");
  ASSERT_EQ(0, chdir((site_.Path() + "www").c_str()));
  // From www, "../" is the site's top folder. a.gif is found there, so gone.gif alone is reported,
  // by its full path.
  CheckRun report = RunCheck({".", "index.htm", "--logical-directory", "../"});
  EXPECT_EQ(kCheckBroken, report.status) << report.err;
  EXPECT_EQ("BROKEN  " + site_.Path() + "img/gone.gif\n  linked from index.htm\n", report.out);
  // "../www/../" names the same folder by a detour; the snapshot must show it folded.
  CheckRun snapshot =
      RunCheck({".", "index.htm", "--logical-directory", "../www/../", "--snapshot", "-"});
  const std::string imageLocation = "\r\nLocation=" + site_.Path() + "img/\r\n";
  const size_t first = snapshot.out.find(imageLocation);
  ASSERT_NE(std::string::npos, first) << snapshot.out;
  // The second search starts after the first match, so both pictures, the found and the missing
  // one, must carry the folded location.
  EXPECT_NE(std::string::npos, snapshot.out.find(imageLocation, first + 1)) << snapshot.out;
  ASSERT_EQ(0, chdir("/"));
}

TEST_F(HeadlessCheckTest, ALinkAboveTheDataDirectoryIsBrokenAndNothingThereIsRead) {
  // The second link climbs more levels than it needs: at the top of the file system ".." stays
  // there, so it ends at /etc/passwd.
  Write("www/index.htm",
        "<a href=\"../outside.htm\">o</a><a href=\"../../../../../../../../etc/passwd\">p</a>");
  // A bait: if this page were read, its link would add a node for secret.htm.
  Write("outside.htm", "<a href=\"secret.htm\">");
  const std::string www = site_.Path() + "www/";
  const std::string snapshot = site_.Path() + "tree.snp";
  CheckRun run = RunCheck({www, "index.htm", "--snapshot", snapshot});
  EXPECT_EQ(kCheckBroken, run.status);
  EXPECT_EQ("BROKEN  " + site_.Path() + "outside.htm: outside the data directory\n" +
                "  linked from index.htm\n" +
                "BROKEN  /etc/passwd: outside the data directory\n  linked from index.htm\n",
            run.out);
  EXPECT_EQ("3 nodes, 2 broken links to 2 targets, 0 remote, 0 unchecked\n", run.err);
  // Neither its size nor its date was looked up, nor its links read.
  const std::string written = site_.Read("tree.snp");
  // Size 0 and an empty Created are what a missing file gets as well, though outside.htm does
  // exist.
  for (const std::string name : {"outside.htm", "passwd"}) {
    const std::string block = "Name=" + name + "\r\nParent= 0 \r\nLevel= 1 \r\nSize= 0 \r\n" +
                              "Created=\r\nEditor=\r\nValidated= 1 \r\nParsed= 0 \r\n";
    EXPECT_NE(std::string::npos, written.find(block)) << name << "\n" << written;
  }
  EXPECT_EQ(std::string::npos, written.find("secret.htm"));

  CheckRun json = RunCheck({www, "index.htm", "--format", "json"});
  EXPECT_NE(std::string::npos, json.out.find("\"reason\": \"outside the data directory\""))
      << json.out;
  // Served as the logical directory, the folder above is the site's.
  CheckRun logical = RunCheck({www, "index.htm", "--logical-directory", site_.Path(), "--quiet"});
  // Now outside.htm is read and brings in secret.htm, hence 4 nodes. The two broken ones are
  // secret.htm, which does not exist, and /etc/passwd, which is still outside.
  EXPECT_EQ("4 nodes, 2 broken links to 2 targets, 0 remote, 0 unchecked\n", logical.err);
}

TEST_F(HeadlessCheckTest, ADocumentLargerThanTheMostIsLeftUnreadAndReported) {
  Write("index.htm", "<a href=\"big.htm\">b</a><a href=\"small.htm\">s</a>");
  // 19 bytes of link and 200 spaces make 219 bytes: over the limit of 100 and under the later one
  // of 300. index.htm has 48 bytes and passes both.
  Write("big.htm", "<a href=\"gone.htm\">" + std::string(200, ' '));
  Write("small.htm", "");
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--max-document-size", "100"});
  // An unreadable document gives the same status as a broken link, but the summary counts it
  // apart, with 0 broken.
  EXPECT_EQ(kCheckBroken, run.status);
  EXPECT_EQ("UNREADABLE big.htm: File too large\n  linked from index.htm\n", run.out);
  // The window's message for a document it cannot open comes first.
  EXPECT_EQ(
      "Webtrail: ERROR 78 occurred trying to get Mappings.\n"
      "3 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked, 1 unreadable\n",
      run.err);
  // Once big.htm fits, its link is followed and the missing gone.htm comes to light.
  CheckRun whole = RunCheck({site_.Path(), "index.htm", "--max-document-size", "300"});
  EXPECT_EQ("BROKEN  gone.htm\n  linked from big.htm\n", whole.out);
  // A root that is not read would leave a check of nothing.
  CheckRun root = RunCheck({site_.Path(), "big.htm", "--max-document-size", "100"});
  EXPECT_EQ(kUsageStatus, root.status);
  EXPECT_EQ("webtrail: root document " + site_.Path() +
                "big.htm cannot be read: File too large (219 bytes, more than "
                "--max-document-size 100)\n",
            root.err);
}

TEST_F(HeadlessCheckTest, AMappingsFileWithoutLinesIsRefusedWithTheLine) {
  Write("index.htm", "");
  // /dev/zero gives zero bytes without end and never a line break, so reading has to stop at the
  // limit for one line.
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--mappings", "/dev/zero"});
  EXPECT_EQ(kUsageStatus, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_NE(std::string::npos,
            run.err.find("webtrail: cannot read the mappings file /dev/zero: line 1 is longer "
                         "than 65536 bytes\n"))
      << run.err;
}

// The table of editors has 101 rows: mappings past them are left out, and
// the check says so.
TEST_F(HeadlessCheckTest, MappingsPastTheTablesRowsAreLeftOutAndTold) {
  Write("index.htm", "");
  std::string mappings;
  // 103 different endings, .e0 to .e102, against 101 rows leave 2 over. The message appears even
  // with --quiet, and the status stays clean.
  for (int i = 0; i < 103; ++i) mappings += ".e" + std::to_string(i) + "=/usr/bin/app\n";
  Write("map.txt", mappings);
  const std::string file = site_.Path() + "map.txt";
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--mappings", file, "--quiet"});
  EXPECT_EQ(kCheckClean, run.status);
  EXPECT_EQ("webtrail: the mappings file " + file +
                " holds 2 mappings more than the 101 a table holds: they were left out\n"
                "1 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n",
            run.err);
}

TEST_F(HeadlessCheckTest, AMappingsFileWithoutAnEndIsRefusedAtTheMostBytes) {
  Write("index.htm", "");
  // Random bytes hold a line break about once in 256, so the limit of 65536 for a line is
  // practically never met and the limit for the whole file, 16777216 bytes, stops the reading.
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--mappings", "/dev/urandom"});
  EXPECT_EQ(kUsageStatus, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_NE(std::string::npos,
            run.err.find("webtrail: cannot read the mappings file /dev/urandom: it is longer "
                         "than 16777216 bytes\n"))
      << run.err;
}

// Each row has one fault and expects the whole message. "4x" and "64M" show that a number with
// anything after it is refused, not cut to its digits.
TEST(ParseCheckOptions, RefusesBadUsage) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  for (const Case& c : {
           Case{{"dir"}, "--check takes a data directory and a root document"},
           Case{{"dir", "root", "extra"}, "--check takes a data directory and a root document"},
           Case{{"dir", "root", "--max-links"}, "--max-links needs a value"},
           Case{{"dir", "root", "--max-links", "many"},
                "--max-links takes a whole number from 10 to 2147483637, not \"many\""},
           Case{{"dir", "root", "--max-links", "5"},
                "--max-links takes a whole number from 10 to 2147483637, not \"5\""},
           Case{{"dir", "root", "--jobs", "0"},
                "--jobs takes a whole number from 1 to 64, not \"0\""},
           Case{{"dir", "root", "--jobs", "4x"},
                "--jobs takes a whole number from 1 to 64, not \"4x\""},
           Case{
               {"dir", "root", "--max-document-size", "0"},
               "--max-document-size takes a whole number from 1 to 9223372036854775807, not \"0\""},
           Case{{"dir", "root", "--max-document-size", "64M"},
                "--max-document-size takes a whole number from 1 to 9223372036854775807, not "
                "\"64M\""},
           Case{{"dir", "root", "--verbose"}, "unknown option --verbose"},
       }) {
    std::string error;
    EXPECT_FALSE(ParseCheckOptions(c.words, error));
    EXPECT_EQ(c.error, error);
  }
  std::string error;
  // Options may stand before, between or after the two names, and the lone "-" is taken as the
  // value of --snapshot, not as an option.
  std::optional<CheckOptions> options =
      ParseCheckOptions({"--max-links", "100000", "d", "r", "--snapshot", "-"}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(100000, options->maxLinks);
  EXPECT_EQ("-", options->snapshot.value());
  EXPECT_EQ(std::nullopt, ParseCheckOptions({"d", "r"}, error)->maxLinks)
      << "no limit unless one is asked for";
  EXPECT_EQ(3, ParseCheckOptions({"d", "r", "--jobs", "3"}, error)->jobs.value());
  // Without --jobs the field stays empty, so the code that runs the check can tell "not given"
  // from a number.
  EXPECT_EQ(std::nullopt, ParseCheckOptions({"d", "r"}, error)->jobs);
}

}  // namespace
}  // namespace velquin::webtrail
