/*
 * Checks how a saved link-tree snapshot is read back, from the text of a single record up to whole
 * files that are good, damaged, cut short or endless. Records are either built by hand or parsed
 * from snapshot text written to a temporary directory, and the reading limits are tried on a
 * device and a fifo. The file tests share one pair of sample blocks, and the expected line
 * numbers, carried-over values and record counts all depend on its exact text.
 */
#include "webtrail/engine/snapshots/snapshot_recall.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "platform/date_text.h"
#include "platform/error_codes.h"
#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::TempDir;

// Created gets its leading space even when it is empty, so the expected texts below can end in a
// space or have one before the broken mark.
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
  // Each level above zero adds " ." in front, so level 3 gives " . . ." and level -1 gives
  // nothing. A size of 0 or -5 is left out, and so is the name "<default>". After 1234 come two
  // spaces, one belonging to the size and one to Created.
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
  // The header shows the file's own saved time, so the expected text takes it from the file rather
  // than from the clock.
  ASSERT_FALSE(SnapshotSavedTime(path, saved));
  std::vector<std::string> lines;
  ASSERT_FALSE(RecallLines(path, lines));
  EXPECT_EQ((std::vector<std::string>{
                "Snapshot of Link Tree saved as " + path + " Saved: " + GeneralDateText(saved), "",
                "/srv/www/index.htm 10  today", " .http://h/a/ *BROKEN*"}),
            lines);

  const std::string empty = dir.Write("empty.snp", "");
  ASSERT_FALSE(RecallLines(empty, lines));
  // The vector still held four lines from the recall above, so a size of one shows that they were
  // dropped and that no empty line follows the header when there are no records.
  EXPECT_EQ(1u, lines.size());
}

TEST(RecallLines, ErrorsNameTheLineAndTheFile) {
  TempDir dir;
  std::string bad = kTwoBlocks;
  // Only the second block contains this text, since the first has level 0, so the first record is
  // still read before the error.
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

// The records a recall of path gives, and how it ended.
struct Recalled {
  std::vector<SnapshotRecord> records;
  SnapshotReadError error;
};
Recalled Recall(const std::string& path, int64_t mostRecords = 0,
                uint64_t mostBytes = kLongestRecalledSnapshot) {
  Recalled recalled;
  recalled.error = ReadRecallRecords(
      path,
      [&recalled](const SnapshotRecord& record, const std::string&) {
        recalled.records.push_back(record);
      },
      mostRecords, mostBytes);
  return recalled;
}

// A snapshot block has its eleven lines: a file whose first block has no
// Parsed line among them is no snapshot, and its reading ends there instead
// of going on through the whole file (or forever, as /dev/urandom would).
TEST(ReadRecallRecords, WhatIsNoSnapshotIsRefusedAtItsFirstBlock) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "a line of some other text file\n";
  std::string longBlock = kTwoBlocks;
  longBlock.insert(0, "Note=written by hand\r\n");
  for (const std::string& path : {std::string("/dev/urandom"), dir.Write("text.txt", text),
                                  dir.Write("long.snp", longBlock)}) {
    SCOPED_TRACE(path);
    const Recalled recalled = Recall(path);
    EXPECT_TRUE(recalled.records.empty());
    ASSERT_TRUE(recalled.error);
    EXPECT_LE(recalled.error.line, 11);
    // Random bytes may fail in another way on an earlier line, so the exact code and line are
    // expected only of the text files.
    if (path != "/dev/urandom") {
      EXPECT_EQ(kErrBlockNotEnded, recalled.error.code);
      EXPECT_EQ(11, recalled.error.line);
    }
  }
}

TEST(ReadRecallRecords, ALastBlockCutShortIsShownWithTheValuesOfTheOneBefore) {
  TempDir dir;
  const Recalled recalled =
      Recall(dir.Write("cut.snp", std::string(kTwoBlocks) +
                                      "Protocol=\r\nHost=\r\nLocation=/x/\r\nName=last.htm\r\n"));
  EXPECT_FALSE(recalled.error) << recalled.error.code;
  ASSERT_EQ(3u, recalled.records.size());
  EXPECT_EQ("last.htm", recalled.records[2].Name);
  // The cut block has no Level or Validated line, so 1 and the broken mark come from the second
  // block.
  EXPECT_EQ(1, recalled.records[2].Level);
  EXPECT_EQ("*BROKEN*", recalled.records[2].Validated);
}

// A pipe that gives good blocks without end: the recall ends at the most
// rows it is to show, or at the most bytes it reads.
TEST(ReadRecallRecords, AnEndlessSnapshotEndsAtTheMostRowsOrBytes) {
  // Once the recall closes its end of the pipe, the write must fail and end the writer's loop
  // instead of killing the test process.
  std::signal(SIGPIPE, SIG_IGN);
  TempDir dir;
  const std::string fifo = dir.Path() + "endless.snp";
  // The second sample block alone, 132 bytes long.
  const std::string block =
      std::string(kTwoBlocks).substr(std::string(kTwoBlocks).find("Protocol=http"));
  struct Case {
    int64_t mostRecords;
    uint64_t mostBytes;
    int code;
    size_t records;
  };
  // A row limit of 0 means no limit, so the second case stops on bytes: 1048576 / 132 gives 7943
  // whole blocks, and the 100 bytes left over make no record.
  for (const Case& c : {Case{500, kLongestRecalledSnapshot, kErrRowsNotShown, 500},
                        Case{0, 1 << 20, kErrFileTooLarge, (1 << 20) / block.size()}}) {
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    // Opening a fifo blocks until its other end is opened too, so writer and reader need separate
    // threads.
    std::thread writer([&] {
      const int fd = ::open(fifo.c_str(), O_WRONLY);
      if (fd < 0) return;
      std::string many;
      for (int i = 0; i < 64; ++i) many += block;
      while (::write(fd, many.data(), many.size()) > 0) {
      }
      ::close(fd);
    });
    const Recalled recalled = Recall(fifo, c.mostRecords, c.mostBytes);
    // This returns only if the recall has closed the fifo, as the writer would otherwise block on
    // a full pipe.
    writer.join();
    ::unlink(fifo.c_str());
    EXPECT_EQ(c.code, recalled.error.code);
    EXPECT_EQ(c.records, recalled.records.size());
  }
}

}  // namespace
}  // namespace velquin::webtrail
