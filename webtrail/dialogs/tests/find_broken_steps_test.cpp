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
  bool last = false;
  bool label = false;
  bool startTopShown = false;
  bool startTopTicked = false;
  QString goOnText;
  bool findEnabled = false;
};

class FindBrokenStepsTest : public ::testing::Test {
 protected:
  FindBrokenStepsTest() : traversal(ui, table, rows, fetcher), steps(returnFlag, &mainWindow) {
    traversal.SetDataDirectory(site.path());
    steps.onShown = [this](FindBrokenDialog& window) {
      shown.push_back(
          {window.brokenLinkLabel()->text(), window.lastBrokenCaptionLabel()->isVisible(),
           window.brokenCaptionLabel()->isVisible(), window.startAtTopCheckBox()->isVisible(),
           window.startAtTopCheckBox()->isChecked(), window.goOnButton()->text(),
           window.goOnButton()->isEnabled()});
      ASSERT_FALSE(answers.empty()) << "unscripted step";
      auto answer = answers.front();
      answers.erase(answers.begin());
      answer(window);
      // A step that was not answered is cancelled, so the test ends.
      if (window.isVisible()) Control<QPushButton>(window, "cmdCancel")->click();
    };
    steps.onRowSelected = [this](int32_t row) { selected.push_back(row); };
    steps.onNodeRepaired = [this](int32_t node) { repaired.push_back(node); };
    mainWindow.setGeometry(100, 100, 600, 400);
    mainWindow.show();
  }
  ~FindBrokenStepsTest() override {
    EXPECT_TRUE(answers.empty());
    RemoveTempDirectory();
  }

  void Traverse(const std::string& index) {
    site.write("index.htm", index);
    ASSERT_EQ(TraversalOutcome::Complete, traversal.TraverseLinks("index.htm", kLocalMode));
  }
  BrokenLinkSearch Search(BrokenLinkMode mode) {
    return FindBrokenLinks(mode, rows, table, steps, ui);
  }
  static void Find(FindBrokenDialog& window) { window.goOnButton()->click(); }
  static void Cancel(FindBrokenDialog& window) {
    Control<QPushButton>(window, "cmdCancel")->click();
  }
  static void StartAtTopAndFind(FindBrokenDialog& window) {
    window.startAtTopCheckBox()->click();
    EXPECT_TRUE(window.goOnButton()->isEnabled());
    window.goOnButton()->click();
  }

  TempDir site;
  ScriptedInteraction ui;
  LinkTable table;
  OutlineRows rows;
  NoFetcher fetcher;
  LinkTraversal traversal;
  QWidget mainWindow;
  QCheckBox* returnFlag = new QCheckBox("return from Find", &mainWindow);
  FindBrokenSteps steps;
  std::vector<std::function<void(FindBrokenDialog&)>> answers;
  std::vector<Shown> shown;
  std::vector<int32_t> selected;
  std::vector<int32_t> repaired;
};

TEST_F(FindBrokenStepsTest, OneBrokenLinkIsTheLastAtOnceAndFindWaitsForStartAtTop) {
  Traverse("<A HREF=\"gone.htm\">g</A>");
  answers = {StartAtTopAndFind, Cancel};
  const BrokenLinkSearch search = Search(BrokenLinkMode::Find);
  EXPECT_EQ(2, search.stepsShown);
  ASSERT_EQ(2u, shown.size());
  for (const Shown& step : shown) {
    EXPECT_EQ("gone.htm", step.found);
    EXPECT_TRUE(step.last);
    EXPECT_FALSE(step.label);
    EXPECT_TRUE(step.startTopShown);
    EXPECT_FALSE(step.startTopTicked);
    EXPECT_EQ("Find Next", step.goOnText);
    EXPECT_FALSE(step.findEnabled);
  }
  EXPECT_EQ((std::vector<int32_t>{1, 1}), selected);
  EXPECT_FALSE(returnFlag->isChecked());
  EXPECT_FALSE(Control<FindBrokenDialog>(mainWindow, "frmFindBroken")->isVisible());
}

TEST_F(FindBrokenStepsTest, RepairStepsThroughAndWritesThePlaceholders) {
  Traverse("<A HREF=\"one.htm\">1</A><A HREF=\"two.htm\">2</A>");
  answers = {Find, Find};
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair);
  EXPECT_EQ(2, search.repaired);
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ("one.htm", shown[0].found);
  EXPECT_FALSE(shown[0].last);
  EXPECT_TRUE(shown[0].label);
  EXPECT_FALSE(shown[0].startTopShown);
  EXPECT_EQ("Repair and Find Next", shown[0].goOnText);
  EXPECT_TRUE(shown[0].findEnabled);
  EXPECT_EQ("two.htm", shown[1].found);
  EXPECT_TRUE(shown[1].last);
  EXPECT_EQ("Repair", shown[1].goOnText);
  EXPECT_TRUE(shown[1].findEnabled);
  EXPECT_EQ(2u, repaired.size());
  for (const char* name : {"one.htm", "two.htm"}) {
    std::ifstream in(site.path() + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(kPlaceholderDocument, bytes.str()) << name;
  }
  EXPECT_EQ("Broken Link Repaired!", ui.lastStatus());
}

TEST_F(FindBrokenStepsTest, CancelAtTheFirstStepRepairsNothing) {
  Traverse("<A HREF=\"one.htm\">1</A><A HREF=\"two.htm\">2</A>");
  answers = {Cancel};
  const BrokenLinkSearch search = Search(BrokenLinkMode::Repair);
  EXPECT_EQ(0, search.repaired);
  EXPECT_EQ(1, search.stepsShown);
  EXPECT_TRUE(repaired.empty());
  EXPECT_FALSE(std::ifstream(site.path() + "one.htm").good());
}

}  // namespace
}  // namespace velquin::webtrail
