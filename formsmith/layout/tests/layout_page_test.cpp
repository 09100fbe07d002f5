/*
 * Drives the Layout page with simulated mouse events and reads the results back from the saved
 * documents and the settings file. The fixture supplies the form through setFormSource and the
 * save paths through setSaveFilePrompt, and enters the Layout tab before the test body runs.
 * Answers to message boxes are queued in ui_ before the step that asks. Mouse positions are in
 * pixels, box places in twips.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "formsmith/layout/layout_board.h"
#include "formsmith/layout/layout_page_widget.h"
#include "formsmith/layout/layout_tool_strip.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "platform/twips.h"
#include "sample_form.h"

namespace velquin::formsmith {
namespace {

class LayoutPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("VELQUIN_SETTINGS_DIR");
    oldSettings_ = old ? old : "";
    // Set before the page is created, so that settings go to the temporary folder and not to those
    // of the person running the tests.
    setenv("VELQUIN_SETTINGS_DIR", (dir_.Path() + "settings").c_str(), 1);
    page_ = std::make_unique<LayoutPageWidget>(ui_);
    // The form is copied from spec_ on each call, so a change to spec_ shows the next time the
    // page asks.
    page_->setFormSource([this] { return spec_; });
    // Each save takes the next path from typed_; when none is left the prompt returns "", which
    // counts as cancelling.
    page_->setSaveFilePrompt([this](const std::string&) {
      std::string next = typed_.empty() ? std::string() : typed_.front();
      if (!typed_.empty()) typed_.erase(typed_.begin());
      return next;
    });
    page_->resize(564, 400);
    page_->show();
    // Waits until the window is really on screen, since the mouse events and the geometry depend
    // on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    page_->enterLayoutTab();
  }
  void TearDown() override {
    // The page goes first, while the settings variable still points to the temporary folder and
    // the members its callbacks use still exist.
    page_.reset();
    if (oldSettings_.empty())
      unsetenv("VELQUIN_SETTINGS_DIR");
    else
      setenv("VELQUIN_SETTINGS_DIR", oldSettings_.c_str(), 1);
  }

  LayoutBoard* Board() const { return page_->board(); }
  TwipsRect Box(int i) const { return Board()->placeOf(Board()->fieldBox(i)); }
  // The row lines of the saved document, between "<PRE>" and "      <P>".
  std::string SavedRows() const {
    std::string doc = dir_.Read("ORDERS.HTM");
    // The marker is 9 characters long, "<PRE>" plus two line ends of two characters, so begin is
    // the first character of the first row.
    size_t begin = doc.find("<PRE>\r\n\r\n") + 9;
    return doc.substr(begin, doc.find("      <P>") - begin);
  }
  // Presses on control, moves the mouse and lets go at target (pixels in the
  // coordinates of relativeTo).
  void DragTo(QWidget* control, QWidget* relativeTo, QPoint target) {
    QPoint start(5, 5);
    // Worked out before the press, in the control's own coordinates, so it is right only if the
    // control stays in place until the button is released.
    QPoint end = control->mapFrom(relativeTo, target);
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, start);
    // A first step of 8 + 8 = 16 pixels goes beyond Qt's default drag distance of 10, so the press
    // counts as a drag and not as a click.
    QTest::mouseMove(control, start + QPoint(8, 8));
    QTest::mouseMove(control, end);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, end);
  }

  velquin::testing::TempDir dir_;
  std::string oldSettings_;
  velquin::testing::ScriptedInteraction ui_;
  FormSpec spec_ = testing::SampleOrderForm();
  std::vector<std::string> typed_;
  std::unique_ptr<LayoutPageWidget> page_;
};

// Joins neighbouring string literals, so the arguments have to be literals themselves. The blank
// at the end is part of the row.
#define ITEM(label, name, attrs) label ":  <INPUT TYPE=\"TEXT\" NAME=\"" name "\" " attrs " > "

TEST_F(LayoutPageTest, DraggingABoxChangesTheSavedOrder) {
  // The first name gets ".htm" added; the second save names the same file in full and so leads to
  // the question about replacing it.
  typed_ = {dir_.Path() + "ORDERS", dir_.Path() + "ORDERS.htm"};
  QSignalSpy saved(page_.get(), &LayoutPageWidget::formSaved);
  ASSERT_TRUE(page_->saveToDisk());
  EXPECT_EQ(page_->savedFilePath(), dir_.Path() + "ORDERS.htm");
  EXPECT_EQ(saved.count(), 1);
  EXPECT_EQ(ui_.LastStatus(), "Saved " + dir_.Path() + "ORDERS.htm");
  std::string doc = dir_.Read("ORDERS.htm");
  // Labels are padded on the left to the longest one, Customer with 8 characters: Id gets 6 blanks
  // and Notes 3. The blank in "MAXLENGTH= 16" comes from the length text " 16", and a length of 0
  // gives no MAXLENGTH.
  EXPECT_NE(
      doc.find("\r\n<P>      " ITEM("Id", "ID", "MAXLENGTH= 16 SIZE= 16") "\r\n<P>" ITEM(
          "Customer", "CUSTOMER",
          "MAXLENGTH=40 SIZE=40") "\r\n<P>   " ITEM("Notes", "NOTES", "SIZE= 0") "</PRE>\r\n"),
      std::string::npos)
      << doc;

  // Notes goes up beside Id, Customer above both.
  QSignalSpy changed(page_.get(), &LayoutPageWidget::layoutChanged);
  QWidget* blackBoard = Board()->blackBoard();
  const QPoint idAt = Board()->fieldBox(0)->geometry().topLeft();
  DragTo(Board()->fieldBox(2), blackBoard, idAt + QPoint(150, 0));
  // The box's top left corner lands where the pointer lets go; the 5 pixels between corner and
  // grab point are not taken off.
  EXPECT_EQ(Box(2).top, PixelsToTwips(idAt.y()));
  EXPECT_EQ(Box(2).left, PixelsToTwips(idAt.x() + 150));
  DragTo(Board()->fieldBox(1), blackBoard, QPoint(20, idAt.y() - 30));
  EXPECT_EQ(changed.count(), 2);

  ui_.Reply(Answer::Yes, "ORDERS.htm already exists.\nDo you want to replace it?");
  ASSERT_TRUE(page_->saveToDisk());
  doc = dir_.Read("ORDERS.htm");
  // Rows follow the tops of the boxes and, within a row, their left edges. Id and Notes now share
  // a top, so they share one "<P>", and Notes has lost its padding.
  EXPECT_NE(
      doc.find("\r\n<P>" ITEM("Customer", "CUSTOMER", "MAXLENGTH=40 SIZE=40") "\r\n<P>      " ITEM(
          "Id", "ID", "MAXLENGTH= 16 SIZE= 16") ITEM("Notes", "NOTES", "SIZE= 0") "</PRE>\r\n"),
      std::string::npos)
      << doc;
  // The settings get a section named after the file, without its folder.
  EXPECT_NE(dir_.Read("settings/wizard.ini").find("[ORDERS.htm]\n"), std::string::npos);
}

TEST_F(LayoutPageTest, DropOutsideTheViewportMovesNothing) {
  const TwipsRect before = Box(0);
  QToolButton* tool = page_->toolStrip()->button(2);
  // The target is on the tool strip, outside the board's viewport, so the release must be ignored.
  DragTo(Board()->fieldBox(0), page_.get(), tool->geometry().center());
  EXPECT_EQ(Box(0).top, before.top);
  EXPECT_EQ(Box(0).left, before.left);
  // A press without a move is no drag either.
  QTest::mouseClick(Board()->fieldBox(0), Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
  EXPECT_EQ(Box(0).left, before.left);
}

TEST_F(LayoutPageTest, SubmitButtonCanBeDraggedButIsNotSaved) {
  QWidget* button = Board()->submitButton();
  DragTo(button, Board()->blackBoard(), QPoint(30, 30));
  EXPECT_EQ(Board()->placeOf(button).left, PixelsToTwips(30));
  typed_ = {dir_.Path() + "ORDERS.HTM"};
  ASSERT_TRUE(page_->saveToDisk());
  // The button now stands above all the boxes, yet the rows are the same as for an untouched
  // layout, since they hold fields only.
  EXPECT_EQ(SavedRows(), "<P>      " ITEM("Id", "ID", "MAXLENGTH= 16 SIZE= 16") "\r\n<P>" ITEM(
                             "Customer", "CUSTOMER",
                             "MAXLENGTH=40 SIZE=40") "\r\n<P>   " ITEM("Notes", "NOTES",
                                                                       "SIZE= 0") "</PRE>\r\n");
}

TEST_F(LayoutPageTest, RestoreToolButtonPutsBoxesBack) {
  const TwipsRect before = Box(1);
  DragTo(Board()->fieldBox(1), Board()->blackBoard(), QPoint(300, 20));
  // Makes sure the drag worked; otherwise the checks after the restore would pass without testing
  // anything.
  ASSERT_NE(Box(1).left, before.left);
  QTest::mouseClick(page_->toolStrip()->button(2), Qt::LeftButton);
  EXPECT_EQ(Box(1).left, before.left);
  EXPECT_EQ(Box(1).top, before.top);
}

TEST_F(LayoutPageTest, ViewBeforeSavingAsksForASave) {
  // Nothing has been saved yet, so the view button may only show this message.
  ui_.Acknowledge("You need to save the current form before you can view its HTML source.");
  QTest::mouseClick(page_->toolStrip()->button(1), Qt::LeftButton);
  EXPECT_EQ(ui_.prompts.size(), 1u);
}

TEST_F(LayoutPageTest, CancelledSaveWritesNothingAndForgetsThePath) {
  // The first save succeeds and the second is cancelled by the empty answer.
  typed_ = {dir_.Path() + "ORDERS.HTM", ""};
  ASSERT_TRUE(page_->saveToDisk());
  EXPECT_EQ(page_->savedFileName(), "ORDERS.HTM");
  EXPECT_FALSE(page_->saveToDisk());
  // The cancelled save also drops the path of the earlier one, although that file is still on
  // disk.
  EXPECT_EQ(page_->savedFilePath(), "");
}

TEST_F(LayoutPageTest, AFailedSaveDoesNotSaySaved) {
  // The folder does not exist, so the path is accepted but writing the file fails.
  typed_ = {dir_.Path() + "no such folder/ORDERS.HTM"};
  ui_.Reply(Answer::Ok);
  EXPECT_FALSE(page_->saveToDisk());
  ASSERT_EQ(ui_.prompts.size(), 1u);
  EXPECT_EQ(ui_.prompts[0].title, "Velquin Formsmith");
  for (const std::string& status : ui_.statuses) {
    // rfind with position 0 looks only at the start of the text, so npos means that the status
    // does not begin with "Saved".
    EXPECT_EQ(status.rfind("Saved", 0), std::string::npos) << status;
  }
}

TEST_F(LayoutPageTest, TheStripKeepsTheDesignsPlacesAndTheBoardTakesTheRest) {
  LayoutToolStrip* strip = page_->toolStrip();
  for (int i = 0; i < kToolButtonCount; ++i)
    EXPECT_EQ(TwipsToPixels(ToolButtonLeft(i)), strip->button(i)->x()) << i;
  EXPECT_EQ(TwipsToPixels(kToolStripHeight), strip->height());
  // A button put at the strip's end in a large font: the strip grows to hold
  // it, and the board takes what is left of the page.
  auto* large = new QPushButton("&Exit");
  QFont font = large->font();
  font.setPointSizeF(font.pointSizeF() * 3);
  large->setFont(font);
  strip->addAtEnd(large);
  page_->resize(900, 700);
  // Lets the pending layout events run, so the geometry read below is final.
  QApplication::processEvents();
  EXPECT_TRUE(strip->rect().contains(large->geometry()));
  EXPECT_GE(large->height(), large->minimumSizeHint().height());
  EXPECT_GT(large->x(), strip->button(kToolButtonCount - 1)->geometry().right());
  // The strip takes the height it needs first; the board begins right under it and fills the page
  // to its lower edge.
  EXPECT_EQ(QRect(0, strip->height(), 900, 700 - strip->height()), Board()->geometry());
  EXPECT_EQ(Board()->viewport()->width(), 900 - Board()->verticalScrollBar()->width());
}

TEST_F(LayoutPageTest, ToolTipFollowsThePointer) {
  QLabel* tip = page_->findChild<QLabel*>("ToolTip");
  ASSERT_NE(tip, nullptr);
  // Five pixels from the strip's right end there is no tool button, so this gives a starting point
  // without a tip.
  QTest::mouseMove(page_->toolStrip(), QPoint(page_->toolStrip()->width() - 5, 5));
  EXPECT_FALSE(tip->isVisible());
  QTest::mouseMove(page_->toolStrip()->button(1), QPoint(10, 10));
  EXPECT_EQ(ui_.LastStatus(), "View Saved HTML Source Code");
  EXPECT_TRUE(tip->isVisible());
  // The tip is the button's tag with a blank on either side.
  EXPECT_EQ(tip->text(), " View HTML Source ");
  // 825 and 705 twips are 55 and 47 pixels; the place does not depend on where in the button the
  // pointer is.
  EXPECT_EQ(tip->pos(), QPoint(TwipsToPixels(825), TwipsToPixels(705)));
  EXPECT_EQ(page_->toolStrip()->button(1)->property("tag").toString(), "View HTML Source");

  QTest::mouseMove(page_->toolStrip(), QPoint(page_->toolStrip()->width() - 5, 5));
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(ui_.LastStatus(), "");

  QTest::mouseMove(page_->toolStrip()->button(0), QPoint(10, 10));
  EXPECT_EQ(ui_.LastStatus(), "Save current information in an HTML file.");
  EXPECT_EQ(tip->text(), " Save to Disk ");
  // A press on the board hides the tip too, without the pointer first moving over the empty strip.
  QTest::mousePress(Board()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_FALSE(tip->isVisible());
}

}  // namespace
}  // namespace velquin::formsmith
