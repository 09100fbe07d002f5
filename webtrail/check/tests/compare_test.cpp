// Two snapshots written by the check from two states of one site, compared
// by target as a cron job compares them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "webtrail/check/compare_command.h"
#include "webtrail/check/headless_check.h"
#include "webtrail/check/tests/check_run.h"
#include "webtrail/engine/snapshots/snapshot_file.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::TempDir;

// GoogleTest makes a new fixture object for each test, so every test starts with its own pair of
// snapshots and may add files to files_ without disturbing another.
class CompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const SnapshotPair pair = WriteSnapshotPair(files_);
    older_ = pair.older;
    newer_ = pair.newer;
  }

  TempDir files_;
  std::string older_, newer_;
};

// Targets whose state is the same in both snapshots are left out of the report: a.htm and
// shared.gif work in both, and kept-broken.htm is missing in both. A target linked from two pages,
// such as repaired.htm, is listed once with both pages under it.
TEST_F(CompareTest, ListsWhatBrokeWasRepairedAppearedAndDisappearedByTarget) {
  CheckRun run = RunCompare({older_, newer_});
  EXPECT_EQ(kCompareSomethingBroke, run.status);
  EXPECT_EQ(
      "BROKEN  new-missing.htm\n"
      "  linked from a.htm\n"
      "BROKEN  broke.htm\n"
      "  linked from index.htm\n"
      "REPAIRED  repaired.htm\n"
      "  linked from a.htm\n"
      "  linked from index.htm\n"
      "APPEARED  added.htm\n"
      "  linked from index.htm\n"
      "DISAPPEARED  removed.htm\n"
      "  linked from index.htm\n",
      run.out);
  // The two broken ones differ in kind: broke.htm worked before, while new-missing.htm was not
  // linked at all. A new target that is missing counts as broken, not as appeared. The summary
  // goes to the error stream, which leaves standard output to the report.
  EXPECT_EQ("2 became broken, 1 repaired, 1 appeared, 1 disappeared\n", run.err);

  // The newer snapshot still holds broken targets, yet against itself nothing has changed. The
  // status tells of changes, not of whether broken links exist.
  CheckRun same = RunCompare({newer_, newer_});
  EXPECT_EQ(kCompareNothingBroke, same.status);
  EXPECT_EQ("", same.out);
  EXPECT_EQ("0 became broken, 0 repaired, 0 appeared, 0 disappeared\n", same.err);

  // Backwards, what was repaired broke again; a broken target that is gone
  // has disappeared, not been repaired.
  CheckRun back = RunCompare({newer_, older_});
  EXPECT_EQ(kCompareSomethingBroke, back.status);
  EXPECT_EQ(
      "BROKEN  repaired.htm\n"
      "  linked from a.htm\n"
      "  linked from index.htm\n"
      "REPAIRED  broke.htm\n"
      "  linked from index.htm\n"
      "APPEARED  removed.htm\n"
      "  linked from index.htm\n"
      "DISAPPEARED  new-missing.htm\n"
      "  linked from a.htm\n"
      "DISAPPEARED  added.htm\n"
      "  linked from index.htm\n",
      back.out);
  // The two that disappeared are new-missing.htm, broken in the first snapshot, and added.htm,
  // which worked there. Neither is linked in the second.
  EXPECT_EQ("1 became broken, 1 repaired, 1 appeared, 2 disappeared\n", back.err);
}

// Parsing the report instead of comparing its text leaves spacing and line breaks free to change,
// while the keys, the counts and the order of targets and pages stay fixed.
TEST_F(CompareTest, TheJsonFormReadsBackWithPythonsJsonModule) {
  CheckRun run = RunCompare({older_, newer_, "--format", "json"});
  EXPECT_EQ(kCompareSomethingBroke, run.status);
  EXPECT_EQ("2 became broken, 1 repaired, 1 appeared, 1 disappeared\n", run.err);
  // Only the ends of the two paths are compared, since the directory differs from run to run. If
  // Python fails, the digest holds its error text and the comparison below shows it.
  const std::string digest = RunPython(R"(
import json, sys
d = json.load(open(sys.argv[1]))
print(d["older"].endswith("older.snp"), d["newer"].endswith("newer.snp"))
print(" ".join("%s=%s" % (k, v) for k, v in d["counts"].items()))
for group in ("broken", "repaired", "appeared", "disappeared"):
    for t in d[group]:
        print(group, t["target"], ",".join(t["linked_from"]))
)",
                                       files_.Write("compare.json", run.out));
  EXPECT_EQ(
      "True True\n"
      "broken=2 repaired=1 appeared=1 disappeared=1\n"
      "broken new-missing.htm a.htm\n"
      "broken broke.htm index.htm\n"
      "repaired repaired.htm a.htm,index.htm\n"
      "appeared added.htm index.htm\n"
      "disappeared removed.htm index.htm\n",
      digest);
}

TEST_F(CompareTest, AFileThatIsNoSnapshotIsNamedWithItsLine) {
  const std::string good = files_.Read("older.snp");
  // The text of the block that begins at line (11 * block + 1), with one of
  // its lines replaced.
  auto lineStart = [&](int block, const std::string& key) {
    // Blocks count from 0. Each round finds the next Parsed line, the last of its block, and the
    // added 1 moves past that match so that the following search cannot find it again. For block 1
    // one round is enough, and the key is then looked for after the Parsed line of the root's
    // block.
    size_t at = 0;
    for (int b = 0; b < block; ++b) at = good.find("Parsed=", at) + 1;
    return good.find(key + "=", at);
  };
  auto withLine = [&](int block, const std::string& key, const std::string& line) {
    std::string text = good;
    const size_t at = lineStart(block, key);
    // The replaced range includes the line's own CR LF, so the new text must bring its line end
    // with it. An empty string therefore removes the line, and two ended lines add one.
    text.replace(at, text.find("\r\n", at) + 2 - at, line);
    return text;
  };
  // The text in err starts after the path and the comma, and what names the case in a failure
  // message.
  struct Case {
    std::string what, bytes, err;
  };
  const std::string path = files_.Path() + "bad.snp";
  for (const Case& c : {
           Case{"a Level out of range", withLine(1, "Level", "Level= 2147483648 \r\n"),
                "line 17: a number value out of range (ERROR 6: Overflow)"},
           Case{"a Level in exponent form", withLine(1, "Level", "Level=1e3\r\n"),
                "line 17: a Level, Size, Validated or Parsed value that is not a whole decimal "
                "number (ERROR 13: Type mismatch)"},
           Case{"a Validated value that is no number",
                withLine(1, "Validated", "Validated=*BROKEN*\r\n"),
                "line 21: a Level, Size, Validated or Parsed value that is not a whole decimal "
                "number (ERROR 13: Type mismatch)"},
           Case{"a Level below the tree", withLine(1, "Level", "Level=-3 \r\n"),
                "line 12: the block of lines 12 to 22 has a Level of -3, out of the tree: "
                "after a row of level 0 it is 1 to 1"},
           Case{"a Level deeper than a child", withLine(1, "Level", "Level= 5 \r\n"),
                "line 12: the block of lines 12 to 22 has a Level of 5, out of the tree: "
                "after a row of level 0 it is 1 to 1"},
           Case{"a Level that is no number", withLine(1, "Level", "Level= two \r\n"),
                "line 17: a Level, Size, Validated or Parsed value that is not a whole decimal "
                "number (ERROR 13: Type mismatch)"},
           Case{"a first row that is no root", withLine(0, "Level", "Level= 1 \r\n"),
                "line 1: the block of lines 1 to 11 has a Level of 1, but the first row is "
                "the root, of level 0"},
           Case{"a Parsed value that is no number", withLine(0, "Parsed", "Parsed=yes\r\n"),
                "line 11: a Level, Size, Validated or Parsed value that is not a whole decimal "
                "number (ERROR 13: Type mismatch)"},
           Case{"a block without its Host line", withLine(1, "Host", ""),
                "line 21: the block of lines 12 to 21 has 10 lines, not 11"},
           Case{"a block with a line too many", withLine(1, "Host", "Host=\r\nHost=\r\n"),
                "line 22: the block that begins at line 12 has no Parsed line in its 11 lines"},
           Case{"a block that never ends", withLine(1, "Host", std::string(1000, '\n')),
                "line 22: the block that begins at line 12 has no Parsed line in its 11 lines"},
           Case{"a line longer than any the writer writes",
                withLine(1, "Name", "Name=" + std::string(kLongestSnapshotLine, 'n') + "\r\n"),
                "line 15: a line longer than " + std::to_string(kLongestSnapshotLine) +
                    " bytes (ERROR 59: Line too long)"},
           Case{"a file cut inside a block", good.substr(0, lineStart(1, "Size")),
                "line 17: the file ends inside the block that begins at line 12"},
           Case{"a JSON report", "{\n  \"counts\": {}\n}\n",
                "line 3: the file ends inside the block that begins at line 1"},
       }) {
    SCOPED_TRACE(c.what);
    files_.Write("bad.snp", c.bytes);
    // The bad file is tried in both places, with the other one good, because the message must name
    // the file at fault whichever argument it was.
    CheckRun asOlder = RunCompare({path, newer_});
    EXPECT_EQ(kCompareUnreadable, asOlder.status);
    EXPECT_EQ("webtrail: " + path + ", " + c.err + "\n", asOlder.err);
    // A refused input leaves no partial report on standard output.
    EXPECT_EQ("", asOlder.out);
    CheckRun asNewer = RunCompare({older_, path, "--format", "json"});
    EXPECT_EQ(kCompareUnreadable, asNewer.status);
    EXPECT_EQ("webtrail: " + path + ", " + c.err + "\n", asNewer.err);
  }
  // An empty file has no line to point at, so its message names only the file and the reason.
  files_.Write("empty.snp", "");
  CheckRun empty = RunCompare({older_, files_.Path() + "empty.snp"});
  EXPECT_EQ(kCompareUnreadable, empty.status);
  EXPECT_EQ(
      "webtrail: cannot read the snapshot " + files_.Path() + "empty.snp: the file is empty\n",
      empty.err);
  EXPECT_EQ("", empty.out);
  CheckRun missing = RunCompare({files_.Path() + "nosuch.snp", newer_});
  EXPECT_EQ(kCompareUnreadable, missing.status);
  EXPECT_EQ("webtrail: cannot read the snapshot " + files_.Path() +
                "nosuch.snp: ERROR 53: File not found\n",
            missing.err);
}

// These devices never reach an end of file, so a reader that loaded the whole input before
// checking it would not return. The limits on line length and on lines in a block are what stop
// it: /dev/zero gives one endless line, /dev/urandom gives lines that form no block.
TEST_F(CompareTest, InputsWithoutAnEndAreRefusedAtOnce) {
  struct Case {
    std::string file, err;
  };
  for (const Case& c : {
           Case{"/dev/zero", "line 1: a line longer than " + std::to_string(kLongestSnapshotLine) +
                                 " bytes (ERROR 59: Line too long)\n"},
           // Random bytes hold a line break every few hundred bytes, and no
           // Parsed line among the first eleven.
           Case{"/dev/urandom",
                ": the block that begins at line 1 has no Parsed line in its 11 lines\n"},
       }) {
    for (bool asOlder : {true, false}) {
      CheckRun run = asOlder ? RunCompare({c.file, newer_}) : RunCompare({older_, c.file});
      EXPECT_EQ(kCompareUnreadable, run.status) << c.file;
      // The message is matched in two parts, its beginning at position 0 and then the case's own
      // text. The random case thus leaves out the line number at which reading stopped.
      EXPECT_EQ(0u, run.err.find("webtrail: " + c.file + ", line ")) << run.err;
      EXPECT_NE(std::string::npos, run.err.find(c.err)) << run.err;
      EXPECT_EQ("", run.out);
    }
  }
}

// Only the words are parsed here, so the fixture is not needed and the named snapshots need not
// exist.
TEST(CompareOptions, RefusesBadUsage) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  // Too few and too many files share one message. A --format at the end has no value to take,
  // which is told apart from a wrong value. The check accepts --quiet, as the snapshot helper
  // shows, but the comparison does not.
  for (const Case& c : {
           Case{{"a.snp"}, "--compare takes two snapshot files, the older first"},
           Case{{"a.snp", "b.snp", "c.snp"}, "--compare takes two snapshot files, the older first"},
           Case{{"a.snp", "b.snp", "--format", "csv"}, "--format takes text or json, not \"csv\""},
           Case{{"a.snp", "b.snp", "--format"}, "--format needs a value"},
           Case{{"a.snp", "b.snp", "--quiet"}, "unknown option --quiet"},
       }) {
    std::string error;
    EXPECT_FALSE(ParseCompareOptions(c.words, error));
    EXPECT_EQ(c.error, error);
  }
}

}  // namespace
}  // namespace velquin::webtrail
