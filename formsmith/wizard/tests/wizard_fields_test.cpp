// The Tables, Fields, Actions and Custom pages.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "formsmith/wizard/tests/wizard_fixture.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"
#include "platform/twips.h"

namespace velquin::formsmith::testing {
namespace {

using velquin::Answer;

// Reads one grid row as text. Column headings are ordinary cells in row 0, so data starts at row
// 1. A cell without an item comes back as "", the same as an item with empty text.
std::vector<std::string> Row(QTableWidget* grid, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < grid->columnCount(); ++c) {
    cells.push_back(grid->item(row, c) ? FromQString(grid->item(row, c)->text()) : "");
  }
  return cells;
}

std::vector<std::string> Entries(QListWidget* list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list->count(); ++i) entries.push_back(FromQString(list->item(i)->text()));
  return entries;
}

using Strings = std::vector<std::string>;

// Shortcuts to the widgets of the Fields page. Each call looks the widget up by object name again,
// so nothing is kept from one window to another.
class WizardFields : public WizardTest {
 protected:
  // The order matters: OpenTable picks its row in the table list, which is filled by connecting.
  void Open(const std::string& table) {
    ConnectTo("Shop");
    OpenTable(table);
  }
  QTableWidget* Fields() { return Child<QTableWidget>("cFields"); }
  QTableWidget* Indexes() { return Child<QTableWidget>("cIndexes"); }
  QListWidget* Labels() { return Child<QListWidget>("lstUserFieldNames"); }
};

TEST_F(WizardFields, OpenWithoutASelectionSaysSo) {
  ConnectTo("Shop");
  // Open is enabled by a click on a table; the list then loses its selection.
  EXPECT_FALSE(Child<QPushButton>("OpenButton")->isEnabled());
  // Forced by hand, because a click on a disabled button would never reach the code that asks for
  // a selection.
  Child<QPushButton>("OpenButton")->setEnabled(true);
  // The reply is queued before the click, since the message is put up and answered while the click
  // is still being handled.
  ui_.Reply(Answer::Ok, "No Table Selected");
  ClickButton("OpenButton");
  ASSERT_FALSE(ui_.prompts.empty());
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts.back().icon);
  EXPECT_EQ(kTabTables, Tabs()->currentIndex());
  EXPECT_FALSE(wizard_->state().isDone(kTabTables));
}

TEST_F(WizardFields, ADoubleClickOpensATableAndTheLabelReloadsTheList) {
  ConnectTo("Shop");
  auto* list = Child<QListWidget>("cTableList");
  // Emptied first, so that the entries counted below can only come from the double click on the
  // label.
  list->clear();
  QTest::mouseDClick(Child<QLabel>("TableListLabel"), Qt::LeftButton);
  // customers, plain and wide. SQLite also keeps a table of its own for AUTOINCREMENT, which must
  // not be listed.
  ASSERT_EQ(3, list->count());
  const QRect plain = list->visualItemRect(list->findItems("plain", Qt::MatchExactly)[0]);
  // Item rectangles are in viewport coordinates, so the clicks go to the viewport and not to the
  // list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, plain.center());
  EXPECT_TRUE(Child<QPushButton>("OpenButton")->isEnabled());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, plain.center());
  EXPECT_EQ(kTabFields, Tabs()->currentIndex());
  EXPECT_EQ("plain", FromQString(Child<QLabel>("cTableName")->text()));
}

TEST_F(WizardFields, TheGridsShowTheFieldsAndIndexes) {
  // As large as the window opens on a 1600 x 1000 desktop, where the short
  // texts leave the columns their set widths.
  wizard_->resize(FittingWindowSize(wizard_->size(), QSize(1600, 1000)));
  Open("customers");
  EXPECT_EQ("customers", wizard_->state().tableName);
  // The heading row and the six columns of customers.
  ASSERT_EQ(7, Fields()->rowCount());
  EXPECT_EQ((Strings{"Name", "Type", "Size"}), Row(Fields(), 0));
  EXPECT_EQ((Strings{"id", "Counter", "4"}), Row(Fields(), 1));
  EXPECT_EQ((Strings{"name", "String", "50"}), Row(Fields(), 2));
  EXPECT_EQ((Strings{"joined", "Date/Time", "8"}), Row(Fields(), 3));
  EXPECT_EQ((Strings{"notes", "Memo", "0"}), Row(Fields(), 4));
  EXPECT_EQ((Strings{"vip", "True/False", "1"}), Row(Fields(), 6));
  // Short texts: the set widths, and the rest of the grid to the names.
  EXPECT_LE(TwipsToPixels(2700), Fields()->columnWidth(0));
  EXPECT_EQ(TwipsToPixels(1800), Fields()->columnWidth(1));
  EXPECT_EQ(TwipsToPixels(700), Fields()->columnWidth(2));
  // Fewer than 12 rows: the grid is as high as its rows.
  EXPECT_EQ(TwipsToPixels(7 * 245), Fields()->height());
  // The first field is current, not the heading row above it.
  EXPECT_EQ(1, Fields()->currentRow());

  EXPECT_EQ((Strings{"Name", "Indexed Fields", "Unique", "Primary"}), Row(Indexes(), 0));
  // The heading row and two index rows. Their order is not fixed, so the search below accepts
  // customers_name in either one.
  ASSERT_EQ(3, Indexes()->rowCount());
  std::vector<Strings> rows = {Row(Indexes(), 1), Row(Indexes(), 2)};
  EXPECT_NE(rows.end(),
            std::find(rows.begin(), rows.end(), Strings{"customers_name", "name", "False", "N/A"}));
  EXPECT_LE(TwipsToPixels(2250), Indexes()->columnWidth(1));
}

TEST_F(WizardFields, ATableWithoutIndexShowsOneEmptyRow) {
  Open("plain");
  // The heading row and one blank row, which stands in when there is no index to show.
  ASSERT_EQ(2, Indexes()->rowCount());
  EXPECT_EQ((Strings{"", "", "", ""}), Row(Indexes(), 1));
  EXPECT_EQ((Strings{"a", "Long", "4"}), Row(Fields(), 1));
  // Three rows: the headings and the fields a and b.
  EXPECT_EQ(TwipsToPixels(3 * 245), Fields()->height());
}

// Opening a second table must shrink the index grid from three rows to two and leave no text of
// the first table's indexes behind.
TEST_F(WizardFields, ATableWithoutIndexAfterOneWithIndexesShowsAnEmptyRow) {
  Open("customers");
  ASSERT_EQ(3, Indexes()->rowCount());
  ClickTab(kTabTables);
  OpenTable("plain");
  ASSERT_EQ(2, Indexes()->rowCount());
  EXPECT_EQ((Strings{"", "", "", ""}), Row(Indexes(), 1));
}

// Coming back to the Tables page clears the list's selection but leaves Open enabled, so the "No
// Table Selected" message can be reached by clicks alone, without enabling the button by hand.
TEST_F(WizardFields, OpenStaysEnabledWhenTheListLosesItsSelection) {
  Open("customers");
  ClickTab(kTabTables);
  ASSERT_TRUE(Child<QListWidget>("cTableList")->selectedItems().isEmpty());
  EXPECT_TRUE(Child<QPushButton>("OpenButton")->isEnabled());
  ui_.Reply(Answer::Ok, "No Table Selected");
  ClickButton("OpenButton");
  EXPECT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ(kTabTables, Tabs()->currentIndex());
}

TEST_F(WizardFields, TheGridsShowTheirWholeTextsAtTheWindowsSize) {
  // SQLite's own index names are the sample database's test.
  sandbox_.CreateSqliteDatabase("shop.db",
                                {"CREATE UNIQUE INDEX customers_by_vip ON customers (vip, name)"});
  ConnectTo("Shop");
  for (const char* table : {"customers", "plain", "wide"}) {
    SCOPED_TRACE(table);
    OpenTable(table);
    ASSERT_EQ(kTabFields, Tabs()->currentIndex());
    ExpectWholeTexts("cFields");
    ExpectWholeTexts("cIndexes");
    // The next round picks its table in the list on the Tables page, so that page has to be in
    // front again.
    ClickTab(kTabTables);
  }
}

TEST_F(WizardFields, AnIndexWiderThanTheGridScrollsSideways) {
  // Ninety characters are wider than the index grid, so the name column can only be whole if the
  // grid scrolls.
  const std::string longName(90, 'x');
  sandbox_.CreateSqliteDatabase("shop.db", {"CREATE INDEX " + longName + " ON plain (a, b)"});
  Open("plain");
  ExpectWholeTexts("cIndexes", Columns::Scrolled);
  // The grid keeps its place beside the selection list.
  EXPECT_EQ(Fields()->width(), Indexes()->width());
}

TEST_F(WizardFields, ALongTableKeepsTheGridsFullHeight) {
  Open("wide");
  // The heading row and the columns c1 to c12, one row more than the twelve at which the grid's
  // height stops following its rows.
  ASSERT_EQ(13, Fields()->rowCount());
  EXPECT_GE(Fields()->height(), TwipsToPixels(12 * 245));
  // Twelve rows in the smallest window, with the rest of the column to the
  // indexes.
  wizard_->resize(1, 1);
  QApplication::processEvents();
  EXPECT_EQ(TwipsToPixels(12 * 245), Fields()->height());
  EXPECT_GE(Indexes()->height(), TwipsToPixels(4 * 245));
}

// The three lists run in parallel: entry i of each belongs to the same field. They follow the
// order of the clicks (rows 2, 1, 4), not the order of the table.
TEST_F(WizardFields, ClickingNamesBuildsTheSelectionWithItsLengths) {
  Open("customers");
  ClickCell("cFields", 2, 0);  // String 50
  ClickCell("cFields", 1, 0);  // Counter 4
  ClickCell("cFields", 4, 0);  // Memo 0
  EXPECT_EQ((Strings{"name", "id", "notes"}), Entries(Labels()));
  EXPECT_EQ((Strings{"name", "id", "notes"}), Entries(Child<QListWidget>("lstFieldsToUse")));
  // A String keeps its size as it is. The other types here show four times their size after a
  // blank: Counter 4 gives " 16" and Memo 0 gives " 0".
  EXPECT_EQ((Strings{"50", " 16", " 0"}), Entries(Child<QListWidget>("lstFieldSize")));
  EXPECT_TRUE(wizard_->state().isDone(kTabFields));
  EXPECT_TRUE(wizard_->state().formChanged);
  ASSERT_EQ(3u, wizard_->state().fields.size());
  // The state holds the same text as the list, with its leading blank, and not a number.
  EXPECT_EQ(" 16", wizard_->state().fields[1].lengthText);
}

// Only a name cell below the headings adds a field. The clicks try the Type and Size cells of a
// valid row, then the name column of row 0.
TEST_F(WizardFields, TypeSizeAndHeaderCellsAddNothing) {
  Open("customers");
  ClickCell("cFields", 2, 1);
  ClickCell("cFields", 2, 2);
  ClickCell("cFields", 0, 0);
  EXPECT_TRUE(Entries(Labels()).empty());
  EXPECT_FALSE(wizard_->state().isDone(kTabFields));
}

TEST_F(WizardFields, ARepeatSaysSoAndChangesNothing) {
  Open("customers");
  ClickCell("cFields", 2, 0);
  // The leading blank is part of the message text.
  ui_.Reply(Answer::Ok, " You have already selected name");
  ClickCell("cFields", 2, 0);
  EXPECT_EQ(kProgramTitle, ui_.prompts.back().title);
  EXPECT_EQ((Strings{"name"}), Entries(Labels()));
  EXPECT_EQ((Strings{"50"}), Entries(Child<QListWidget>("lstFieldSize")));
}

TEST_F(WizardFields, SelectingALabelEnablesChangeAndDelete) {
  Open("customers");
  ClickCell("cFields", 2, 0);
  // Adding a field does not select its label, so there is nothing yet for Change or Delete to work
  // on.
  EXPECT_FALSE(Child<QPushButton>("cmdChange")->isEnabled());
  SelectLabel(0);
  EXPECT_TRUE(Child<QPushButton>("cmdChange")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("cmdDelete")->isEnabled());
}

TEST_F(WizardFields, RenameChangesOnlyTheLabelAndTakesAnEmptyOne) {
  Open("customers");
  ClickCell("cFields", 2, 0);
  ClickCell("cFields", 1, 0);
  SelectLabel(0);
  std::string oldName, caption;
  // Set up before the click on cmdChange, because that click does not return until the dialog
  // closes. The captured strings are filled in meanwhile and are ready to compare afterwards.
  OnNextModal([&](QWidget* dialog) {
    caption = FromQString(dialog->windowTitle());
    oldName = FromQString(dialog->findChild<QLabel*>("lblOldFieldName")->text());
    // A picture is saved only when the environment variable names a directory; an ordinary run
    // skips this.
    if (const char* dir = std::getenv("VELQUIN_SCREENSHOT_DIR")) {
      dialog->grab().save(QString(dir) + "/8-rename.png");
    }
    auto* box = dialog->findChild<QLineEdit*>("txtNewName");
    box->clear();
    QTest::keyClicks(box, "Customer Name");
    QTest::mouseClick(dialog->findChild<QPushButton*>("OK2Change"), Qt::LeftButton);
  });
  ClickButton("cmdChange");
  EXPECT_EQ("Change Field Name", caption);
  EXPECT_EQ("name", oldName);
  EXPECT_EQ((Strings{"Customer Name", "id"}), Entries(Labels()));
  // The table's own column name stays, so a renamed label still belongs to its column.
  EXPECT_EQ((Strings{"name", "id"}), Entries(Child<QListWidget>("lstFieldsToUse")));
  EXPECT_EQ((Strings{"50", " 16"}), Entries(Child<QListWidget>("lstFieldSize")));

  // Enter in the box accepts an empty text too.
  SelectLabel(1);
  OnNextModal([](QWidget* dialog) {
    auto* box = dialog->findChild<QLineEdit*>("txtNewName");
    box->clear();
    QTest::keyClick(box, Qt::Key_Return);
  });
  // A double click on a label opens the same dialog as the Change button.
  QTest::mouseDClick(Labels()->viewport(), Qt::LeftButton, {},
                     Labels()->visualItemRect(Labels()->item(1)).center());
  // The empty label still takes up its row, which keeps the lists in step.
  EXPECT_EQ((Strings{"Customer Name", ""}), Entries(Labels()));

  // Cancel keeps the label.
  SelectLabel(0);
  OnNextModal([](QWidget* dialog) {
    auto* box = dialog->findChild<QLineEdit*>("txtNewName");
    QTest::keyClicks(box, "ignored");
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  });
  ClickButton("cmdChange");
  EXPECT_EQ((Strings{"Customer Name", ""}), Entries(Labels()));
}

TEST_F(WizardFields, DeletingTheLastFieldClosesTheLayoutAtOnce) {
  Open("customers");
  ClickCell("cFields", 2, 0);
  ClickCell("cFields", 3, 0);
  ClickTab(kTabActions);
  // The Layout page is open once fields and an action are chosen; the Custom page has not been
  // visited here.
  ClickOption("ActionButton(2)");
  EXPECT_EQ("Delete", wizard_->state().actionName);
  ClickTab(kTabFields);
  ASSERT_TRUE(Tabs()->isTabEnabled(kTabLayout));
  SelectLabel(0);
  ClickButton("cmdDelete");
  EXPECT_EQ((Strings{"joined"}), Entries(Labels()));
  // Row 0 went from both lists together. What remains is joined: Date/Time 8 times four, after a
  // blank.
  EXPECT_EQ((Strings{" 32"}), Entries(Child<QListWidget>("lstFieldSize")));
  // The deletion leaves no label selected, so a second one needs a new click on the list.
  EXPECT_FALSE(Child<QPushButton>("cmdDelete")->isEnabled());
  EXPECT_TRUE(Tabs()->isTabEnabled(kTabLayout));
  SelectLabel(0);
  ClickButton("cmdDelete");
  EXPECT_TRUE(Entries(Labels()).empty());
  EXPECT_FALSE(wizard_->state().isDone(kTabFields));
  // Checked before any change of page: the tab closes with the deletion itself, not when the
  // Fields page is left.
  EXPECT_FALSE(Tabs()->isTabEnabled(kTabLayout));
  // A click on a disabled tab does nothing, so the Fields page stays in front.
  ClickTab(kTabLayout);
  EXPECT_EQ(kTabFields, Tabs()->currentIndex());
  // Delete without a selection does nothing.
  ClickButton("cmdDelete");
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(WizardFields, GoingBackToFieldsKeepsTheSelection) {
  Open("customers");
  ClickCell("cFields", 2, 0);
  ClickTab(kTabCustom);
  ClickTab(kTabFields);
  EXPECT_EQ((Strings{"name"}), Entries(Labels()));
}

TEST_F(WizardFields, TheActionsAreExclusiveAndThePasswordBoxIndependent) {
  Open("customers");
  ClickTab(kTabActions);
  ClickOption("ActionButton(0)");
  ClickOption("ActionButton(1)");
  EXPECT_EQ("Change", wizard_->state().actionName);
  EXPECT_FALSE(Child<QRadioButton>("ActionButton(0)")->isChecked());
  QTest::mouseClick(Child<QCheckBox>("PWD_Required"), Qt::LeftButton);
  EXPECT_TRUE(wizard_->state().passwordRequired);
  // Ticking the password box must not disturb the action chosen before it.
  EXPECT_EQ("Change", wizard_->state().actionName);
  EXPECT_EQ("  Form Requires Password", FromQString(Child<QCheckBox>("PWD_Required")->text()));
}

TEST_F(WizardFields, TheCustomTextsAndTheInstructionLines) {
  Open("customers");
  // The helper presses Return between "One" and "Two", which makes the first of the two line ends
  // counted below.
  TypeCustomTexts("Order form", "Orders", "Spring", "One\nTwo");
  auto* instructions = Child<QPlainTextEdit>("Instructions");
  QTest::keyClick(instructions, Qt::Key_Enter);  // the keypad's key counts too
  // A reference, so the checks after clear() and setPlainText() see the state as it is by then.
  const WizardState& state = wizard_->state();
  EXPECT_EQ("Order form", state.title);
  EXPECT_EQ("Orders", state.heading);
  EXPECT_EQ("Spring", state.subHeading);
  EXPECT_EQ("One\nTwo\n", state.instructions);
  EXPECT_EQ(2, state.instructionLines);
  instructions->clear();
  EXPECT_EQ(0, state.instructionLines);
  // Text set in one go is held to the limit as well: of 250 characters, 200 are kept.
  instructions->setPlainText(QString(250, 'x'));
  EXPECT_EQ(200u, state.instructions.size());
  EXPECT_FALSE(state.isDone(kTabCustom));  // nobody sets it
}

}  // namespace
}  // namespace velquin::formsmith::testing
