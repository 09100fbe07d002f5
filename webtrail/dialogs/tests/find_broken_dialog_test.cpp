// The broken-link step window: its design, the chkStartTop rule and the
// answer it leaves in the main window's check box.
#include "webtrail/dialogs/find_broken_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "platform/testing/find_control.h"
#include "platform/twips.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::Control;

class FindBrokenDialogTest : public ::testing::Test {
 protected:
  FindBrokenDialogTest() {
    mainWindow_.setGeometry(120, 80, 700, 500);
    returnFlag_ = new QCheckBox("return from Find", &mainWindow_);
    returnFlag_->setObjectName("chkRetFindBroken");
  }
  QWidget mainWindow_;
  QCheckBox* returnFlag_;
};

TEST_F(FindBrokenDialogTest, DesignCaptionsAndPlaces) {
  FindBrokenDialog dialog(returnFlag_, &mainWindow_);
  EXPECT_EQ("frmFindBroken", dialog.objectName());
  EXPECT_EQ("Find Broken Links", dialog.windowTitle());
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed border";
  struct Control {
    const char* name;
    QString caption;
    int leastWidth;  // twips
  };
  const Control controls[] = {
      {"lblLinkLast", "Last Broken Link Found:", 0},
      {"lblLinkLabel", "Broken Link Found:", 0},
      {"lblLinkFound", "", 3375},
      {"chkStartTop", "&Start Find at Top", 0},
      {"cmdFind", "&Find Next", 1935},
      {"cmdCancel", "&Cancel", 1935},
  };
  for (const Control& c : controls) {
    QWidget* widget = dialog.findChild<QWidget*>(c.name);
    ASSERT_NE(nullptr, widget) << c.name;
    EXPECT_GE(widget->width(), TwipsToPixels(c.leastWidth)) << c.name;
    QString caption;
    if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
    EXPECT_EQ(c.caption, caption) << c.name;
  }
  // As designed: the two captions in one place, the found link and the box
  // below them, the buttons at the right, Cancel below the other.
  auto at = [&](const char* name) { return dialog.findChild<QWidget*>(name)->geometry(); };
  EXPECT_EQ(at("lblLinkLast").topLeft(), at("lblLinkLabel").topLeft());
  EXPECT_LT(at("lblLinkLast").bottom(), at("lblLinkFound").top());
  EXPECT_LT(at("lblLinkFound").bottom(), at("chkStartTop").top());
  EXPECT_LT(at("lblLinkFound").right(), at("cmdFind").left());
  EXPECT_LT(at("cmdFind").bottom(), at("cmdCancel").top());
}

TEST_F(FindBrokenDialogTest, CaptionsFitTheirControls) {
  FindBrokenDialog dialog(returnFlag_, &mainWindow_);
  dialog.goOnButton()->setText("Repair and Find Next");  // the longest caption it gets
  // The text itself must show whole: its width, with the check box's
  // indicator before it and a little room inside a button's frame.
  auto textWidth = [](QWidget* widget, QString text) {
    return widget->fontMetrics().horizontalAdvance(text.remove('&'));
  };
  for (QLabel* label : {dialog.lastBrokenCaptionLabel(), dialog.brokenCaptionLabel()})
    EXPECT_LE(textWidth(label, label->text()), label->width()) << label->objectName().toStdString();
  QCheckBox* box = dialog.startAtTopCheckBox();
  const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                        box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
  EXPECT_LE(indicator + textWidth(box, box->text()), box->width());
  for (QPushButton* button : {dialog.goOnButton(), Control<QPushButton>(dialog, "cmdCancel")})
    EXPECT_LE(textWidth(button, button->text()) + 4, button->width())
        << button->objectName().toStdString();
}

TEST_F(FindBrokenDialogTest, SitsInTheMainWindowsBottomRightCorner) {
  FindBrokenDialog dialog(returnFlag_, &mainWindow_);
  EXPECT_EQ(mainWindow_.frameGeometry().right(), dialog.frameGeometry().right());
  EXPECT_EQ(mainWindow_.frameGeometry().bottom(), dialog.frameGeometry().bottom());
}

TEST_F(FindBrokenDialogTest, StartTopClicksEnableFindNextOnlyWhenTicked) {
  FindBrokenDialog dialog(returnFlag_, &mainWindow_);
  dialog.show();
  // The search sets the box and the button itself at the last broken link.
  dialog.startAtTopCheckBox()->setChecked(true);
  dialog.goOnButton()->setEnabled(true);

  dialog.startAtTopCheckBox()->click();  // cleared by the user
  EXPECT_FALSE(dialog.startAtTopCheckBox()->isChecked());
  EXPECT_FALSE(dialog.goOnButton()->isEnabled()) << "only Cancel can close it now";
  EXPECT_TRUE(Control<QPushButton>(dialog, "cmdCancel")->isEnabled());

  dialog.startAtTopCheckBox()->click();
  EXPECT_TRUE(dialog.startAtTopCheckBox()->isChecked());
  EXPECT_TRUE(dialog.goOnButton()->isEnabled());

  // A value the search sets is no click: the button keeps its state.
  dialog.startAtTopCheckBox()->setChecked(false);
  EXPECT_TRUE(dialog.goOnButton()->isEnabled());
}

TEST_F(FindBrokenDialogTest, EveryWayOutLeavesItsAnswer) {
  struct Case {
    const char* way;
    std::function<void(FindBrokenDialog&)> leave;
    bool goOn;
  };
  const Case cases[] = {
      {"Find Next", [](FindBrokenDialog& d) { d.goOnButton()->click(); }, true},
      {"Cancel", [](FindBrokenDialog& d) { Control<QPushButton>(d, "cmdCancel")->click(); }, false},
      {"close box", [](FindBrokenDialog& d) { d.close(); }, false},
      {"Escape", [](FindBrokenDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
  };
  for (const Case& c : cases) {
    FindBrokenDialog dialog(returnFlag_, &mainWindow_);
    for (bool before : {false, true}) {
      returnFlag_->setChecked(before);
      // Shown modally, as the search shows it, and left from inside.
      QTimer::singleShot(0, &dialog, [&] { c.leave(dialog); });
      const int result = dialog.exec();
      EXPECT_EQ(c.goOn ? QDialog::Accepted : QDialog::Rejected, result) << c.way;
      EXPECT_EQ(c.goOn, returnFlag_->isChecked()) << c.way << " after " << before;
      EXPECT_FALSE(dialog.isVisible()) << c.way;
    }
  }
}

}  // namespace
}  // namespace velquin::webtrail
