/*
 * Checks where a LayoutBoard puts the boxes of a form and how those places change. A test builds
 * the board from SampleOrderForm, often altered first, through initLayoutTab, then reads places
 * back with placeOf and compares them with offsets in twips. Boxes are moved by calling
 * dropOnBoard, while wheel and pointer events are sent straight to the black board. Status texts
 * end up in the ScriptedInteraction that the fixture hands to the board.
 */
#include "formsmith/layout/layout_board.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include "formsmith/layout/layout_constants.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/twips.h"
#include "sample_form.h"

namespace velquin::formsmith {
namespace {

using testing::SampleField;
using testing::SampleOrderForm;

class LayoutBoardTest : public ::testing::Test {
 protected:
  // The board is shown at once because a child widget reports isVisible() only while its parents
  // are shown, and the centring checks need a real viewport width.
  LayoutBoardTest() : board_(ui_) { board_.show(); }

  // findChild gives nullptr for an unknown name and the result goes straight to placeOf, so name
  // must be that of a box that exists.
  TwipsRect PlaceOf(const char* name) const {
    return board_.placeOf(board_.findChild<QWidget*>(name));
  }
  TwipsRect Box(int i) const { return board_.placeOf(board_.fieldBox(i)); }
  // Centred places are worked out from this rather than from fixed numbers, since the viewport's
  // width depends on the size of the widget.
  int ViewportTwips() const { return PixelsToTwips(board_.viewport()->width()); }

  // Declared before board_, which is constructed with it and must be destroyed first.
  velquin::testing::ScriptedInteraction ui_;
  LayoutBoard board_;
};

// With both headings empty nothing is stacked above the fields, so the first box takes the top of
// 750 that a heading would have.
TEST_F(LayoutBoardTest, WithoutHeadingsTheFirstBoxIsAt750) {
  FormSpec spec = SampleOrderForm();
  spec.heading.clear();
  spec.subHeading.clear();
  board_.initLayoutTab(spec);
  EXPECT_EQ(Box(0).top, 750);
  EXPECT_EQ(Box(0).left, 2160);
}

TEST_F(LayoutBoardTest, HeadingOnlyIsCentredAndTheBoxesFollowIt) {
  FormSpec spec = SampleOrderForm();
  spec.subHeading.clear();
  board_.initLayoutTab(spec);
  TwipsRect head = PlaceOf("HeadingBox");
  EXPECT_EQ(head.top, 750);
  EXPECT_GT(head.height, 0);
  EXPECT_EQ(head.left, (ViewportTwips() - head.width) / 2);
  EXPECT_EQ(board_.findChild<QLabel*>("HeadingBox")->text(), "New Order");
  // Without a sub-heading the boxes start 450 twips below the heading's bottom edge; its own top
  // and height do not enter the sum.
  EXPECT_EQ(Box(0).top, head.top + head.height + 450);
}

TEST_F(LayoutBoardTest, ThreeFieldsInTheirInitialPlaces) {
  // The spy is made before the board is built, so that the signal of the build itself is counted.
  QSignalSpy changed(&board_, &LayoutBoard::layoutChanged);
  FormSpec spec = SampleOrderForm();
  spec.instructionLines = 2;
  board_.initLayoutTab(spec);

  TwipsRect head = PlaceOf("HeadingBox"), sub = PlaceOf("SubHeadingBox");
  EXPECT_EQ(sub.top, head.top + head.height + 50);
  EXPECT_EQ(sub.left, (ViewportTwips() - sub.width) / 2);
  // sub.top counts from the top of the board, not from the heading. With a heading at 750 and both
  // labels 300 high, sub.top is 1100 and y is 750 + 300 + 450 + 1100 + 300 = 2900.
  const int y = head.top + head.height + 450 + sub.top + sub.height;
  // A character is 120 twips wide, so lengths 16 and 40 give 1920 and 4800; a length of 0 gets the
  // width of 20 characters, 2400.
  const int widths[] = {16 * 120, 40 * 120, 20 * 120};  // length 0 still shows
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Box(i).top, y + 450 * i) << i;
    EXPECT_EQ(Box(i).left, 2160) << i;
    EXPECT_EQ(Box(i).width, widths[i]) << i;
    EXPECT_EQ(Box(i).height, 315) << i;
    EXPECT_TRUE(board_.fieldBox(i)->isVisible()) << i;
  }
  EXPECT_EQ(board_.fieldBox(1)->objectName(), "FieldBox(1)");
  TwipsRect instr = PlaceOf("InstrucBox");
  // The third box is at y + 900, and the instructions follow one row of 450 below it.
  EXPECT_EQ(instr.top, y + 900 + 450);
  EXPECT_EQ(instr.width, 8130);
  TwipsRect button = board_.placeOf(board_.submitButton());
  // Each instruction line adds 200 twips: the two lines set above put the button 450 + 400 = 850
  // below the top of the instructions.
  EXPECT_EQ(button.top, instr.top + 450 + 2 * 200);
  EXPECT_EQ(button.left, 2160);
  EXPECT_EQ(static_cast<QPushButton*>(board_.submitButton())->text(), "Add");
  EXPECT_EQ(board_.submitButton()->objectName(), "cmdAction(1)");

  std::vector<FieldPlace> places = board_.fieldPlaces();
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[1].tag, "Customer");
  EXPECT_EQ(board_.numFields(), 3);
  EXPECT_TRUE(board_.layoutBuilt());
  EXPECT_TRUE(board_.layoutControlsLoaded());
  // Placing three boxes, the labels and the button counts as one change.
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(LayoutBoardTest, ALongFieldsBoxEndsInsideTheVisibleBoard) {
  FormSpec spec = SampleOrderForm();
  spec.fields = {SampleField("Code", "12"), SampleField("Title", "60"),
                 SampleField("Description", "255"), SampleField("Line", "46")};
  board_.initLayoutTab(spec);
  const int visible = ViewportTwips();
  // The test needs a viewport of more than 2160 + 5640 = 7800 twips, so that the box of 46
  // characters, which ends at 7680, fits without being cut.
  ASSERT_GT(visible, 2160 + 47 * 120);
  EXPECT_EQ(Box(0).width, 12 * 120);  // short boxes keep their length
  for (int i = 1; i < 3; ++i) {
    EXPECT_LE(Box(i).left + Box(i).width, visible) << i;
    EXPECT_GT(Box(i).width, 40 * 120) << i;  // still the widest
  }
  EXPECT_EQ(Box(3).width, 46 * 120);
  // Lengths 60 and 255 are both cut at the same right edge, so their boxes come out equally wide.
  EXPECT_EQ(Box(1).width, Box(2).width);
}

TEST_F(LayoutBoardTest, BoardIsTallEnoughForItsContent) {
  // 1000 x (1 + 3 / 25) = 1120 would cut off every box below 1120.
  board_.initLayoutTab(SampleOrderForm());
  TwipsRect button = board_.placeOf(board_.submitButton());
  TwipsRect boardPlace = board_.placeOf(board_.blackBoard());
  // The height follows from the lowest control, the button, plus a margin of 450; the width is
  // fixed at 45000.
  EXPECT_EQ(boardPlace.height, button.top + button.height + 450);
  EXPECT_EQ(boardPlace.width, 45000);
  // The scroll ranges are in twips and span the whole board, without taking off the viewport's
  // size.
  EXPECT_EQ(board_.findChild<QScrollBar*>("VScroll1")->maximum(), boardPlace.height);
  EXPECT_EQ(board_.findChild<QScrollBar*>("HScroll1")->maximum(), 45000);
  EXPECT_EQ(board_.blackBoard()->height(), TwipsToPixels(boardPlace.height));
  // Every box can be reached: it lies inside the board.
  for (int i = 0; i < 3; ++i) EXPECT_LT(Box(i).top + Box(i).height, boardPlace.height);
}

TEST_F(LayoutBoardTest, ChoosingLayoutAgainKeepsTheBoxesAndRefreshesHeadings) {
  FormSpec spec = SampleOrderForm();
  board_.initLayoutTab(spec);
  // The point is the new top left corner in twips. A refused drop would make the checks below
  // meaningless, hence the ASSERT.
  ASSERT_TRUE(board_.dropOnBoard(board_.fieldBox(1), QPoint(6000, 990)));
  spec.heading = "Changed Heading";
  // A second visit to a layout that is still built only refreshes the texts; the moved box must
  // stay where it was dropped.
  board_.initLayoutTab(spec);
  EXPECT_EQ(Box(1).left, 6000);
  EXPECT_EQ(Box(1).top, 990);
  EXPECT_EQ(board_.findChild<QLabel*>("HeadingBox")->text(), "Changed Heading");
}

// With three fields, leaving the tab removes the controls, so the next visit starts from the
// initial places and not from the drop at (6000, 990).
TEST_F(LayoutBoardTest, LeavingWithTwoOrMoreFieldsDropsTheArrangement) {
  FormSpec spec = SampleOrderForm();
  board_.initLayoutTab(spec);
  const TwipsRect initial = Box(1);
  board_.dropOnBoard(board_.fieldBox(1), QPoint(6000, 990));
  board_.leaveLayoutTab();
  EXPECT_FALSE(board_.layoutBuilt());
  EXPECT_FALSE(board_.layoutControlsLoaded());
  // No event loop runs between leaving and this lookup, so the boxes have to be gone at once; a
  // deleteLater alone would still let findChild see them.
  EXPECT_EQ(board_.findChild<QWidget*>("FieldBox(1)"), nullptr);
  EXPECT_EQ(board_.findChild<QWidget*>("cmdAction(1)"), nullptr);
  EXPECT_TRUE(board_.fieldPlaces().empty());
  board_.initLayoutTab(spec);
  EXPECT_EQ(Box(1).left, initial.left);
  EXPECT_EQ(Box(1).top, initial.top);
}

// A single field is the exception to the rule of the test above: its box and the built state
// outlive leaving the tab.
TEST_F(LayoutBoardTest, LeavingWithOneFieldKeepsItsPlace) {
  FormSpec spec = SampleOrderForm();
  spec.fields.resize(1);
  board_.initLayoutTab(spec);
  board_.dropOnBoard(board_.fieldBox(0), QPoint(3000, 2400));
  board_.leaveLayoutTab();
  EXPECT_TRUE(board_.layoutBuilt());
  board_.initLayoutTab(spec);
  EXPECT_EQ(Box(0).left, 3000);
  EXPECT_EQ(Box(0).top, 2400);
  // Going to the Fields tab forgets it: the next visit builds it again.
  board_.forgetLayout();
  board_.initLayoutTab(spec);
  EXPECT_EQ(Box(0).left, 2160);
}

// The button is moved as well as a box, because a restore has to cover both kinds of control.
TEST_F(LayoutBoardTest, RestorePutsEveryBoxBack) {
  FormSpec spec = SampleOrderForm();
  board_.initLayoutTab(spec);
  const TwipsRect initial = Box(2);
  const TwipsRect initialButton = board_.placeOf(board_.submitButton());
  board_.dropOnBoard(board_.fieldBox(2), QPoint(100, 100));
  board_.dropOnBoard(board_.submitButton(), QPoint(9000, 300));
  board_.restoreLayout(spec);
  EXPECT_EQ(Box(2).top, initial.top);
  EXPECT_EQ(Box(2).left, initial.left);
  EXPECT_EQ(board_.placeOf(board_.submitButton()).top, initialButton.top);
  EXPECT_EQ(board_.placeOf(board_.submitButton()).left, initialButton.left);
}

TEST_F(LayoutBoardTest, DropsOutsideTheBoardMoveNothing) {
  board_.initLayoutTab(SampleOrderForm());
  // Made after initLayoutTab, so the signal of the build is not counted and the refused drops must
  // leave the count at 0.
  QSignalSpy changed(&board_, &LayoutBoard::layoutChanged);
  const TwipsRect before = Box(0);
  const int height = board_.placeOf(board_.blackBoard()).height;
  EXPECT_FALSE(board_.dropOnBoard(board_.fieldBox(0), QPoint(-15, 300)));
  // The lower and right limits are exclusive: a top equal to the height or a left of 45000 is
  // already outside, while the corner (0, 0) is accepted below.
  EXPECT_FALSE(board_.dropOnBoard(board_.fieldBox(0), QPoint(300, height)));
  EXPECT_FALSE(board_.dropOnBoard(board_.fieldBox(0), QPoint(45000, 300)));
  EXPECT_EQ(Box(0).top, before.top);
  EXPECT_EQ(Box(0).left, before.left);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(board_.dropOnBoard(board_.fieldBox(0), QPoint(0, 0)));
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(LayoutBoardTest, ScrollBarsMoveTheBoard) {
  board_.initLayoutTab(SampleOrderForm());
  board_.findChild<QScrollBar*>("HScroll1")->setValue(1500);
  board_.findChild<QScrollBar*>("VScroll1")->setValue(300);
  // At 15 twips to a pixel, 1500 moves the board 100 pixels left and 300 moves it 20 pixels up.
  EXPECT_EQ(board_.blackBoard()->pos(), QPoint(-100, -20));
  EXPECT_EQ(board_.placeOf(board_.blackBoard()).left, -1500);
}

TEST_F(LayoutBoardTest, TheWheelScrollsTheBoard) {
  board_.initLayoutTab(SampleOrderForm());
  auto* vertical = board_.findChild<QScrollBar*>("VScroll1");
  auto* horizontal = board_.findChild<QScrollBar*>("HScroll1");
  // With an empty range the bar could not move and the wheel would seem to do nothing.
  ASSERT_GT(vertical->maximum(), 0);
  auto turn = [this](QPoint delta, Qt::KeyboardModifiers modifiers) {
    // The pixel delta stays empty and only the angle delta is given, as from a plain mouse wheel;
    // -120 is one notch towards the user.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), delta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(board_.blackBoard(), &wheel);
  };
  turn(QPoint(0, -120), Qt::NoModifier);
  EXPECT_GT(vertical->value(), 0);
  EXPECT_EQ(0, horizontal->value());
  EXPECT_EQ(-TwipsToPixels(vertical->value()), board_.blackBoard()->pos().y());
  // With Shift held, the same vertical turn moves the horizontal bar instead.
  turn(QPoint(0, -120), Qt::ShiftModifier);
  EXPECT_GT(horizontal->value(), 0);
}

TEST_F(LayoutBoardTest, ResizeCentresTheHeadingsAgain) {
  board_.initLayoutTab(SampleOrderForm());
  // A viewport that grows by 200 pixels, or 3000 twips, moves a centred label 1500 twips to the
  // right.
  board_.resize(board_.width() + 200, board_.height() + 100);
  TwipsRect head = PlaceOf("HeadingBox"), sub = PlaceOf("SubHeadingBox");
  EXPECT_EQ(head.left, (ViewportTwips() - head.width) / 2);
  EXPECT_EQ(sub.left, (ViewportTwips() - sub.width) / 2);
  EXPECT_EQ(board_.findChild<QScrollBar*>("VScroll1")->maximum(),
            board_.placeOf(board_.blackBoard()).height);
}

// Plain centring would give a negative left: a label of 10000 in a viewport of 8000 would start at
// -1000, out of reach of the scroll bars. The left is therefore held at 0.
TEST_F(LayoutBoardTest, AHeadingWiderThanTheViewportStartsAtTheBoardsEdge) {
  FormSpec spec = SampleOrderForm();
  spec.heading = std::string(60, 'W');
  spec.subHeading = "A sub-heading of " + std::string(80, 'w');
  board_.initLayoutTab(spec);
  // The first pass checks the board as built, then the resize at the end of the loop sets up the
  // second pass.
  for (bool resized : {false, true}) {
    SCOPED_TRACE(resized ? "resized" : "as built");
    for (const char* name : {"HeadingBox", "SubHeadingBox"}) {
      const TwipsRect place = PlaceOf(name);
      EXPECT_GT(place.width, ViewportTwips()) << name;
      EXPECT_EQ(0, place.left) << name;
      // The scroll bar reaches its end.
      EXPECT_LE(place.left + place.width,
                board_.findChild<QScrollBar*>("HScroll1")->maximum() + ViewportTwips())
          << name;
    }
    board_.resize(board_.width() + 200, board_.height());
  }
}

TEST_F(LayoutBoardTest, ClearingTheStepsEmptiesLabelsAndRemovesBoxes) {
  board_.initLayoutTab(SampleOrderForm());
  board_.clearCustomTexts();
  for (const char* name : {"HeadingBox", "SubHeadingBox", "InstrucBox"}) {
    EXPECT_TRUE(board_.findChild<QLabel*>(name)->text().isEmpty()) << name;
    EXPECT_EQ(PlaceOf(name).top, 0) << name;
  }
  EXPECT_EQ(PlaceOf("HeadingBox").left, 0);
  EXPECT_EQ(PlaceOf("SubHeadingBox").left, 0);

  // Clearing the texts leaves the boxes alone; they go in this separate step.
  board_.removeLayoutControls();
  EXPECT_FALSE(board_.layoutBuilt());
  EXPECT_FALSE(board_.layoutControlsLoaded());
  EXPECT_EQ(board_.findChild<QWidget*>("FieldBox(2)"), nullptr);
  // Box 0 is not deleted with the others but hidden, so fieldBox(0) can still be used here.
  EXPECT_FALSE(board_.fieldBox(0)->isVisible());
}

TEST_F(LayoutBoardTest, PointerOverTheBoardShowsItsHelp) {
  board_.initLayoutTab(SampleOrderForm());
  QSignalSpy over(&board_, &LayoutBoard::pointerOverBoard);
  // No button is held, so this is a hover and not part of a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(board_.blackBoard(), &move);
  EXPECT_EQ(ui_.LastStatus(), "Position fields.");
  EXPECT_EQ(over.count(), 1);
}

}  // namespace
}  // namespace velquin::formsmith
