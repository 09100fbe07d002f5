// The broken-link search shown in frmFindBroken, on a site traversed for
// real: what the window shows at each step and the answers its buttons give.
#include "webtrail/dialogs/find_broken_steps.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/testing/find_control.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/dialogs/tests/no_fetcher.h"
#include "webtrail/engine/remote/temp_directory.h"
#include "webtrail/engine/traversal/traversal.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::Control;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// What the window showed at one step.
struct Shown {
  QString found;
  // The window has two captions in one place; last is true when the one for the last broken link
  // shows, label when the one for a further link shows.
  bool last = false;
  bool label = false;
  bool startTopShown = false;
  bool startTopTicked = false;
  QString goOnText;
  bool findEnabled = false;
};

// The search runs modally, so the test cannot act between its steps. Instead it queues one
// function per expected step in answers_ before searching, and the onShown hook records what the
// window shows and then plays the next answer on it.
class FindBrokenStepsTest : public ::testing::Test {
 protected:
  FindBrokenStepsTest()
      : traversal_(ui_, table_, rows_, fetcher_), steps_(returnFlag_, &mainWindow_) {
    traversal_.SetDataDirectory(site_.Path());
    // The snapshot is taken before the answer runs, so each entry in shown_ holds the state the
    // search set up, not what a scripted click made of it.
    steps_.onShown = [this](FindBrokenDialog& window) {
      shown_.push_back(
          {window.brokenLinkLabel()->text(), window.lastBrokenCaptionLabel()->isVisible(),
           window.brokenCaptionLabel()->isVisible(), window.startAtTopCheckBox()->isVisible(),
           window.startAtTopCheckBox()->isChecked(), window.goOnButton()->text(),
           window.goOnButton()->isEnabled()});
      ASSERT_FALSE(answers_.empty()) << "unscripted step";
      // The function is copied out first because the erase on the next line destroys the stored
      // one.
      auto answer = answers_.front();
      answers_.erase(answers_.begin());
      answer(window);
      // A step that was not answered is cancelled, so the test ends.
      if (window.isVisible()) Control<QPushButton>(window, "cmdCancel")->click();
    };
    steps_.onRowSelected = [this](int32_t row) { selected_.push_back(row); };
    steps_.onNodeRepaired = [this](int32_t node) { repaired_.push_back(node); };
    mainWindow_.setGeometry(100, 100, 600, 400);
    mainWindow_.show();
  }
  ~FindBrokenStepsTest() override {
    // Answers left over mean the search showed fewer steps than the test scripted.
    EXPECT_TRUE(answers_.empty());
    RemoveTempDirectory();
  }

  // Fills rows_ and table_ by a real local traversal of index.htm. A link is broken when its
  // target was never written to site_, so this has to come before Search.
  void Traverse(const std::string& index) {
    site_.Write("index.htm", index);
    ASSERT_EQ(TraversalOutcome::Complete,
              traversal_.TraverseLinks("index.htm", TraversalMode::Local));
  }
  BrokenLinkSearch Search(BrokenLinkMode mode) {
    return FindBrokenLinks(mode, rows_, table_, steps_, ui_);
  }
  static void Find(FindBrokenDialog& window) { window.goOnButton()->click(); }
  static void Cancel(FindBrokenDialog& window) {
    Control<QPushButton>(window, "cmdCancel")->click();
  }
  static void StartAtTopAndFind(FindBrokenDialog& window) {
    // This has to be a click: setting the box with setChecked leaves the Find button as it was,
    // and the button would still be disabled.
    window.startAtTopCheckBox()->click();
    EXPECT_TRUE(window.goOnButton()->isEnabled());
    window.goOnButton()->click();
  }

  TempDir site_;
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  NoFetcher fetcher_;
  LinkTraversal traversal_;
  QWidget mainWindow_;
  // Declared after mainWindow_, its parent and owner, and before steps_, whose constructor takes
  // the pointer. Members are initialised in this order.
  QCheckBox* returnFlag_ = new QCheckBox("return from Find", &mainWindow_);
  FindBrokenSteps steps_;
  std::vector<std::function<void(FindBrokenDialog&)>> answers_;
  std::vector<Shown> shown_;
  std::vector<int32_t> selected_;
  std::vector<int32_t> repaired_;
};

// The single link is also the last, so Find stays disabled until the box is ticked. Starting again
// at the top finds the same link, which makes the second step; Cancel ends the search there.
TEST_F(FindBrokenStepsTest, OneBrokenLinkIsTheLastAtOnceAndFindWaitsForStartAtTop) {
  Traverse("<A HREF=\"gone.htm\">g</A>");
  answers_ = {StartAtTopAndFind, Cancel};
  const BrokenLinkSearch search = Search(BrokenLinkMode::Find);
  EXPECT_EQ(2, search.stepsShown);
  ASSERT_EQ(2u, shown_.size());
  for (const Shown& step : shown_) {
    EXPECT_EQ("gone.htm", step.found);
    EXPECT_TRUE(step.last);
    EXPECT_FALSE(step.label);
    EXPECT_TRUE(step.startTopShown);
    // Holds at the second step too, although the first answer ticked the box: the search clears it
    // again before showing the window.
    EXPECT_FALSE(step.startTopTicked);
    EXPECT_EQ("Find Next", step.goOnText);
    EXPECT_FALSE(step.findEnabled);
  }
  EXPECT_EQ((std::vector<int32_t>{1, 1}), selected_);
  EXPECT_FALSE(returnFlag_->isChecked());
  // The window is a child of the main window and outlasts the search, merely hidden.
  EXPECT_FALSE(Control<FindBrokenDialog>(mainWindow_, "frmFindBroken")->isVisible());
}

TEST_F(FindBrokenStepsTest, RepairStepsThroughAndWritesThePlaceholders) {
  Traverse("<A HREF=\"one.htm\">1</A><A HREF=\"two.htm\">2</A>");
  answers_ = {Find, Find};
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair);
  EXPECT_EQ(2, search.repaired);
  ASSERT_EQ(2u, shown_.size());
  EXPECT_EQ("one.htm", shown_[0].found);
  EXPECT_FALSE(shown_[0].last);
  EXPECT_TRUE(shown_[0].label);
  EXPECT_FALSE(shown_[0].startTopShown);
  EXPECT_EQ("Repair and Find Next", shown_[0].goOnText);
  EXPECT_TRUE(shown_[0].findEnabled);
  EXPECT_EQ("two.htm", shown_[1].found);
  EXPECT_TRUE(shown_[1].last);
  EXPECT_EQ("Repair", shown_[1].goOnText);
  // Unlike in Find mode, the button is enabled at the last link, because that link has still to be
  // repaired.
  EXPECT_TRUE(shown_[1].findEnabled);
  EXPECT_EQ(2u, repaired_.size());
  for (const char* name : {"one.htm", "two.htm"}) {
    // Binary mode keeps line ends as they are on disk, so the comparison is byte for byte.
    std::ifstream in(site_.Path() + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(kPlaceholderDocument, bytes.str()) << name;
  }
  EXPECT_EQ("Broken Link Repaired!", ui_.LastStatus());
}

TEST_F(FindBrokenStepsTest, CancelAtTheFirstStepRepairsNothing) {
  Traverse("<A HREF=\"one.htm\">1</A><A HREF=\"two.htm\">2</A>");
  answers_ = {Cancel};
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair);
  EXPECT_EQ(0, search.repaired);
  EXPECT_EQ(1, search.stepsShown);
  EXPECT_TRUE(repaired_.empty());
  // The stream fails to open because no placeholder was written under this name.
  EXPECT_FALSE(std::ifstream(site_.Path() + "one.htm").good());
}

}  // namespace
}  // namespace velquin::webtrail
