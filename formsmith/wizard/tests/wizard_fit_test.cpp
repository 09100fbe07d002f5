// The window on today's desktop: every step whole at the desktop's font and
// at a large one, at the size the window opens and at its smallest; its
// lists, grids and layout board growing with it; where it opens; and the
// value labels as a screen reader hears them.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <map>

#include "formsmith/layout/layout_board.h"
#include "formsmith/layout/layout_tool_strip.h"
#include "formsmith/wizard/about_dialog.h"
#include "formsmith/wizard/center_form.h"
#include "formsmith/wizard/change_field_dialog.h"
#include "formsmith/wizard/layout_page_adapter.h"
#include "formsmith/wizard/tests/wizard_fixture.h"
#include "platform/qt/qt_text.h"
#include "platform/testing/clipped_texts.h"
#include "platform/twips.h"

namespace velquin::formsmith::testing {
namespace {

using velquin::testing::ClippedTexts;
using velquin::testing::ScaledDesktopFont;
using Strings = std::vector<std::string>;

// The window with its layout board, as the program makes it.
class WizardFit : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    if (HasFatalFailure()) return;
    adapter_ = new LayoutPageAdapter(*wizard_, ui_);
  }

  // A new window, made at the application's font as it is now.
  void Reopen() {
    wizard_ = std::make_unique<WizardWindow>(ui_, helpFile_);
    adapter_ = new LayoutPageAdapter(*wizard_, ui_);
    wizard_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard_.get()));
  }

  // Every step in turn with something in each box; look(tab) on each page.
  void WalkTheSteps(const std::function<void(int)>& look) {
    auto* source = Child<QComboBox>("cDBName");
    source->setCurrentIndex(source->findText("Shop"));
    emit source->activated(source->currentIndex());
    look(kTabDataSource);
    ConnectTo("Shop", "", "ann");
    ASSERT_EQ(kTabTables, Tabs()->currentIndex());
    look(kTabTables);
    OpenTable("customers");
    ASSERT_EQ(kTabFields, Tabs()->currentIndex());
    for (int row : {2, 1, 4}) ClickCell("cFields", row, 0);
    SelectLabel(0);
    look(kTabFields);
    ClickTab(kTabActions);
    ClickOption("ActionButton(1)");
    ClickOption("PWD_Required");
    look(kTabActions);
    TypeCustomTexts("Customers", "New Customer", "Velquin Shop",
                    "Fill in every box.\nThen press Change.");
    look(kTabCustom);
    ClickTab(kTabLayout);
    ASSERT_EQ(kTabLayout, Tabs()->currentIndex());
    look(kTabLayout);
  }

  Strings Clipped(QWidget* window) {
    QApplication::processEvents();
    return ClippedTexts(window);
  }
  // The grids' cells are whole; a narrow grid may scroll sideways.
  void ExpectGridsWhole() {
    ExpectWholeTexts("cFields", Columns::Either);
    ExpectWholeTexts("cIndexes", Columns::Either);
  }
  // The board's boxes, instructions and button as shown in their initial
  // rows: none covers another.
  void ExpectTheRowsApart() {
    std::vector<QWidget*> shown;
    for (int i = 0; Board()->fieldBox(i); ++i) shown.push_back(Board()->fieldBox(i));
    shown.push_back(Child<QWidget>("InstrucBox"));
    shown.push_back(Board()->submitButton());
    for (size_t a = 0; a < shown.size(); ++a) {
      for (size_t b = a + 1; b < shown.size(); ++b) {
        EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
            << FromQString(shown[a]->objectName()) << " covers "
            << FromQString(shown[b]->objectName());
      }
    }
  }
  // A page's Help and Exit stand side by side with room between them.
  void ExpectThePageButtonsApart(int tab) {
    auto* help = Child<QWidget>(QString("IDC_BUTTON_HELP(%1)").arg(tab).toUtf8().constData());
    auto* exit = Child<QWidget>(QString("IDC_BUTTON_EXIT(%1)").arg(tab).toUtf8().constData());
    if (!help || !exit) return;
    const QRect helpPlace(help->mapTo(wizard_.get(), QPoint()), help->size());
    const QRect exitPlace(exit->mapTo(wizard_.get(), QPoint()), exit->size());
    EXPECT_GT(exitPlace.left() - helpPlace.right() - 1, 0)
        << "Help ends at " << helpPlace.right() << ", Exit begins at " << exitPlace.left();
  }
  QSize SizeOf(const char* name) { return Child<QWidget>(name)->size(); }
  LayoutBoard* Board() { return adapter_->page()->board(); }

  LayoutPageAdapter* adapter_ = nullptr;
};

TEST_F(WizardFit, EveryStepIsWholeAtTheDesktopsFontAndALargeOneAlsoAtTheSmallestSize) {
  for (double factor : {1.0, 1.8}) {
    SCOPED_TRACE(factor);
    const ScaledDesktopFont font(factor);
    Reopen();
    const QSize opened = wizard_->size();
    WalkTheSteps([&](int tab) {
      SCOPED_TRACE(FromQString(Tabs()->tabText(tab)));
      EXPECT_EQ(Strings{}, Clipped(wizard_.get())) << "as opened";
      if (tab == kTabFields) ExpectGridsWhole();
      if (tab == kTabLayout) ExpectTheRowsApart();
      ExpectThePageButtonsApart(tab);
      wizard_->resize(1, 1);
      EXPECT_EQ(Strings{}, Clipped(wizard_.get())) << "at its smallest";
      if (tab == kTabFields) ExpectGridsWhole();
      ExpectThePageButtonsApart(tab);
      wizard_->resize(opened);
    });
    // The status line wraps a long message instead of cutting it or
    // widening the window.
    wizard_->resize(1, 1);
    QApplication::processEvents();
    const int smallest = wizard_->width();
    wizard_->setStatus("Saved /home/somebody/a folder with a long name/another folder/form.htm",
                       false);
    wizard_->resize(1, 1);
    EXPECT_EQ(Strings{}, Clipped(wizard_.get())) << "a long status";
    EXPECT_EQ(smallest, wizard_->width()) << "a long status";
  }
}

TEST_F(WizardFit, TheSmallWindowsAreWholeAtTheDesktopsFontAndALargeOne) {
  for (double factor : {1.0, 1.8}) {
    SCOPED_TRACE(factor);
    const ScaledDesktopFont font(factor);
    ChangeFieldDialog change("Customer name", wizard_.get());
    AboutDialog about(wizard_.get());
    for (QDialog* dialog : {static_cast<QDialog*>(&change), static_cast<QDialog*>(&about)}) {
      // Centred as the program centres them, at the size they are shown.
      CenterForm(dialog);
      const QPoint centred = dialog->pos();
      dialog->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
      EXPECT_EQ(Strings{}, Clipped(dialog)) << FromQString(dialog->objectName());
      const QRect screen = ScreenArea(dialog);
      EXPECT_EQ(QPoint(screen.width() / 2 - dialog->width() / 2,
                       static_cast<int>(screen.height() * 0.85 / 2) - dialog->height() / 2),
                centred)
          << FromQString(dialog->objectName());
      // Never narrower than the design made it.
      const int design = TwipsToPixels(dialog == &about ? 6585 : 6675);
      EXPECT_GE(dialog->width(), design) << FromQString(dialog->objectName());
      dialog->hide();
    }
  }
}

TEST_F(WizardFit, OpensInTheMiddleOfTheScreenAtASizeThatFitsItAndResizes) {
  const QRect free = wizard_->screen()->availableGeometry();
  const QRect place = wizard_->geometry();
  const QRect frame = wizard_->frameGeometry();
  EXPECT_TRUE(free.contains(frame)) << free.width() << "x" << free.height();
  // Centred but for the frame, which the window system adds around it.
  const QSize margins = frame.size() - place.size();
  EXPECT_LE(std::abs(frame.left() - free.left() - (free.right() - frame.right())), margins.width());
  EXPECT_LE(std::abs(frame.top() - free.top() - (free.bottom() - frame.bottom())),
            margins.height());
  // The design's size at least, and most of a screen that has room for more.
  EXPECT_GE(place.width(), TwipsToPixels(8460));
  EXPECT_GE(place.height(), free.height() / 2);
  wizard_->resize(place.width() + 150, place.height() + 100);
  QApplication::processEvents();
  EXPECT_EQ(QSize(place.width() + 150, place.height() + 100), wizard_->size());
}

TEST_F(WizardFit, TheListsGridsAndBoardGrowWithTheWindow) {
  // From its smallest size: the field grid then shows twelve of the wide
  // table's thirteen rows.
  sandbox_.CreateSqliteDatabase("shop.db", {"CREATE INDEX wide_c1 ON wide (c1)"});
  const std::map<int, Strings> growing = {
      {kTabTables, {"cTableList"}},
      {kTabFields, {"cFields", "cIndexes", "lstUserFieldNames"}},
      {kTabCustom, {"Instructions"}},
      {kTabLayout, {"Picture1"}},
  };
  auto grows = [&](int tab) {
    auto it = growing.find(tab);
    if (it == growing.end()) return;
    wizard_->resize(1, 1);
    QApplication::processEvents();
    std::map<std::string, QSize> before;
    for (const std::string& name : it->second) before[name] = SizeOf(name.c_str());
    const int nameColumn = Child<QTableWidget>("cFields")->columnWidth(0);
    wizard_->resize(wizard_->width() + 300, wizard_->height() + 200);
    QApplication::processEvents();
    for (const std::string& name : it->second) {
      EXPECT_GT(SizeOf(name.c_str()).width(), before[name].width()) << name;
      EXPECT_GT(SizeOf(name.c_str()).height(), before[name].height()) << name;
    }
    if (tab == kTabFields) {
      // The names take the new width; every row of the table shows.
      EXPECT_GT(Child<QTableWidget>("cFields")->columnWidth(0), nameColumn);
      ExpectWholeTexts("cFields");
      EXPECT_EQ(TwipsToPixels(13 * 245), SizeOf("cFields").height());
    }
    if (tab == kTabLayout) {
      // The scroll bars page by what can be seen; the headings stay centred.
      EXPECT_EQ(PixelsToTwips(SizeOf("Picture1").width()),
                Child<QScrollBar>("HScroll1")->pageStep());
      const TwipsRect head = Board()->placeOf(Child<QWidget>("HeadingBox"));
      EXPECT_EQ((PixelsToTwips(SizeOf("Picture1").width()) - head.width) / 2, head.left);
    }
  };
  ConnectTo("Shop");
  grows(kTabTables);
  OpenTable("wide");
  ASSERT_EQ(13, Child<QTableWidget>("cFields")->rowCount());
  for (int row : {1, 2}) ClickCell("cFields", row, 0);
  grows(kTabFields);
  ClickTab(kTabActions);
  ClickOption("ActionButton(0)");
  TypeCustomTexts("Wide", "Wide rows", "", "");
  grows(kTabCustom);
  ClickTab(kTabLayout);
  grows(kTabLayout);
}

TEST_F(WizardFit, AScreenReaderHearsTheValuesWithTheirCaptions) {
  auto heard = [](QWidget* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? Strings{FromQString(face->text(QAccessible::Name)),
                          FromQString(face->text(QAccessible::Description))}
                : Strings{"(no accessible object)"};
  };
  EXPECT_EQ((Strings{"Enter DataBase Parameters", "Status"}), heard(Child<QWidget>("cMSG")));
  ConnectTo("Shop");
  OpenTable("customers");
  EXPECT_EQ((Strings{"customers", "Table Name"}), heard(Child<QWidget>("cTableName")));
  wizard_->setStatus("Opening Design Form", true);
  EXPECT_EQ((Strings{"Opening Design Form, please wait...", "Status"}),
            heard(Child<QWidget>("cMSG")));

  ChangeFieldDialog change("Customer name", wizard_.get());
  EXPECT_EQ((Strings{"Customer name", "Old Name"}),
            heard(change.findChild<QWidget*>("lblOldFieldName")));

  ClickCell("cFields", 2, 0);
  ClickTab(kTabActions);
  ClickOption("ActionButton(0)");
  TypeCustomTexts("Customers", "New Customer", "Velquin Shop", "Fill in every box.");
  ClickTab(kTabLayout);
  EXPECT_EQ((Strings{"New Customer", "Heading"}), heard(Child<QWidget>("HeadingBox")));
  EXPECT_EQ((Strings{"Velquin Shop", "Sub Heading"}), heard(Child<QWidget>("SubHeadingBox")));
  EXPECT_EQ((Strings{"Fill in every box.", "Instructions"}), heard(Child<QWidget>("InstrucBox")));
  // The tool buttons show a picture only: their tag names them.
  LayoutToolStrip* strip = adapter_->page()->toolStrip();
  EXPECT_EQ((Strings{"Save to Disk", "Save current information in an HTML file."}),
            heard(strip->button(0)));
  EXPECT_EQ((Strings{"Restore Form Layout", "Restore Original Form Layout"}),
            heard(strip->button(2)));
}

}  // namespace
}  // namespace velquin::formsmith::testing
