// The bundled sample site (examples/site) read from its root document: every
// kind of link is there, and its snapshot reads back as the tree was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/number_text.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/snapshots/snapshot_file.h"
#include "webtrail/engine/traversal/traversal.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;

// examples/ of the checkout this test was built from.
std::string ExamplesDirectory() {
  std::string here = __FILE__;  // .../webtrail/engine/traversal/tests/sample_site_test.cpp
  // Each step cuts the last slash and what follows: the file name, then tests, traversal, engine
  // and webtrail. The path needs at least five slashes, as erase throws when rfind finds none.
  for (int up = 0; up < 5; ++up) here.erase(here.rfind('/'));
  return here + "/examples/";
}

// Makes any attempt to fetch fail the test, although the site holds a link to a remote page.
class NoRemoteFetch : public RemoteFetcher {
 public:
  int GetRemoteFile(const std::string&, const std::string&, const std::string&,
                    std::string&) override {
    ADD_FAILURE() << "the sample site is read without fetching";
    return 0;
  }
};

// The constructor traverses the whole site, so each test starts from its own finished tree and
// only reads it.
class SampleSite : public ::testing::Test {
 protected:
  SampleSite() : traversal_(ui_, table_, rows_, fetcher_) {
    traversal_.SetDataDirectory(ExamplesDirectory() + "site/");
    // The answer has to be queued before TraverseLinks, which asks the question while it runs.
    ui_.AnswerInput("");  // the absolute link: the data directory is the logical one
    traversal_.TraverseLinks("index.html", TraversalMode::Local);
    ReadMappings(MappingsSection::Applications, map_, ui_,
                 ExamplesDirectory() + "site-mappings.txt");
  }

  // A row number is not a node number: rows_ gives the node shown in the row, and table_ holds its
  // record.
  const LinkRecord& NodeOfRow(int32_t row) const { return table_[rows_.Node(row)]; }

  // The traversal is constructed with the four members above it, so it is declared after them and
  // is destroyed before them.
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  NoRemoteFetch fetcher_;
  LinkTraversal traversal_;
  ExtensionMap map_;
};

TEST_F(SampleSite, ShowsEveryKindOfLink) {
  struct Row {
    const char* text;
    int32_t indent;
    Validation validated;
    bool repeated;
  };
  // Rows stand in display order, children below their parent. The unrepeated node need not come
  // first: "guide.html" is marked repeated in row 5 at indent 2, while the node that was read is
  // row 14 at indent 1.
  const Row expected[] = {
      {"index.html", 0, Validation::Valid, false},
      {"paper.gif", 1, Validation::Valid, false},  // body background
      {"logo.gif", 1, Validation::Valid, false},   // image
      {"about.html", 1, Validation::Valid, false},
      {"logo.gif", 2, Validation::Valid, true},
      {"guide.html", 2, Validation::Valid, true},
      {"index.html", 2, Validation::Valid, true},
      {"<default>", 1, Validation::Valid, false},  // docs/, served by docs/index.html
      {"guide.html", 2, Validation::Valid, true},
      {"install.html", 2, Validation::Valid, false},
      {"screenshot.gif", 3, Validation::Broken, false},
      {"guide.html", 3, Validation::Valid, true},
      {"index.html", 3, Validation::Valid, true},
      {"index.html", 2, Validation::Valid, true},
      {"guide.html", 1, Validation::Valid, false},  // the absolute link /docs/guide.html
      {"install.html", 2, Validation::Valid, true},
      {"about.html", 2, Validation::Valid, true},
      {"guide.html", 2, Validation::Valid, true},  // "#contents": the page itself
      {"notes.txt", 1, Validation::Valid, false},
      {"missing.html", 1, Validation::Broken, false},
      {"[news.html]", 1, Validation::Unchecked, false},
      {"mailto:webmaster@example.invalid", 1, Validation::Valid, false},
  };
  // Stops the test on a mismatch, since the loop below indexes expected by row.
  ASSERT_EQ(static_cast<int32_t>(std::size(expected)), rows_.RowCount());
  for (int32_t row = 0; row < rows_.RowCount(); ++row) {
    const Row& want = expected[row];
    SCOPED_TRACE("row " + std::to_string(row) + " " + want.text);
    EXPECT_EQ(want.text, rows_.Text(row));
    EXPECT_EQ(want.indent, rows_.Indent(row));
    EXPECT_EQ(want.validated, NodeOfRow(row).Validated);
    // A Reference of -1 marks a node that does not repeat another one.
    EXPECT_EQ(want.repeated, NodeOfRow(row).Reference != -1);
  }
  EXPECT_EQ(1u, ui_.prompts.size()) << "one absolute-path question, nothing else";
  // The fixed row numbers here and below count from 0 in the table above, so a link added to the
  // sample site shifts them.
  EXPECT_EQ("example.invalid", NodeOfRow(20).Host);
  EXPECT_TRUE(IsParsableFile(NodeOfRow(0).Name));
  EXPECT_EQ("/usr/bin/editor", GetEditorForFile(map_, NodeOfRow(18).Name)) << "notes.txt";
  EXPECT_EQ("/usr/bin/display", GetEditorForFile(map_, NodeOfRow(1).Name));
  EXPECT_EQ("", GetEditorForFile(map_, NodeOfRow(21).Name)) << "a mail link has no editor";
}

// Writes the tree to a snapshot and reads it back record by record. The file holds one record per
// row in row order, so the row counter finds the node to compare.
TEST_F(SampleSite, SnapshotReadsBackAsTheTree) {
  velquin::testing::TempDir dir;
  std::string path = dir.Path() + "sample.snp";
  ASSERT_EQ(0, WriteSnapshot(path, rows_, table_, map_));
  TextLineReader file;
  ASSERT_EQ(0, file.Open(path));
  SnapshotRecord record;
  int32_t row = 0;
  for (; !file.AtEnd(); ++row) {
    ASSERT_EQ(0, ReadSnapshotRecord(file, record));
    // Guards NodeOfRow against a file with more records than there are rows.
    ASSERT_LT(row, rows_.RowCount());
    const LinkRecord& node = NodeOfRow(row);
    SCOPED_TRACE("row " + std::to_string(row) + " " + node.Name);
    EXPECT_EQ(node.Protocol.empty() ? "" : node.Protocol + "://", record.Protocol);
    EXPECT_EQ(node.Host, record.Host);
    EXPECT_EQ(node.Location, record.Location);
    EXPECT_EQ(node.Name, record.Name);
    EXPECT_EQ(NumberText(node.Parent), record.Parent);
    EXPECT_EQ(node.Level, record.Level);
    EXPECT_EQ(node.Size, record.Size);
    // The creation text reads back with one space in front.
    EXPECT_EQ(" " + node.Created, record.Created);
    // Only a broken node leaves a mark, so Valid and Unchecked read back alike.
    EXPECT_EQ(node.Validated == Validation::Broken ? "*BROKEN*" : "", record.Validated);
    EXPECT_EQ(node.Parsed ? -1 : 0, record.Parsed);
  }
  // Catches a file that ends before the last row, which the loop alone would accept.
  EXPECT_EQ(rows_.RowCount(), row);
}

}  // namespace
}  // namespace velquin::webtrail
