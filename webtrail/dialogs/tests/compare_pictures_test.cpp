// Compare Pictures: two snapshots written by the check from two states of
// one site, chosen in two open dialogs, and the compare window's groups,
// status line and Print.
#include "webtrail/dialogs/compare_pictures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/qt/qt_user_interaction.h"
#include "platform/testing/find_control.h"
#include "platform/testing/modal_window.h"
#include "platform/testing/pdf_text.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/check/tests/check_run.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/dialogs/compare_window.h"
#include "webtrail/dialogs/tests/scripted_file_dialog.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::Control;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;
using velquin::testing::WhenModalShown;

// The rows of the window: a group's heading, then its targets indented, each
// with the documents that link to it.
std::vector<std::string> Rows(QTreeWidget* tree) {
  std::vector<std::string> rows;
  for (int g = 0; g < tree->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = tree->topLevelItem(g);
    rows.push_back(group->text(0).toStdString());
    for (int t = 0; t < group->childCount(); ++t) {
      QTreeWidgetItem* target = group->child(t);
      // Two leading spaces mark a target, so one flat list still shows which group a row belongs
      // to: column 0 gives the target and column 1 the linking documents, as in "  repaired.htm <-
      // a.htm, index.htm".
      rows.push_back("  " + target->text(0).toStdString() + " <- " + target->text(1).toStdString());
    }
  }
  return rows;
}

// Each test gets its own snapshot pair on disk and a ComparePictures whose messages, printer
// choice and file dialogs are all supplied by the fixture, so a run needs nobody at the screen.
class ComparePicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const SnapshotPair pair = WriteSnapshotPair(files_);
    older_ = pair.older;
    newer_ = pair.newer;
  }

  // Members are built in this order and destroyed in reverse: compare_ comes last because its
  // initializer uses ui_, printers_ and dialogs_, and the directory comes first so that it
  // outlasts them all.
  TempDir files_;
  std::string older_, newer_;
  ScriptedInteraction ui_;
  ScriptedFileDialog dialogs_;
  PrinterChoice printers_{[] { return QString(); }};
  ComparePictures compare_{ui_, printers_, nullptr, dialogs_.Prompt()};
};

TEST_F(ComparePicturesTest, TheFourGroupsWithTheirTargetsAndTheCountsInTheStatusLine) {
  // The answers are used in the order the dialogs open, the older snapshot first. Swapped, the
  // added and removed targets would change groups.
  dialogs_.answers = {older_, newer_};
  compare_.run();
  ASSERT_EQ(2u, dialogs_.requests.size());
  EXPECT_EQ("Compare Pictures: the Older Snapshot", dialogs_.requests[0].title);
  EXPECT_EQ("Compare Pictures: the Newer Snapshot", dialogs_.requests[1].title);
  for (const FileDialogRequest& request : dialogs_.requests) {
    EXPECT_EQ(FileDialogRequest::Kind::Open, request.kind);
    EXPECT_EQ("Snapshots (*.SNP)|*.SNP|All Files(*.*)|*.*", request.filterList);
  }

  CompareWindow* window = compare_.window();
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ("Compare Pictures", window->windowTitle());
  EXPECT_EQ((std::vector<std::string>{
                "Became broken (2)",
                "  new-missing.htm <- a.htm",
                "  broke.htm <- index.htm",
                "Repaired (1)",
                "  repaired.htm <- a.htm, index.htm",
                "Appeared (1)",
                "  added.htm <- index.htm",
                "Disappeared (1)",
                "  removed.htm <- index.htm",
            }),
            Rows(Control<QTreeWidget>(*window, "outCompare")));
  EXPECT_EQ("2 became broken, 1 repaired, 1 appeared, 1 disappeared",
            Control<QLabel>(*window, "lblStatus")->text().toStdString());
  // The whole list is compared, so the progress text must come first, the counts second, and no
  // other status may be sent.
  EXPECT_EQ((std::vector<std::string>{"Comparing Pictures of Link Tree...",
                                      "2 became broken, 1 repaired, 1 appeared, 1 disappeared"}),
            ui_.statuses);

  // Each row can be selected, several at once.
  QTreeWidget* tree = Control<QTreeWidget>(*window, "outCompare");
  // The indexes follow the group order checked above: group 1 is Repaired and group 2 is Appeared,
  // each with one target.
  QTreeWidgetItem* repaired = tree->topLevelItem(1)->child(0);
  QTreeWidgetItem* added = tree->topLevelItem(2)->child(0);
  // The current item is set first because making an item current can clear an earlier selection;
  // the second row is then added to it.
  tree->setCurrentItem(repaired);
  added->setSelected(true);
  ASSERT_EQ(2, tree->selectedItems().size());

  // A second comparison reuses the window.
  dialogs_.answers = {newer_, newer_};
  // With the same snapshot on both sides nothing differs, yet the four headings must stay, each
  // with a count of 0 and no targets under it.
  compare_.run();
  EXPECT_EQ(window, compare_.window());
  EXPECT_EQ((std::vector<std::string>{"Became broken (0)", "Repaired (0)", "Appeared (0)",
                                      "Disappeared (0)"}),
            Rows(Control<QTreeWidget>(*window, "outCompare")));
}

TEST_F(ComparePicturesTest, ACancelInEitherDialogComparesNothing) {
  // One answer is enough here, since a cancel in the first dialog must keep the second from
  // opening. The first run asks once and the second twice, which makes the 3 requests expected
  // below.
  dialogs_.answers = {""};
  compare_.run();
  dialogs_.answers = {older_, ""};
  compare_.run();
  EXPECT_EQ(3u, dialogs_.requests.size());
  EXPECT_EQ(nullptr, compare_.window());
  // Even the progress text must wait until both files are chosen.
  EXPECT_TRUE(ui_.statuses.empty());
}

TEST_F(ComparePicturesTest, AFileThatIsNoSnapshotIsToldWithItsLine) {
  std::string text = files_.Read("older.snp");
  // The search starts after the first "Parsed=", so it is the next Level after it that gets
  // damaged, not one that stands before it.
  const size_t level = text.find("Level=", text.find("Parsed=") + 1);
  text.replace(level, text.find("\r\n", level) - level, "Level=1e3");
  const std::string bad = files_.Write("bad.snp", text);
  // The expected message is registered before run(), which is where it gets shown.
  ui_.Acknowledge("The pictures cannot be compared: " + bad +
                  ", line 17: a Level, Size, Validated or Parsed value that is not a whole decimal "
                  "number (ERROR 13: Type mismatch)");
  dialogs_.answers = {bad, newer_};
  compare_.run();
  EXPECT_EQ("Webtrail", ui_.prompts.back().title);
  EXPECT_EQ(nullptr, compare_.window());

  ui_.Acknowledge("The pictures cannot be compared: cannot read the snapshot " + files_.Path() +
                  "gone.snp: ERROR 53: File not found");
  // This time the first file is good and the second is absent, so a failure on the newer side must
  // also end without a window.
  dialogs_.answers = {older_, files_.Path() + "gone.snp"};
  compare_.run();
  EXPECT_EQ(nullptr, compare_.window());
}

TEST_F(ComparePicturesTest, PrintPrintsTheComparisonShown) {
  dialogs_.answers = {older_, newer_};
  compare_.run();
  const std::string pdf = files_.Path() + "changes.pdf";
  // The PDF file is chosen before the click, so that Print writes there and has no printer
  // question to ask.
  printers_.choosePdfFile(pdf);
  Control<QPushButton>(*compare_.window(), "cmdPrint")->click();
  const testing::ProgramRun run = testing::ReadPdfText(pdf, {"-layout"});
  ASSERT_EQ(0, run.status) << run.err;
  // A line wider than the page goes on over the next printed lines.
  std::string printed = run.out;
  // Joining the lines mends a long path broken across two of them, but it also runs separate lines
  // together, so the loop below looks for substrings, not whole lines.
  std::erase(printed, '\n');
  // The elements are all spelled as std::string because a braced list in a range-for must have a
  // single element type.
  for (const std::string& line :
       {"Changes from the snapshot " + older_ + " to " + newer_,
        std::string("2 became broken, 1 repaired, 1 appeared, 1 disappeared"),
        std::string("BROKEN new-missing.htm"), std::string("linked from a.htm"),
        std::string("REPAIRED repaired.htm"), std::string("DISAPPEARED removed.htm")}) {
    EXPECT_NE(std::string::npos, printed.find(line)) << line << "\n" << run.out;
  }
  Control<QPushButton>(*compare_.window(), "cmdClose")->click();
  // Work that the click left queued gets its turn here, before window() is asked again.
  QCoreApplication::processEvents();
  EXPECT_EQ(nullptr, compare_.window()) << "closing ends the window";
}

// The compare window's Print stands over it: a message of the main window
// made the window manager lift the main window over the comparison.
TEST_F(ComparePicturesTest, PrintMessagesStandOverTheCompareWindow) {
  // Declared first, the main window outlives the ui and compare objects that are given its
  // address.
  QWidget main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  QtUserInteraction ui(&main);
  // This test needs real message boxes with real parents, so it builds its own ComparePictures on
  // QtUserInteraction in place of the scripted compare_.
  ComparePictures compare(ui, printers_, &main, dialogs_.Prompt());
  dialogs_.answers = {older_, newer_};
  compare.run();
  ASSERT_NE(nullptr, compare.window());
  std::vector<QWidget*> owners;
  std::vector<QString> texts;
  // Both handlers are set up before the click, because a modal box holds up the click until it is
  // answered. Each handler notes the box's parent and text, then dismisses it.
  for (int i = 0; i < 2; ++i) {
    WhenModalShown("", [&](QWidget* shown) {
      auto* box = qobject_cast<QMessageBox*>(shown);
      ASSERT_NE(nullptr, box);
      owners.push_back(box->parentWidget());
      texts.push_back(box->text());
      box->buttons().back()->click();  // OK, then No to a PDF file
    });
  }
  Control<QPushButton>(*compare.window(), "cmdPrint")->click();
  // The count is checked first, since the lines below index both entries.
  ASSERT_EQ(2u, owners.size());
  EXPECT_TRUE(texts[0].startsWith("No default printer")) << texts[0].toStdString();
  EXPECT_EQ(kPrintToPdfQuestion, texts[1].toStdString());
  EXPECT_EQ(compare.window(), owners[0]);
  EXPECT_EQ(compare.window(), owners[1]);
  // Print has returned while the compare window is still open, and messages of the main window
  // must belong to the main window again.
  EXPECT_EQ(&main, MessageOwner(&main));
}

}  // namespace
}  // namespace velquin::webtrail
