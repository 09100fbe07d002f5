/*
 * Checks the snapshot writer and its readers against each other and against fixed bytes. Trees
 * built in memory through Tree::Add are written to a temporary directory, a stream or a device,
 * and the bytes are compared with a literal or with blocks appended one by one. Hand-written texts
 * go through ReadAll and ReadOne to pin down what the reader accepts, refuses and carries over
 * from block to block. The failure tests also look at the directory, since a write that fails must
 * leave the old file and no copy beside it.
 */
#include "webtrail/engine/snapshots/snapshot_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/error_codes.h"
#include "platform/testing/fifo_reader.h"
#include "platform/testing/file_access.h"
#include "platform/testing/file_kind.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/engine/snapshots/snapshot_compare.h"
#include "webtrail/engine/snapshots/snapshot_recall.h"

namespace velquin::webtrail {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// SnapshotRecord and not in the unnamed one below; otherwise a failed comparison would not use
// this form.
void PrintTo(const SnapshotRecord& r, std::ostream* os) {
  *os << "{" << r.Protocol << "|" << r.Host << "|" << r.Location << "|" << r.Name << "|" << r.Parent
      << "|" << r.Level << "|" << r.Size << "|" << r.Created << "|" << r.Validated << "|"
      << r.Parsed << "}";
}

namespace {

using testing::TempDir;

// A loaded tree: the link table and the rows that show it.
struct Tree {
  LinkTable table;
  OutlineRows rows;

  Tree() { table.Reset(); }

  // Stores node HighestNode() + 1 (node 0 on the first call after the reset)
  // and shows it at row.
  int32_t Add(int32_t row, LinkRecord record) {
    // The row count tells the first call apart: node 0 is there after Reset and is filled without
    // AddNode, while each later node has to be added first.
    int32_t node = rows.RowCount() == 0 ? 0 : table.HighestNode() + 1;
    if (node > 0) {
      EXPECT_EQ(TableRoom::Free, table.EnsureCapacity(node));
      EXPECT_EQ(node, table.AddNode());
    }
    table[node] = std::move(record);
    // record has been moved from by now, so the text is built from the table's copy. A node with a
    // protocol shows its name in brackets.
    std::string text =
        table[node].Protocol.empty() ? table[node].Name.str() : "[" + table[node].Name + "]";
    // With -1 the caller leaves the place to AddRow, so the node and the indent are set at the row
    // it returns, not at the one asked for.
    int32_t at = rows.AddRow(text, row);
    rows.SetNode(at, node);
    rows.SetIndent(at, table[node].Level);
    return node;
  }
};

LinkRecord Node(std::string protocol, std::string host, std::string location, std::string name,
                int32_t parent, int32_t level, int32_t size, std::string created,
                Validation validated, bool parsed) {
  LinkRecord r;
  r.Protocol = std::move(protocol);
  r.Host = std::move(host);
  r.Location = std::move(location);
  r.Name = std::move(name);
  r.Parent = parent;
  r.Level = level;
  r.Size = size;
  r.Created = std::move(created);
  r.Validated = validated;
  r.Parsed = parsed;
  return r;
}

// Root index.htm; row 1 shows node 2 (a remote page), row 2 node 1 (a
// broken image): row order differs from node order.
void FillSmallTree(Tree& tree) {
  tree.Add(-1, Node("", "", "/srv/www/", "index.htm", -1, 0, 1234, "1/2/2024 10:00:00 AM",
                    Validation::Valid, true));
  tree.Add(-1,
           Node("", "", "/srv/www/images/", "logo.gif", 0, 1, 0, "", Validation::Broken, false));
  // Put in at row 1, it moves the image down to row 2, so the blocks of the file come from nodes
  // 0, 2 and 1.
  tree.Add(1, Node("http", "example.invalid", "/news/", "<default>", 0, 1, 0, "",
                   Validation::Unchecked, false));
}

// The gif program has an option after a blank, which shows that the Editor value is written whole.
ExtensionMap EditorMap() {
  ExtensionMap map;
  map.AddRow({"htm", "/usr/bin/editor", ""});
  map.AddRow({"gif", "/usr/bin/paint --open", ""});
  return map;
}

// Numbers have a blank or a minus sign in front and a blank behind. The three blocks cover the
// three Validated codes: -1 for Valid, 0 for Unchecked, 1 for Broken. The "<default>" page, whose
// name has no extension, is expected with the same editor as the htm page.
const char* const kSmallTreeSnapshot =
    "Protocol=\r\nHost=\r\nLocation=/srv/www/\r\nName=index.htm\r\nParent=-1 \r\nLevel= 0 \r\n"
    "Size= 1234 \r\nCreated=1/2/2024 10:00:00 AM\r\nEditor=/usr/bin/editor\r\n"
    "Validated=-1 \r\nParsed=-1 \r\n"
    "Protocol=http\r\nHost=example.invalid\r\nLocation=/news/\r\nName=<default>\r\n"
    "Parent= 0 \r\nLevel= 1 \r\nSize= 0 \r\nCreated=\r\nEditor=/usr/bin/editor\r\n"
    "Validated= 0 \r\nParsed= 0 \r\n"
    "Protocol=\r\nHost=\r\nLocation=/srv/www/images/\r\nName=logo.gif\r\nParent= 0 \r\n"
    "Level= 1 \r\nSize= 0 \r\nCreated=\r\nEditor=/usr/bin/paint --open\r\n"
    "Validated= 1 \r\nParsed= 0 \r\n";

// Counts CR LF pairs, stepping over both bytes after each find; a CR or LF standing alone does not
// count, so a break inside a value shows only when it is a whole pair.
int CountLines(const std::string& text) {
  int lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lines;
  return lines;
}

// The names come in the order of readdir, unsorted, which does for the callers here, as they
// expect one name or none.
std::vector<std::string> DirectoryEntries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  return names;
}

// Writes the small tree as dir's "tree.snp"; its path.
std::string WriteSmallTree(const TempDir& dir) {
  Tree tree;
  FillSmallTree(tree);
  std::string path = dir.Path() + "tree.snp";
  EXPECT_EQ(0, WriteSnapshot(path, tree.rows, tree.table, EditorMap()));
  return path;
}

TEST(WriteSnapshot, OneBlockOfElevenLinesPerRowInRowOrder) {
  TempDir dir;
  WriteSmallTree(dir);
  std::string bytes = dir.Read("tree.snp");
  EXPECT_EQ(kSmallTreeSnapshot, bytes);
  // Three rows of eleven lines.
  EXPECT_EQ(33, CountLines(bytes));
  // The copy that the writer fills first must be gone under its own name once it is renamed to
  // tree.snp.
  EXPECT_EQ(std::vector<std::string>{"tree.snp"}, DirectoryEntries(dir.Path()));
}

// The old file is far longer than the new one, so any of its bytes left behind the new text would
// make the comparison fail.
TEST(WriteSnapshot, ReplacesAnOldSnapshotWhole) {
  Tree tree;
  FillSmallTree(tree);
  TempDir dir;
  std::string path = dir.Write("tree.snp", std::string(100000, 'x'));
  ASSERT_EQ(0, WriteSnapshot(path, tree.rows, tree.table, EditorMap()));
  EXPECT_EQ(kSmallTreeSnapshot, dir.Read("tree.snp"));
}

TEST(WriteSnapshot, ToAStreamGivesTheSameBytes) {
  Tree tree;
  FillSmallTree(tree);
  std::FILE* out = std::tmpfile();
  ASSERT_NE(nullptr, out);
  ASSERT_EQ(0, WriteSnapshotToStream(out, tree.rows, tree.table, EditorMap()));
  std::rewind(out);
  std::string bytes;
  // c is an int so that EOF differs from each byte value; as a char, a byte of 0xFF could end the
  // loop early.
  for (int c; (c = std::fgetc(out)) != EOF;) bytes += static_cast<char>(c);
  std::fclose(out);
  EXPECT_EQ(kSmallTreeSnapshot, bytes);
}

// The Name holds a whole CR LF and then text that looks like another field. Each of the two
// characters becomes a blank, hence the two blanks in the expected line; left as they are, they
// would make twelve lines of the eleven.
TEST(WriteSnapshot, LineBreakInsideAValueKeepsTheBlockWhole) {
  Tree tree;
  tree.Add(-1, Node("", "", "/srv/", "a\r\nValidated= 1", -1, 0, 0, "", Validation::Valid, true));
  TempDir dir;
  std::string path = dir.Path() + "tree.snp";
  ASSERT_EQ(0, WriteSnapshot(path, tree.rows, tree.table, ExtensionMap{}));
  std::string bytes = dir.Read("tree.snp");
  EXPECT_EQ(11, CountLines(bytes));
  EXPECT_NE(std::string::npos, bytes.find("\r\nName=a  Validated= 1\r\n"));
  TextLineReader file;
  ASSERT_EQ(0, file.Open(path));
  SnapshotRecord record;
  ASSERT_EQ(0, ReadSnapshotRecord(file, record));
  EXPECT_EQ("", record.Validated);
}

TEST(WriteSnapshot, MissingDirectoryIsReported) {
  Tree tree;
  FillSmallTree(tree);
  TempDir dir;
  EXPECT_EQ(76, WriteSnapshot(dir.Path() + "gone/tree.snp", tree.rows, tree.table, EditorMap()));
  EXPECT_TRUE(DirectoryEntries(dir.Path()).empty());
}

// Writes the small tree to /dev/null, to a FIFO made in dir and to
// /dev/full; what went wrong, or "".
std::string WriteToSinks(const std::string& dir) {
  // Failures are returned as text instead of being checked with EXPECT, because this also runs in
  // the child process of a death test, where the outcome has to become an exit code.
  Tree tree;
  FillSmallTree(tree);
  if (int code = WriteSnapshot("/dev/null", tree.rows, tree.table, EditorMap()); code != 0)
    return "/dev/null: ERROR " + std::to_string(code);
  // A copy renamed over the path would have turned the device into a regular file.
  if (testing::FileKind("/dev/null") != S_IFCHR) return "/dev/null is no longer a device";
  // Opening a FIFO for writing waits until someone reads from it, so the reader is set up before
  // the write starts.
  testing::FifoReader fifo(dir + "pipe");
  if (int code = WriteSnapshot(fifo.Path(), tree.rows, tree.table, EditorMap()); code != 0)
    return "FIFO: ERROR " + std::to_string(code);
  if (fifo.Received() != kSmallTreeSnapshot) return "FIFO: other bytes arrived";
  if (testing::FileKind(fifo.Path()) != S_IFIFO) return "the FIFO is no longer a FIFO";
  // Each write to /dev/full fails with ENOSPC, which is expected as code 61.
  if (int code = WriteSnapshot("/dev/full", tree.rows, tree.table, EditorMap()); code != 61)
    return "/dev/full: ERROR " + std::to_string(code) + " instead of 61";
  if (DirectoryEntries(dir) != std::vector<std::string>{"pipe"}) return "a copy was left";
  return "";
}

// Runs once with the rights the tests were started with and once without the override of file
// permissions, since root can create files in /dev where an ordinary user cannot. The second run
// is in a child process, so the rights of the tests that follow stay as they are. std::_Exit runs
// no destructors there, which leaves the removal of the directories to the parent.
TEST(WriteSnapshotDeathTest, DevicesAndFifosTakeTheSnapshotInPlace) {
  TempDir asRoot, asUser;
  EXPECT_EQ("", WriteToSinks(asRoot.Path()));
  EXPECT_EXIT(
      {
        testing::DropFileAccessOverride();
        std::string failure = WriteToSinks(asUser.Path());
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::_Exit(failure.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(WriteSnapshot, RowWithoutItsNodeIsReported) {
  Tree tree;
  FillSmallTree(tree);
  // The tree has nodes 0 to 2, so 7 is above HighestNode and the row is refused before the table
  // is read.
  tree.rows.SetNode(2, 7);
  TempDir dir;
  std::string path = dir.Write("tree.snp", "old");
  EXPECT_EQ(kErrSubscriptOutOfRange, WriteSnapshot(path, tree.rows, tree.table, EditorMap()));
  EXPECT_EQ("old", dir.Read("tree.snp"));
  EXPECT_EQ(std::vector<std::string>{"tree.snp"}, DirectoryEntries(dir.Path()));
}

// A tree of many rows, written in pieces on several threads: the rows of
// every piece come in row order, which is not node order.
void FillLargeTree(Tree& tree, int pages) {
  // Room for the root and all pages, with some to spare.
  tree.table.SetMaxLinks(pages + 100);
  tree.Add(-1, Node("", "", "/srv/www/", "index.htm", -1, 0, 10, "", Validation::Valid, true));
  // The remainders by 97, 3, 5, 11 and 2 vary folder, extension, date, state and Parsed from page
  // to page, and each page has its own number in Name and Size, so a lost, doubled or misplaced
  // block changes the bytes.
  for (int i = 0; i < pages; ++i) {
    // Each new row goes in at row 1, so the last node shows first.
    tree.Add(0, Node("", "", "/srv/www/p" + std::to_string(i % 97) + "/",
                     "page" + std::to_string(i) + (i % 3 == 0 ? ".htm" : ".gif"), 0, 1, i,
                     i % 5 == 0 ? "" : "1/2/2024 10:00:00 AM",
                     i % 11 == 0 ? Validation::Broken : Validation::Valid, i % 2 == 0));
  }
}

// 20001 rows at 4096 per piece make five pieces, the last of 3617 rows. The expected text is built
// on one thread, row by row, so pieces joined in the wrong order or cut at a wrong row show up.
TEST(WriteSnapshot, ALargeTreeIsItsBlocksInRowOrder) {
  Tree tree;
  FillLargeTree(tree, 20000);
  const ExtensionMap map = EditorMap();
  std::string expected;
  for (int32_t row = 0; row < tree.rows.RowCount(); ++row) {
    const LinkRecord& node = tree.table[tree.rows.Node(row)];
    AppendSnapshotBlock(expected, node, GetEditorForFile(map, node.Name));
  }
  TempDir dir;
  const std::string path = dir.Path() + "large.snp";
  ASSERT_EQ(0, WriteSnapshot(path, tree.rows, tree.table, map));
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not both texts of
  // some megabytes.
  EXPECT_TRUE(dir.Read("large.snp") == expected) << "the file differs from the blocks in row order";
  EXPECT_EQ(20001 * 11, CountLines(expected));
}

TEST(WriteSnapshot, ARowWithoutItsNodeFarDownLeavesTheOldSnapshot) {
  Tree tree;
  FillLargeTree(tree, 20000);
  // Row 15000 lies in the fourth piece (rows 12288 to 16383), so three good pieces come before the
  // failure and may already be in the copy that has to be discarded.
  tree.rows.SetNode(15000, 999999);
  TempDir dir;
  const std::string path = dir.Write("tree.snp", "old");
  EXPECT_EQ(kErrSubscriptOutOfRange, WriteSnapshot(path, tree.rows, tree.table, EditorMap()));
  EXPECT_EQ("old", dir.Read("tree.snp"));
  EXPECT_EQ(std::vector<std::string>{"tree.snp"}, DirectoryEntries(dir.Path()));
}

// The 2001 blocks take at least 133 bytes each, over 260,000 together, against a limit of 16384.
// SIGXFSZ is ignored because its default action would end the process, whereas now the write fails
// with EFBIG. The limit is set in the child process alone, and exit code 100 stands for a write
// that wrongly succeeded.
TEST(WriteSnapshotDeathTest, FailedWriteLeavesTheOldSnapshot) {
  Tree tree;
  tree.table.SetMaxLinks(5000);
  tree.Add(-1, Node("", "", "/srv/www/", "index.htm", -1, 0, 10, "", Validation::Valid, true));
  for (int i = 0; i < 2000; ++i)
    tree.Add(-1, Node("", "", "/srv/www/", "page" + std::to_string(i) + ".htm", 0, 1, 0, "",
                      Validation::Valid, false));
  TempDir dir;
  std::string old = "Protocol=\r\nHost=\r\n";
  std::string path = dir.Write("tree.snp", old);
  // The file-size limit stops the write half way, as a full disk would.
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {};
        limit.rlim_cur = limit.rlim_max = 16384;
        setrlimit(RLIMIT_FSIZE, &limit);
        int code = WriteSnapshot(path, tree.rows, tree.table, ExtensionMap{});
        std::_Exit(code == 0 ? 100 : code);
      },
      ::testing::ExitedWithCode(kErrFileTooLarge), "");
  EXPECT_EQ(old, dir.Read("tree.snp"));
  EXPECT_EQ(std::vector<std::string>{"tree.snp"}, DirectoryEntries(dir.Path()))
      << "the unfinished copy is removed";
}

TEST(ReadSnapshotRecord, RoundTripOfAWrittenTree) {
  TempDir dir;
  std::string path = WriteSmallTree(dir);

  // What comes back is not quite what was written: Parent stays text with its leading blank and
  // without the trailing one, Created gains a blank in front even when empty, and the Validated
  // code becomes "*BROKEN*" or nothing.
  const SnapshotRecord expected[] = {
      {"", "", "/srv/www/", "index.htm", "-1", 0, 1234, " 1/2/2024 10:00:00 AM", "", -1},
      {"http://", "example.invalid", "/news/", "<default>", " 0", 1, 0, " ", "", 0},
      {"", "", "/srv/www/images/", "logo.gif", " 0", 1, 0, " ", "*BROKEN*", 0},
  };
  TextLineReader file;
  ASSERT_EQ(0, file.Open(path));
  SnapshotRecord record;
  for (const SnapshotRecord& block : expected) {
    ASSERT_FALSE(file.AtEnd());
    ASSERT_EQ(0, ReadSnapshotRecord(file, record));
    EXPECT_EQ(block, record);
  }
  EXPECT_TRUE(file.AtEnd());
}

// Reads every record of text; the code of the last call.
int ReadAll(const std::string& text, std::vector<SnapshotRecord>& records) {
  TempDir dir;
  TextLineReader file;
  // Opened directly and read without a limit of lines, so a last block cut off by the end of the
  // file still counts as a record.
  EXPECT_EQ(0, file.Open(dir.Write("t.snp", text)));
  SnapshotRecord record;  // one buffer for the whole reading
  while (!file.AtEnd()) {
    // The record being read when an error comes is not added; records then holds just the blocks
    // completed before it.
    if (int code = ReadSnapshotRecord(file, record)) return code;
    records.push_back(record);
  }
  return 0;
}

// Uses EXPECT because the ASSERT macros need a function that returns void; the last line therefore
// guards back() against an empty vector.
SnapshotRecord ReadOne(const std::string& text) {
  std::vector<SnapshotRecord> records;
  EXPECT_EQ(0, ReadAll(text, records));
  EXPECT_EQ(1u, records.size());
  return records.empty() ? SnapshotRecord{} : records.back();
}

TEST(ReadSnapshotRecord, KnownProtocolsGetTheirSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"http", "http://"},    {"gopher", "gopher://"}, {"FTP", "FTP://"},
      {"File", "File://"},    {"news", "news"},        {"", ""},
      {"http://", "http://"},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(expected, ReadOne("Protocol=" + std::string(value) + "\r\nParsed= 0 \r\n").Protocol)
        << value;
  }
}

// Whether the slashes turn depends on the Host already in the record when the Location line is
// met, so Host has to come first in the block.
TEST(ReadSnapshotRecord, LocationOfARemoteRecordTakesForwardSlashes) {
  EXPECT_EQ("\\srv\\www\\", ReadOne("Host=\r\nLocation=\\srv\\www\\\r\nParsed=0\r\n").Location);
  EXPECT_EQ("/a/b/", ReadOne("Host=h\r\nLocation=\\a\\b\\\r\nParsed=0\r\n").Location);
}

// The value is compared as text with the written form after its trailing blanks are gone: " 1 "
// becomes " 1" and matches, while "1" lacks the leading blank. " 7 " is a valid number but no
// broken mark, so it gives an empty text and no error.
TEST(ReadSnapshotRecord, OnlyTheWrittenBrokenCodeIsBroken) {
  const std::pair<const char*, const char*> cases[] = {
      {" 1 ", "*BROKEN*"}, {" 1", "*BROKEN*"}, {" 0 ", ""}, {"-1 ", ""}, {"1", ""}, {" 7 ", ""},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(expected, ReadOne("Validated=" + std::string(value) + "\r\nParsed= 0 \r\n").Validated)
        << "[" << value << "]";
  }
}

// Blanks before "=" are dropped from the key, but a blank in front of it or a small first letter
// makes it another key, which is skipped. A line without "=" and one with nothing else are skipped
// too. The second "=" in the Created line belongs to the value.
TEST(ReadSnapshotRecord, KeysAreExactAndValuesLoseTrailingBlanks) {
  SnapshotRecord record = ReadOne(
      " Name=not taken\r\n"
      "name=not taken\r\n"
      "Host  =  spaced.invalid  \r\n"
      "Name   =x.htm   \r\n"
      "no equals sign\r\n"
      "=\r\n"
      "Editor=/usr/bin/editor\r\n"
      "Created=a=b\r\n"
      "Parsed= -1 \r\n");
  EXPECT_EQ("x.htm", record.Name);
  EXPECT_EQ("  spaced.invalid", record.Host) << "blanks after the \"=\" stay";
  EXPECT_EQ(" a=b", record.Created);
  EXPECT_EQ(-1, record.Parsed);
}

TEST(ReadSnapshotRecord, OneBufferServesTheWholeReading) {
  std::vector<SnapshotRecord> records;
  ASSERT_EQ(0, ReadAll("Protocol=http\r\nHost=one.invalid\r\nLocation=/a/\r\nName=a.htm\r\n"
                       "Parent= 0 \r\nLevel= 2 \r\nSize= 10 \r\nCreated=today\r\n"
                       "Validated= 1 \r\nParsed=-1 \r\n"
                       // no Host line: the host of the block before stays
                       "Protocol=http\r\nLocation=\\b\\\r\nName=b.htm\r\nParsed= 0 \r\n"
                       // ends after its Size line
                       "Protocol=\r\nHost=\r\nLocation=/c/\r\nName=c.htm\r\nParent= 1 \r\n"
                       "Level= 3 \r\nSize= 77 \r\n",
                       records));
  ASSERT_EQ(3u, records.size());
  EXPECT_EQ("one.invalid", records[1].Host);
  // The Host kept from the first block also decides here: it is not empty, so "\b\" becomes "/b/".
  EXPECT_EQ("/b/", records[1].Location);
  EXPECT_EQ("*BROKEN*", records[1].Validated);
  EXPECT_EQ(0, records[1].Parsed);
  const SnapshotRecord& last = records[2];
  EXPECT_EQ("c.htm", last.Name);
  EXPECT_EQ(3, last.Level);
  EXPECT_EQ(77, last.Size);
  EXPECT_EQ(" today", last.Created) << "fields after Size keep the block before's values";
  EXPECT_EQ("*BROKEN*", last.Validated);
  // The third block has no Parsed line, so this is the 0 of the second block, not the -1 of the
  // first.
  EXPECT_EQ(0, last.Parsed);
}

// Covers both ends of the 32-bit Level and a level just above 16 bits. The plus sign is taken off
// before std::from_chars, which accepts none, and tabs around a number count as blanks. The lowest
// level is spelled as a subtraction because 2147483648 does not fit an int.
TEST(ReadSnapshotRecord, NumbersAsThePrintFormWritesThem) {
  struct Case {
    const char* lines;
    int32_t level;
    int32_t size;
    int16_t parsed;
  };
  // Every level the writer writes, which is as wide as a node's.
  const Case cases[] = {
      {"Level= 2 \r\nSize= 1234 \r\nParsed= 0 \r\n", 2, 1234, 0},
      {"Level= 32768 \r\nSize= 0 \r\nParsed=-1 \r\n", 32768, 0, -1},
      {"Level= 2147483647 \r\nSize=2147483647\r\nParsed=32767\r\n", 2147483647, 2147483647, 32767},
      {"Level=-2147483648\r\nSize=+12\r\nParsed=\t-1\t\r\n", -2147483647 - 1, 12, -1},
  };
  for (const Case& c : cases) {
    SnapshotRecord record = ReadOne(c.lines);
    EXPECT_EQ(c.level, record.Level) << c.lines;
    EXPECT_EQ(c.size, record.Size) << c.lines;
    EXPECT_EQ(c.parsed, record.Parsed) << c.lines;
  }
}

// The overflow cases lie just outside their fields, except the twenty nines, which do not even fit
// 64 bits and are caught by std::from_chars itself. The digits are checked before the range, so
// "1e400" is a type mismatch and not an overflow.
TEST(ReadSnapshotRecord, ValuesThatAreNoWholeNumberOrOutOfRangeEndTheReading) {
  const std::pair<const char*, int> cases[] = {
      {"Level= 2147483648 \r\nParsed= 0 \r\n", kErrOverflow},
      {"Level=-2147483649\r\nParsed= 0 \r\n", kErrOverflow},
      {"Level=99999999999999999999\r\nParsed= 0 \r\n", kErrOverflow},
      {"Size= 2147483648 \r\nParsed= 0 \r\n", kErrOverflow},
      {"Validated= 32768 \r\nParsed= 0 \r\n", kErrOverflow},
      {"Parsed= 40000 \r\n", kErrOverflow},
      // Only a whole decimal number, as the writer writes numbers.
      {"Level=1e3\r\nParsed= 0 \r\n", kErrTypeMismatch},
      {"Level=2.5\r\nParsed= 0 \r\n", kErrTypeMismatch},
      {"Level=7 levels\r\nParsed= 0 \r\n", kErrTypeMismatch},
      {"Level=\r\nParsed= 0 \r\n", kErrTypeMismatch},
      {"Level=- 1\r\nParsed= 0 \r\n", kErrTypeMismatch},
      {"Size=1e400\r\nParsed= 0 \r\n", kErrTypeMismatch},
      {"Size=12kB\r\nParsed= 0 \r\n", kErrTypeMismatch},
      {"Validated=*BROKEN*\r\nParsed= 0 \r\n", kErrTypeMismatch},
      {"Validated=\r\nParsed= 0 \r\n", kErrTypeMismatch},
      {"Parsed=\r\n", kErrTypeMismatch},
      {"Parsed=yes\r\n", kErrTypeMismatch},
      {"Parsed=-1 x\r\n", kErrTypeMismatch},
      {"Parsed=1e2\r\n", kErrTypeMismatch},
      {"Parsed=+\r\n", kErrTypeMismatch},
  };
  for (const auto& [lines, code] : cases) {
    std::vector<SnapshotRecord> records;
    // A good block follows each bad line, so empty records prove that the reading stopped at the
    // error instead of going on to the next block.
    EXPECT_EQ(code, ReadAll(std::string(lines) + "Name=after.htm\r\nParsed= 0 \r\n", records))
        << lines;
    EXPECT_TRUE(records.empty()) << lines;
  }
  EXPECT_EQ("Overflow", SnapshotErrorText(kErrOverflow));
  EXPECT_EQ("Type mismatch", SnapshotErrorText(kErrTypeMismatch));
  // A code without a text of its own in SnapshotErrorText falls through to the file-system texts.
  EXPECT_EQ("File not found", SnapshotErrorText(53));
}

// A chain of pages deeper than 16 bits: every reader takes what the writer
// wrote.
TEST(ReadSnapshotRecord, EveryLevelTheWriterWritesReadsBack) {
  // Two levels, 32768 and 32769, lie above the 16-bit maximum of 32767.
  constexpr int32_t kDeepest = 32769;
  Tree tree;
  tree.table.SetMaxLinks(2 * kDeepest);
  for (int32_t level = 0; level <= kDeepest; ++level) {
    tree.Add(-1, Node("", "", "/srv/www/", "p" + std::to_string(level) + ".htm", level - 1, level,
                      10, "", Validation::Valid, true));
  }
  TempDir dir;
  const std::string path = dir.Path() + "deep.snp";
  ASSERT_EQ(0, WriteSnapshot(path, tree.rows, tree.table, ExtensionMap{}));
  EXPECT_NE(std::string::npos, dir.Read("deep.snp").find("\r\nLevel= 32769 \r\n"));

  std::vector<SnapshotRecord> records;
  ASSERT_EQ(0, ReadAll(dir.Read("deep.snp"), records));
  ASSERT_EQ(static_cast<size_t>(kDeepest) + 1, records.size());
  EXPECT_EQ(kDeepest, records.back().Level);

  SnapshotComparison comparison;
  SnapshotFault fault;
  // The file is compared with itself, so what is tested is that this reader accepts the deep
  // levels.
  EXPECT_TRUE(CompareSnapshots(path, path, comparison, fault)) << fault.line << ": " << fault.text;
  std::vector<std::string> lines;
  const SnapshotReadError error = RecallLines(path, lines);
  EXPECT_EQ(0, error.code) << error.line;
  // Levels 0 to 32769 make 32770 records; the header and the empty line below it bring the count
  // to kDeepest + 3.
  ASSERT_EQ(static_cast<size_t>(kDeepest) + 3, lines.size());
  std::string marks;
  for (int32_t k = 0; k < kMostLevelMarks; ++k) marks += " .";
  // The two blanks at the end are the one that closes the printed Size and the one put before the
  // empty Created value.
  EXPECT_EQ(marks + " [32769]/srv/www/p32769.htm 10  ", lines.back());
}

// The third line has only blanks before its "=", which leaves an empty key with a value, and the
// last line has no line end. Both strings start as "stale" to show that they are overwritten even
// when the line gives nothing.
TEST(SplitSnapshotLine, KeyAndValueAroundTheFirstEquals) {
  TempDir dir;
  TextLineReader file;
  ASSERT_EQ(0, file.Open(dir.Write("t.snp", "a=b=c  \nno equals   \n  =x\nlast=")));
  const std::pair<const char*, const char*> expected[] = {
      {"a", "b=c"}, {"", ""}, {"", "x"}, {"last", ""}};
  std::string key = "stale", value = "stale";
  for (const auto& [k, v] : expected) {
    ASSERT_EQ(0, SplitSnapshotLine(file, key, value));
    EXPECT_EQ(k, key);
    EXPECT_EQ(v, value);
  }
  EXPECT_TRUE(file.AtEnd());
}

// No rows make no pieces, so the sink is not called, yet the commit still has to create the file.
// A reader finds itself at the end at once.
TEST(ReadSnapshotRecord, EmptyTreeWritesAnEmptyFile) {
  LinkTable table;
  OutlineRows rows;
  TempDir dir;
  ASSERT_EQ(0, WriteSnapshot(dir.Path() + "empty.snp", rows, table, ExtensionMap{}));
  EXPECT_EQ("", dir.Read("empty.snp"));
  TextLineReader file;
  ASSERT_EQ(0, file.Open(dir.Path() + "empty.snp"));
  EXPECT_TRUE(file.AtEnd());
}

}  // namespace
}  // namespace velquin::webtrail
