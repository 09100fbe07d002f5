/*
 * Runs the link search and repair against real files: a fixture writes a small site into a
 * temporary directory, traverses it in Local mode and hands the resulting rows and table to
 * FindBrokenLinks. The user is played by two scripts, ScriptedSteps for the step dialog and
 * ScriptedInteraction for the messages. Both have to be filled before the search starts, since one
 * call runs it to its end. The checks then compare the recorded steps, the selected row, the node
 * records and the files on disk.
 */
#include "webtrail/engine/broken/broken_links.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <deque>

#include "platform/testing/file_kind.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/engine/remote/temp_directory.h"
#include "webtrail/engine/traversal/traversal.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::FileKind;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// Lets the traversal be built without a network: a call returns 0 and leaves the string passed by
// reference untouched.
class NoFetcher : public RemoteFetcher {
 public:
  int GetRemoteFile(const std::string&, const std::string&, const std::string&,
                    std::string&) override {
    return 0;
  }
};

// The steps, answered from a script; records what each step showed.
class ScriptedSteps : public BrokenLinkSteps {
 public:
  // Queues one answer; showStep uses them up in order, one per step. Then(true).Then(false) goes
  // on past the first step and cancels at the second.
  ScriptedSteps& Then(bool goOn, bool startAtTop = false) {
    answers_.push_back({goOn, startAtTop});
    return *this;
  }
  BrokenLinkAnswer showStep(const BrokenLinkStep& step) override {
    shown.push_back(step);
    // A step beyond the script fails the test, and the default answer has goOn false, which
    // cancels, so a search that would cycle still ends.
    if (answers_.empty()) {
      ADD_FAILURE() << "unscripted step for " << step.linkText;
      return {};
    }
    BrokenLinkAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  void rowSelected(int32_t row) override { selected.push_back(row); }
  void nodeRepaired(int32_t node) override { repaired.push_back(node); }
  // Answers left over mean that the search ended earlier than the script expects, so the tests
  // need not check for that themselves.
  ~ScriptedSteps() override { EXPECT_TRUE(answers_.empty()) << answers_.size() << " left"; }

  std::vector<BrokenLinkStep> shown;
  std::vector<int32_t> selected;
  std::vector<int32_t> repaired;

 private:
  std::deque<BrokenLinkAnswer> answers_;
};

// A site traversed for real: index.htm links to a page that exists, two
// missing pages, a missing picture, a page in a missing folder and a
// remote page (never checked in Local mode).
class BrokenLinksTest : public ::testing::Test {
 protected:
  BrokenLinksTest() : traversal_(ui_, table_, rows_, fetcher_) {
    traversal_.SetDataDirectory(site_.Path());
  }
  ~BrokenLinksTest() override { RemoveTempDirectory(); }

  // The files have to be on disk before the traversal, which marks a link valid or broken by what
  // it finds there. here.htm is written for every index, so a link to it resolves. ASSERT_EQ needs
  // a function returning void, and its failure leaves only this helper.
  void Traverse(const std::string& index) {
    site_.Write("index.htm", index);
    site_.Write("here.htm", "<HTML>here</HTML>");
    ASSERT_EQ(TraversalOutcome::Complete,
              traversal_.TraverseLinks("index.htm", TraversalMode::Local));
  }
  // Gives four broken rows: gone.htm, pic.gif and two that both read page.htm, because a row's
  // text leaves out the folder nodir.
  void TraverseStandardSite() {
    Traverse(
        "<A HREF=\"here.htm\">h</A><A HREF=\"gone.htm\">g</A><IMG SRC=\"pic.gif\">"
        "<A HREF=\"http://example.com/far.htm\">f</A><A HREF=\"nodir/page.htm\">p</A>"
        "<A HREF=\"page.htm\">q</A>");
  }
  BrokenLinkSearch Search(BrokenLinkMode mode, ScriptedSteps& steps) {
    return FindBrokenLinks(mode, rows_, table_, steps, ui_);
  }
  // Gives the first row with this text, so of several rows with the same text only the topmost can
  // be reached this way.
  int32_t RowOf(const std::string& text) const {
    for (int32_t row = 0; row < rows_.RowCount(); ++row)
      if (rows_.Text(row) == text) return row;
    ADD_FAILURE() << "no row " << text;
    return -1;
  }
  // Rows and nodes are numbered separately, so the row is mapped to its node first. The result
  // refers into table_, so it shows what a repair has changed.
  LinkRecord& NodeOf(const std::string& text) { return table_[rows_.Node(RowOf(text))]; }
  std::vector<std::string> ShownTexts(const ScriptedSteps& steps) const {
    std::vector<std::string> texts;
    for (const BrokenLinkStep& step : steps.shown) texts.push_back(step.linkText);
    return texts;
  }

  TempDir site_;
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  NoFetcher fetcher_;
  // Declared after the members its constructor is handed: members are built in declaration order
  // and destroyed in reverse, so those exist for as long as it does.
  LinkTraversal traversal_;
};

using Texts = std::vector<std::string>;

TEST_F(BrokenLinksTest, TreeWithoutBrokenLinksShowsTheMessageOnly) {
  Traverse("<A HREF=\"here.htm\">h</A><A HREF=\"http://example.com/far.htm\">f</A>");
  ui_.Reply(Answer::Ok, "No Broken Links Were Found");
  ScriptedSteps steps;
  for (BrokenLinkMode mode : {BrokenLinkMode::Find, BrokenLinkMode::Repair}) {
    // The Find pass uses the reply queued before the loop; Repair needs its own, as each search
    // shows the message once.
    if (mode == BrokenLinkMode::Repair) ui_.Reply(Answer::Ok, "No Broken Links Were Found");
    const BrokenLinkSearch search = Search(mode, steps);
    EXPECT_FALSE(search.anyBroken);
    EXPECT_EQ("Find Broken Links", ui_.prompts.back().title);
  }
  EXPECT_TRUE(steps.shown.empty());
}

// Both conditions are needed: an Unchecked local node does not count yet, and a Broken node with a
// protocol does not count at all.
TEST_F(BrokenLinksTest, OnlyLocalBrokenNodesCount) {
  struct Case {
    const char* protocol;
    Validation validated;
    bool broken;
  } cases[] = {
      {"", Validation::Broken, true},     {"", Validation::Valid, false},
      {"", Validation::Unchecked, false}, {"http", Validation::Broken, false},
      {"ftp", Validation::Broken, false},
  };
  for (const Case& c : cases) {
    LinkRecord node;
    node.Protocol = c.protocol;
    node.Validated = c.validated;
    EXPECT_EQ(c.broken, IsBrokenLink(node))
        << "'" << c.protocol << "' " << static_cast<int>(c.validated);
  }
}

TEST_F(BrokenLinksTest, OneBrokenLinkIsTheLastAtOnceAndFindWaitsForStartAtTop) {
  Traverse("<A HREF=\"here.htm\">h</A><A HREF=\"gone.htm\">g</A>");
  ScriptedSteps steps;
  // The user ticks "Start Find at Top" (which enables Find) and goes on,
  // which meets the same link again; then cancels.
  steps.Then(true, true).Then(false);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Find, steps);
  EXPECT_TRUE(search.anyBroken);
  ASSERT_EQ(2u, steps.shown.size());
  for (const BrokenLinkStep& step : steps.shown) {
    EXPECT_EQ("gone.htm", step.linkText);
    EXPECT_TRUE(step.lastBrokenLink);
    EXPECT_EQ("Find Next", step.goOnText);
    // With no further broken link below, the step in Find mode starts with its command disabled;
    // the last step in Repair mode has it enabled, since there is still something to repair.
    EXPECT_FALSE(step.findEnabled);
  }
  EXPECT_EQ(RowOf("gone.htm"), rows_.SelectedRow());
  // rowSelected is called for each step, even when the second pass reaches the row that is already
  // selected.
  EXPECT_EQ((std::vector<int32_t>{RowOf("gone.htm"), RowOf("gone.htm")}), steps.selected);
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(BrokenLinksTest, FindStepsFromTheSelectionToTheLastBrokenLinkAndStops) {
  TraverseStandardSite();
  rows_.SetSelectedRow(0);
  ScriptedSteps steps;
  // The fourth answer goes on from the last broken link without "Start Find at Top", which ends
  // the search; a fifth step would be unscripted and fail.
  steps.Then(true).Then(true).Then(true).Then(true);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Find, steps);
  EXPECT_EQ((Texts{"gone.htm", "pic.gif", "page.htm", "page.htm"}), ShownTexts(steps));
  EXPECT_EQ(4, search.stepsShown);
  EXPECT_EQ(0, search.repaired);
  for (size_t i = 0; i < steps.shown.size(); ++i) {
    const bool last = i + 1 == steps.shown.size();
    EXPECT_EQ(last, steps.shown[i].lastBrokenLink) << i;
    EXPECT_EQ(!last, steps.shown[i].findEnabled) << i;
    EXPECT_EQ("Find Next", steps.shown[i].goOnText) << i;
    EXPECT_EQ(steps.shown[i].row, steps.selected[i]);
  }
  // The remote link was never met, and nothing was written.
  EXPECT_NE(0, FileKind(site_.Path() + "index.htm"));
  EXPECT_EQ(0, FileKind(site_.Path() + "gone.htm"));
  EXPECT_EQ(Validation::Broken, NodeOf("gone.htm").Validated);
}

// anyBroken speaks of the whole tree, not of the rows passed: gone.htm lies above the start, so no
// step is shown, yet the "none found" message would be untrue. The selection stays where it was.
TEST_F(BrokenLinksTest, StartingBelowTheLastBrokenLinkEndsWithoutAMessage) {
  Traverse("<A HREF=\"gone.htm\">g</A><A HREF=\"here.htm\">h</A>");
  rows_.SetSelectedRow(RowOf("here.htm"));
  ScriptedSteps steps;
  const BrokenLinkSearch search = Search(BrokenLinkMode::Find, steps);
  EXPECT_TRUE(search.anyBroken);
  EXPECT_EQ(0, search.stepsShown);
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_EQ(RowOf("here.htm"), rows_.SelectedRow());
}

TEST_F(BrokenLinksTest, NoSelectionStartsAtTheTop) {
  Traverse("<A HREF=\"gone.htm\">g</A><A HREF=\"here.htm\">h</A>");
  rows_.SetSelectedRow(-1);
  ScriptedSteps steps;
  steps.Then(false);
  Search(BrokenLinkMode::Find, steps);
  EXPECT_EQ(Texts{"gone.htm"}, ShownTexts(steps));
}

TEST_F(BrokenLinksTest, StartAtTopCyclesUntilCancel) {
  Traverse("<A HREF=\"one.htm\">1</A><A HREF=\"here.htm\">h</A><A HREF=\"two.htm\">2</A>");
  rows_.SetSelectedRow(RowOf("two.htm"));
  ScriptedSteps steps;
  // The search starts on two.htm, the last broken link, and wraps to one.htm. The tick given at
  // one.htm does not send it back to the top, because that is not the last one; it goes on to
  // two.htm and wraps again from there.
  steps.Then(true, true).Then(true, true).Then(true, true).Then(true, true).Then(false);
  Search(BrokenLinkMode::Find, steps);
  EXPECT_EQ((Texts{"two.htm", "one.htm", "two.htm", "one.htm", "two.htm"}), ShownTexts(steps));
  EXPECT_EQ(RowOf("two.htm"), rows_.SelectedRow());
}

// The repair comes only after the user goes on, so Cancel leaves both the disk and the node as
// they were.
TEST_F(BrokenLinksTest, CancelRepairsNothing) {
  Traverse("<A HREF=\"gone.htm\">g</A>");
  ScriptedSteps steps;
  steps.Then(false);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair, steps);
  EXPECT_EQ(0, search.repaired);
  EXPECT_EQ(0, FileKind(site_.Path() + "gone.htm"));
  EXPECT_EQ(Validation::Broken, NodeOf("gone.htm").Validated);
  EXPECT_TRUE(steps.repaired.empty());
}

TEST_F(BrokenLinksTest, RepairWritesThePlaceholderAndTheNodeTurnsValid) {
  Traverse("<A HREF=\"gone.htm\">g</A><A HREF=\"page.htm\">p</A>");
  // Read before the search, because the repair changes the node in place.
  const bool parsedBefore = NodeOf("page.htm").Parsed;
  // Starting at the lower link leaves gone.htm unvisited, so the checks can show that only the
  // confirmed link is repaired.
  rows_.SetSelectedRow(RowOf("page.htm"));
  ScriptedSteps repair;
  repair.Then(true);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair, repair);
  ASSERT_EQ(1u, repair.shown.size());
  EXPECT_TRUE(repair.shown[0].lastBrokenLink);
  EXPECT_EQ("Repair", repair.shown[0].goOnText);
  EXPECT_TRUE(repair.shown[0].findEnabled);
  EXPECT_EQ(1, search.repaired);

  // The text is spelled out here instead of using kPlaceholderDocument, so that a change to the
  // constant shows up.
  EXPECT_EQ(
      "<HTML>\r\n<HEAD>\r\n<TITLE>Placeholder file</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<HR>\r\n"
      "</BODY>\r\n",
      site_.Read("page.htm"));
  const LinkRecord& node = NodeOf("page.htm");
  EXPECT_EQ(Validation::Valid, node.Validated);
  // The seven lines with their CR LF take 8 + 8 + 33 + 9 + 8 + 6 + 9 = 81 bytes.
  EXPECT_EQ(81, node.Size);
  EXPECT_FALSE(node.Created.empty());
  EXPECT_EQ(parsedBefore, node.Parsed);
  // The callback is given the node's index, not its row.
  EXPECT_EQ(std::vector<int32_t>{rows_.Node(RowOf("page.htm"))}, repair.repaired);
  EXPECT_EQ("Broken Link Repaired!", ui_.LastStatus());
  EXPECT_FALSE(IsBrokenLink(node));
  EXPECT_EQ(0, FileKind(site_.Path() + "gone.htm"));
}

TEST_F(BrokenLinksTest, RepairTextsFollowEachStep) {
  Traverse("<A HREF=\"one.htm\">1</A><A HREF=\"two.htm\">2</A>");
  ScriptedSteps steps;
  // one.htm (repaired), two.htm last (repaired, start at top), then a pass
  // over a tree without broken links ends the search.
  steps.Then(true).Then(true, true);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair, steps);
  // A third step would mean that a repaired node is still met as broken after the search wraps to
  // the top.
  ASSERT_EQ(2u, steps.shown.size());
  EXPECT_EQ("Repair and Find Next", steps.shown[0].goOnText);
  EXPECT_FALSE(steps.shown[0].lastBrokenLink);
  EXPECT_EQ("Repair", steps.shown[1].goOnText);
  EXPECT_EQ(2, search.repaired);
  EXPECT_EQ(kPlaceholderDocument, site_.Read("one.htm"));
  EXPECT_EQ(kPlaceholderDocument, site_.Read("two.htm"));
}

TEST_F(BrokenLinksTest, GoOnTextAfterCyclingIsTheStepsOwn) {
  // pic.gif cannot be repaired, so it stays broken while the search cycles.
  Traverse("<IMG SRC=\"pic.gif\"><A HREF=\"two.htm\">2</A>");
  ScriptedSteps steps;
  steps.Then(true).Then(true, true).Then(true).Then(false);
  // The two replies answer the refusals of pic.gif at the first and third steps; the fourth step
  // is cancelled, so no repair is tried there.
  ui_.Reply(Answer::Ok).Reply(Answer::Ok);
  Search(BrokenLinkMode::Repair, steps);
  EXPECT_EQ((Texts{"pic.gif", "two.htm", "pic.gif", "pic.gif"}), ShownTexts(steps));
  EXPECT_EQ("Repair and Find Next", steps.shown[2].goOnText);
  EXPECT_FALSE(steps.shown[2].lastBrokenLink);
}

TEST_F(BrokenLinksTest, ImageLinkIsRefusedWithTheExternalEditorMessage) {
  Traverse("<IMG SRC=\"pic.gif\">");
  ui_.Reply(Answer::Ok,
            "An External Editor is Required to Repair this Link.  Invoke the Mapped Editor to "
            "Repair.");
  ScriptedSteps steps;
  steps.Then(true);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair, steps);
  EXPECT_EQ(0, search.repaired);
  // This message has a title of its own, unlike the "none found" message, which uses
  // kFindBrokenTitle.
  EXPECT_EQ("Webtrail", ui_.prompts.back().title);
  EXPECT_EQ(Validation::Broken, NodeOf("pic.gif").Validated);
  EXPECT_EQ(0, FileKind(site_.Path() + "pic.gif"));
  EXPECT_TRUE(steps.repaired.empty());
}

TEST_F(BrokenLinksTest, AFileWrittenSinceTheTraversalIsLeftAsItIs) {
  Traverse("<A HREF=\"page.htm\">p</A>");
  // Written after the traversal, so the node is still marked Broken although its file exists.
  site_.Write("page.htm", "<HTML>The author's own page</HTML>\n");
  ScriptedSteps steps;
  steps.Then(true);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair, steps);
  // The count is of nodes that became valid, so a file found in place counts although nothing was
  // written.
  EXPECT_EQ(1, search.repaired);
  EXPECT_EQ("<HTML>The author's own page</HTML>\n", site_.Read("page.htm"));
  const LinkRecord& node = NodeOf("page.htm");
  EXPECT_EQ(Validation::Valid, node.Validated);
  EXPECT_EQ(35, node.Size);
  EXPECT_FALSE(node.Created.empty());
  EXPECT_EQ("Broken Link Resolved: its file exists now and was left as it is", ui_.LastStatus());
}

TEST_F(BrokenLinksTest, WhatIsNotAFileBlocksTheRepairAndIsLeftAlone) {
  Traverse("<A HREF=\"dir.htm\">d</A><A HREF=\"link.htm\">l</A>");
  // Both are made after the traversal, which has already marked the two links Broken. The symbolic
  // link's target is relative, so it would resolve beside the link.
  ASSERT_EQ(0, ::mkdir((site_.Path() + "dir.htm").c_str(), 0755));
  ASSERT_EQ(0, ::symlink("nowhere.htm", (site_.Path() + "link.htm").c_str()));
  ScriptedSteps steps;
  steps.Then(true).Then(true);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair, steps);
  EXPECT_EQ(0, search.repaired);
  EXPECT_EQ(static_cast<mode_t>(S_IFDIR), FileKind(site_.Path() + "dir.htm"));
  // The dangling link is not written through: nowhere.htm is not made.
  EXPECT_EQ(static_cast<mode_t>(S_IFLNK), FileKind(site_.Path() + "link.htm"));
  EXPECT_EQ(0, FileKind(site_.Path() + "nowhere.htm"));
  EXPECT_EQ(Validation::Broken, NodeOf("dir.htm").Validated);
  EXPECT_EQ(Validation::Broken, NodeOf("link.htm").Validated);
  // A file that cannot be created brings up no message; the node just stays broken and the search
  // goes on.
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(BrokenLinksTest, MissingFolderLeavesNoFileAndTheSearchGoesOn) {
  Traverse("<A HREF=\"nodir/page.htm\">p</A><A HREF=\"gone.htm\">g</A>");
  ScriptedSteps steps;
  steps.Then(true).Then(true);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair, steps);
  EXPECT_EQ((Texts{"page.htm", "gone.htm"}), ShownTexts(steps));
  EXPECT_EQ(1, search.repaired);
  // The repair creates files but no folders, so nodir is not made to hold the page.
  EXPECT_EQ(0, FileKind(site_.Path() + "nodir"));
  EXPECT_EQ(Validation::Broken, NodeOf("page.htm").Validated);
  EXPECT_EQ(Validation::Valid, NodeOf("gone.htm").Validated);
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(BrokenLinksTest, APlaceholderNotWrittenWholeIsRemovedAndTheLinkStaysBroken) {
  // The site is written before the limit is set: here.htm alone takes 17 bytes and would not fit
  // in 16.
  Traverse("<A HREF=\"gone.htm\">g</A>");
  ScriptedSteps steps;
  steps.Then(true);
  // A file may grow to 16 bytes only: the placeholder's write fails part way.
  rlimit previous{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &previous));
  rlimit small = previous;
  // Only the soft limit is lowered; with the hard limit unchanged, the process may raise it again
  // afterwards.
  small.rlim_cur = 16;
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error instead, so this has to come before setrlimit.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair, steps);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(0, search.repaired);
  EXPECT_EQ(0, FileKind(site_.Path() + "gone.htm")) << "no cut placeholder is left";
  EXPECT_EQ(Validation::Broken, NodeOf("gone.htm").Validated);
}

TEST_F(BrokenLinksTest, NothingIsWrittenOutsideTheDataDirectory) {
  // The data directory is moved one level down, so that a link climbing out of it still lands in
  // the temporary directory, where the checks can look for the file. The second link hides its
  // slash as %2F.
  const std::string www = site_.Path() + "www/";
  traversal_.SetDataDirectory(www);
  site_.Write("www/index.htm", "<A HREF=\"../gone.htm\">o</A><A HREF=\"..%2Fgone2.htm\">p</A>");
  ASSERT_EQ(TraversalOutcome::Complete,
            traversal_.TraverseLinks("index.htm", TraversalMode::Local));
  ScriptedSteps steps;
  steps.Then(true).Then(true);
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair, steps);
  EXPECT_EQ(0, search.repaired);
  EXPECT_EQ(0, FileKind(site_.Path() + "gone.htm"));
  EXPECT_EQ(0, FileKind(site_.Path() + "gone2.htm"));
  EXPECT_EQ(Validation::Broken, NodeOf("gone.htm").Validated);
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(BrokenLinksTest, RepairWritesTheFileTheLookupLooksFor) {
  // An escaped name and a dot step: the placeholder is the file a new
  // traversal finds, not one named by the escapes.
  Traverse("<A HREF=\"sub/../new%20page.htm\">n</A>");
  ScriptedSteps steps;
  steps.Then(true);
  Search(BrokenLinkMode::Repair, steps);
  // There is no folder sub, so the write works only if the dot step is resolved in the text of the
  // path before the file is created.
  EXPECT_EQ(kPlaceholderDocument, site_.Read("new page.htm"));
  EXPECT_EQ(0, FileKind(site_.Path() + "new%20page.htm"));

  ASSERT_EQ(TraversalOutcome::Complete,
            traversal_.TraverseLinks("index.htm", TraversalMode::Local));
  // The row keeps the link's escaped spelling, while the file on disk has the space.
  EXPECT_EQ(Validation::Valid, NodeOf("new%20page.htm").Validated);
}

}  // namespace
}  // namespace velquin::webtrail
