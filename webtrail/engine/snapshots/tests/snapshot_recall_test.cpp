#include "webtrail/engine/snapshots/snapshot_recall.h"

#include <gtest/gtest.h>

#include "platform/date_text.h"
#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::TempDir;

SnapshotRecord Record(int32_t level, std::string protocol, std::string host, std::string location,
                      std::string name, int32_t size, std::string created, bool broken) {
  SnapshotRecord r;
  r.Level = level;
  r.Protocol = std::move(protocol);
  r.Host = std::move(host);
  r.Location = std::move(location);
  r.Name = std::move(name);
  r.Size = size;
  r.Created = " " + created;
  r.Validated = broken ? "*BROKEN*" : "";
  return r;
}

TEST(RecallRecordText, PiecesOfTheLine) {
  struct Case {
    SnapshotRecord record;
    std::string text;
  };
  for (const Case& c : {
           Case{Record(0, "", "", "/srv/www/", "index.htm", 1234, "1/2/2024", false),
                "/srv/www/index.htm 1234  1/2/2024"},
           Case{Record(3, "", "", "/srv/www/a/", "deep.htm", 7, "x", false),
                " . . ./srv/www/a/deep.htm 7  x"},
           Case{Record(1, "http://", "example.invalid", "/news/", "<default>", 0, "", false),
                " .http://example.invalid/news/ "},
           Case{Record(2, "", "", "/srv/www/", "gone.htm", 0, "", true),
                " . ./srv/www/gone.htm *BROKEN*"},
           Case{Record(-1, "", "", "", "x", -5, "", false), "x "},
       }) {
    EXPECT_EQ(c.text, RecallRecordText(c.record));
  }
}

constexpr const char* kTwoBlocks =
    "Protocol=\r\nHost=\r\nLocation=/srv/www/\r\nName=index.htm\r\nParent=-1 \r\nLevel= 0 \r\n"
    "Size= 10 \r\nCreated=today\r\nEditor=\r\nValidated=-1 \r\nParsed=-1 \r\n"
    "Protocol=http\r\nHost=h\r\nLocation=/a/\r\nName=<default>\r\nParent= 0 \r\nLevel= 1 \r\n"
    "Size= 0 \r\nCreated=\r\nEditor=\r\nValidated= 1 \r\nParsed= 0 \r\n";

TEST(RecallLines, HeaderThenAnEmptyLineThenARecordEach) {
  TempDir dir;
  const std::string path = dir.Write("tree.snp", kTwoBlocks);
  std::time_t saved = 0;
  ASSERT_FALSE(SnapshotSavedTime(path, saved));
  std::vector<std::string> lines;
  ASSERT_FALSE(RecallLines(path, lines));
  EXPECT_EQ((std::vector<std::string>{
                "Snapshot of Link Tree saved as " + path + " Saved: " + GeneralDateText(saved), "",
                "/srv/www/index.htm 10  today", " .http://h/a/ *BROKEN*"}),
            lines);

  const std::string empty = dir.Write("empty.snp", "");
  ASSERT_FALSE(RecallLines(empty, lines));
  EXPECT_EQ(1u, lines.size());
}

TEST(RecallLines, ErrorsNameTheLineAndTheFile) {
  TempDir dir;
  std::string bad = kTwoBlocks;
  bad.replace(bad.find("Level= 1 "), 9, "Level=1e3");
  const std::string path = dir.Write("bad.snp", bad);
  std::vector<std::string> lines;
  SnapshotReadError error = RecallLines(path, lines);
  EXPECT_EQ(13, error.code);
  EXPECT_EQ(17, error.line);
  EXPECT_EQ("ERROR 13: Type mismatch (line 17 of " + path + ")",
            SnapshotReadErrorMessage(error, path));
  // What was read before the error stays.
  EXPECT_EQ(3u, lines.size());

  error = RecallLines(dir.Path() + "missing.snp", lines);
  EXPECT_EQ("ERROR 53: File not found (" + dir.Path() + "missing.snp)",
            SnapshotReadErrorMessage(error, dir.Path() + "missing.snp"));
}

}  // namespace
}  // namespace velquin::webtrail
