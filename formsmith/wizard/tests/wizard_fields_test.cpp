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
#include "platform/twips.h"

namespace velquin::formsmith::testing {
namespace {

using velquin::Answer;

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

class WizardFields : public WizardTest {
 protected:
  void open(const std::string& table) {
    connectTo("Shop");
    openTable(table);
  }
  QTableWidget* fields() { return child<QTableWidget>("cFields"); }
  QTableWidget* indexes() { return child<QTableWidget>("cIndexes"); }
  QListWidget* labels() { return child<QListWidget>("lstUserFieldNames"); }
};

TEST_F(WizardFields, OpenWithoutASelectionSaysSo) {
  connectTo("Shop");
  // Open is enabled by a click on a table; the list then loses its selection.
  EXPECT_FALSE(child<QPushButton>("OpenButton")->isEnabled());
  child<QPushButton>("OpenButton")->setEnabled(true);
  ui_.answer(Answer::Ok, "No Table Selected");
  clickButton("OpenButton");
  ASSERT_FALSE(ui_.prompts.empty());
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts.back().icon);
  EXPECT_EQ(kTabTables, tabs()->currentIndex());
  EXPECT_FALSE(wizard_->state().IsDone(kTabTables));
}

TEST_F(WizardFields, ADoubleClickOpensATableAndTheLabelReloadsTheList) {
  connectTo("Shop");
  auto* list = child<QListWidget>("cTableList");
  list->clear();
  QTest::mouseDClick(child<QLabel>("TableListLabel"), Qt::LeftButton);
  ASSERT_EQ(3, list->count());
  const QRect plain = list->visualItemRect(list->findItems("plain", Qt::MatchExactly)[0]);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, plain.center());
  EXPECT_TRUE(child<QPushButton>("OpenButton")->isEnabled());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, plain.center());
  EXPECT_EQ(kTabFields, tabs()->currentIndex());
  EXPECT_EQ("plain", FromQString(child<QLabel>("cTableName")->text()));
}

TEST_F(WizardFields, TheGridsShowTheFieldsAndIndexes) {
  open("customers");
  EXPECT_EQ("customers", wizard_->state().tableName);
  ASSERT_EQ(7, fields()->rowCount());
  EXPECT_EQ((Strings{"Name", "Type", "Size"}), Row(fields(), 0));
  EXPECT_EQ((Strings{"id", "Counter", "4"}), Row(fields(), 1));
  EXPECT_EQ((Strings{"name", "String", "50"}), Row(fields(), 2));
  EXPECT_EQ((Strings{"joined", "Date/Time", "8"}), Row(fields(), 3));
  EXPECT_EQ((Strings{"notes", "Memo", "0"}), Row(fields(), 4));
  EXPECT_EQ((Strings{"vip", "True/False", "1"}), Row(fields(), 6));
  // Short texts: the set widths, and the rest of the grid to the names.
  EXPECT_LE(TwipsToPixels(2700), fields()->columnWidth(0));
  EXPECT_EQ(TwipsToPixels(1800), fields()->columnWidth(1));
  EXPECT_EQ(TwipsToPixels(700), fields()->columnWidth(2));
  // Fewer than 12 rows: the grid is as high as its rows.
  EXPECT_EQ(TwipsToPixels(7 * 245), fields()->height());
  EXPECT_EQ(1, fields()->currentRow());

  EXPECT_EQ((Strings{"Name", "Indexed Fields", "Unique", "Primary"}), Row(indexes(), 0));
  ASSERT_EQ(3, indexes()->rowCount());
  std::vector<Strings> rows = {Row(indexes(), 1), Row(indexes(), 2)};
  EXPECT_NE(rows.end(),
            std::find(rows.begin(), rows.end(), Strings{"customers_name", "name", "False", "N/A"}));
  EXPECT_LE(TwipsToPixels(2250), indexes()->columnWidth(1));
}

TEST_F(WizardFields, ATableWithoutIndexShowsOneEmptyRow) {
  open("plain");
  ASSERT_EQ(2, indexes()->rowCount());
  EXPECT_EQ((Strings{"", "", "", ""}), Row(indexes(), 1));
  EXPECT_EQ((Strings{"a", "Long", "4"}), Row(fields(), 1));
  EXPECT_EQ(TwipsToPixels(3 * 245), fields()->height());
}

TEST_F(WizardFields, ATableWithoutIndexAfterOneWithIndexesShowsAnEmptyRow) {
  open("customers");
  ASSERT_EQ(3, indexes()->rowCount());
  clickTab(kTabTables);
  openTable("plain");
  ASSERT_EQ(2, indexes()->rowCount());
  EXPECT_EQ((Strings{"", "", "", ""}), Row(indexes(), 1));
}

TEST_F(WizardFields, OpenStaysEnabledWhenTheListLosesItsSelection) {
  open("customers");
  clickTab(kTabTables);
  ASSERT_TRUE(child<QListWidget>("cTableList")->selectedItems().isEmpty());
  EXPECT_TRUE(child<QPushButton>("OpenButton")->isEnabled());
  ui_.answer(Answer::Ok, "No Table Selected");
  clickButton("OpenButton");
  EXPECT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ(kTabTables, tabs()->currentIndex());
}

TEST_F(WizardFields, TheGridsShowTheirWholeTextsAtTheWindowsSize) {
  // SQLite's own index names are the sample database's test.
  sandbox_.createSqliteDatabase("shop.db",
                                {"CREATE UNIQUE INDEX customers_by_vip ON customers (vip, name)"});
  connectTo("Shop");
  for (const char* table : {"customers", "plain", "wide"}) {
    SCOPED_TRACE(table);
    openTable(table);
    ASSERT_EQ(kTabFields, tabs()->currentIndex());
    expectWholeTexts("cFields");
    expectWholeTexts("cIndexes");
    clickTab(kTabTables);
  }
}

TEST_F(WizardFields, AnIndexWiderThanTheGridScrollsSideways) {
  const std::string longName(90, 'x');
  sandbox_.createSqliteDatabase("shop.db", {"CREATE INDEX " + longName + " ON plain (a, b)"});
  open("plain");
  expectWholeTexts("cIndexes", false);
  // The grid keeps its place beside the selection list.
  EXPECT_EQ(fields()->width(), indexes()->width());
}

TEST_F(WizardFields, ALongTableKeepsTheGridsFullHeight) {
  open("wide");
  ASSERT_EQ(13, fields()->rowCount());
  EXPECT_EQ(TwipsToPixels(12 * 245), fields()->height());
}

TEST_F(WizardFields, ClickingNamesBuildsTheSelectionWithItsLengths) {
  open("customers");
  clickCell("cFields", 2, 0);  // String 50
  clickCell("cFields", 1, 0);  // Counter 4
  clickCell("cFields", 4, 0);  // Memo 0
  EXPECT_EQ((Strings{"name", "id", "notes"}), Entries(labels()));
  EXPECT_EQ((Strings{"name", "id", "notes"}), Entries(child<QListWidget>("lstFieldsToUse")));
  EXPECT_EQ((Strings{"50", " 16", " 0"}), Entries(child<QListWidget>("lstFieldSize")));
  EXPECT_TRUE(wizard_->state().IsDone(kTabFields));
  EXPECT_TRUE(wizard_->state().formChanged);
  ASSERT_EQ(3u, wizard_->state().fields.size());
  EXPECT_EQ(" 16", wizard_->state().fields[1].lengthText);
}

TEST_F(WizardFields, TypeSizeAndHeaderCellsAddNothing) {
  open("customers");
  clickCell("cFields", 2, 1);
  clickCell("cFields", 2, 2);
  clickCell("cFields", 0, 0);
  EXPECT_TRUE(Entries(labels()).empty());
  EXPECT_FALSE(wizard_->state().IsDone(kTabFields));
}

TEST_F(WizardFields, ARepeatSaysSoAndChangesNothing) {
  open("customers");
  clickCell("cFields", 2, 0);
  ui_.answer(Answer::Ok, " You have already selected name");
  clickCell("cFields", 2, 0);
  EXPECT_EQ(kProgramTitle, ui_.prompts.back().title);
  EXPECT_EQ((Strings{"name"}), Entries(labels()));
  EXPECT_EQ((Strings{"50"}), Entries(child<QListWidget>("lstFieldSize")));
}

TEST_F(WizardFields, SelectingALabelEnablesChangeAndDelete) {
  open("customers");
  clickCell("cFields", 2, 0);
  EXPECT_FALSE(child<QPushButton>("cmdChange")->isEnabled());
  selectLabel(0);
  EXPECT_TRUE(child<QPushButton>("cmdChange")->isEnabled());
  EXPECT_TRUE(child<QPushButton>("cmdDelete")->isEnabled());
}

TEST_F(WizardFields, RenameChangesOnlyTheLabelAndTakesAnEmptyOne) {
  open("customers");
  clickCell("cFields", 2, 0);
  clickCell("cFields", 1, 0);
  selectLabel(0);
  std::string oldName, caption;
  onNextModal([&](QWidget* dialog) {
    caption = FromQString(dialog->windowTitle());
    oldName = FromQString(dialog->findChild<QLabel*>("lblOldFieldName")->text());
    if (const char* dir = std::getenv("VELQUIN_SCREENSHOT_DIR")) {
      dialog->grab().save(QString(dir) + "/8-rename.png");
    }
    auto* box = dialog->findChild<QLineEdit*>("txtNewName");
    box->clear();
    QTest::keyClicks(box, "Customer Name");
    QTest::mouseClick(dialog->findChild<QPushButton*>("OK2Change"), Qt::LeftButton);
  });
  clickButton("cmdChange");
  EXPECT_EQ("Change Field Name", caption);
  EXPECT_EQ("name", oldName);
  EXPECT_EQ((Strings{"Customer Name", "id"}), Entries(labels()));
  EXPECT_EQ((Strings{"name", "id"}), Entries(child<QListWidget>("lstFieldsToUse")));
  EXPECT_EQ((Strings{"50", " 16"}), Entries(child<QListWidget>("lstFieldSize")));

  // Enter in the box accepts an empty text too.
  selectLabel(1);
  onNextModal([](QWidget* dialog) {
    auto* box = dialog->findChild<QLineEdit*>("txtNewName");
    box->clear();
    QTest::keyClick(box, Qt::Key_Return);
  });
  QTest::mouseDClick(labels()->viewport(), Qt::LeftButton, {},
                     labels()->visualItemRect(labels()->item(1)).center());
  EXPECT_EQ((Strings{"Customer Name", ""}), Entries(labels()));

  // Cancel keeps the label.
  selectLabel(0);
  onNextModal([](QWidget* dialog) {
    auto* box = dialog->findChild<QLineEdit*>("txtNewName");
    QTest::keyClicks(box, "ignored");
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  });
  clickButton("cmdChange");
  EXPECT_EQ((Strings{"Customer Name", ""}), Entries(labels()));
}

TEST_F(WizardFields, DeletingTheLastFieldClosesTheLayoutAtOnce) {
  open("customers");
  clickCell("cFields", 2, 0);
  clickCell("cFields", 3, 0);
  clickTab(kTabActions);
  clickOption("ActionButton(2)");
  EXPECT_EQ("Delete", wizard_->state().actionName);
  clickTab(kTabFields);
  ASSERT_TRUE(tabs()->isTabEnabled(kTabLayout));
  selectLabel(0);
  clickButton("cmdDelete");
  EXPECT_EQ((Strings{"joined"}), Entries(labels()));
  EXPECT_EQ((Strings{" 32"}), Entries(child<QListWidget>("lstFieldSize")));
  EXPECT_FALSE(child<QPushButton>("cmdDelete")->isEnabled());
  EXPECT_TRUE(tabs()->isTabEnabled(kTabLayout));
  selectLabel(0);
  clickButton("cmdDelete");
  EXPECT_TRUE(Entries(labels()).empty());
  EXPECT_FALSE(wizard_->state().IsDone(kTabFields));
  EXPECT_FALSE(tabs()->isTabEnabled(kTabLayout));
  clickTab(kTabLayout);
  EXPECT_EQ(kTabFields, tabs()->currentIndex());
  // Delete without a selection does nothing.
  clickButton("cmdDelete");
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(WizardFields, GoingBackToFieldsKeepsTheSelection) {
  open("customers");
  clickCell("cFields", 2, 0);
  clickTab(kTabCustom);
  clickTab(kTabFields);
  EXPECT_EQ((Strings{"name"}), Entries(labels()));
}

TEST_F(WizardFields, TheActionsAreExclusiveAndThePasswordBoxIndependent) {
  open("customers");
  clickTab(kTabActions);
  clickOption("ActionButton(0)");
  clickOption("ActionButton(1)");
  EXPECT_EQ("Change", wizard_->state().actionName);
  EXPECT_FALSE(child<QRadioButton>("ActionButton(0)")->isChecked());
  QTest::mouseClick(child<QCheckBox>("PWD_Required"), Qt::LeftButton);
  EXPECT_TRUE(wizard_->state().passwordRequired);
  EXPECT_EQ("Change", wizard_->state().actionName);
  EXPECT_EQ("  Form Requires Password", FromQString(child<QCheckBox>("PWD_Required")->text()));
}

TEST_F(WizardFields, TheCustomTextsAndTheInstructionLines) {
  open("customers");
  typeCustomTexts("Order form", "Orders", "Spring", "One\nTwo");
  auto* instructions = child<QPlainTextEdit>("Instructions");
  QTest::keyClick(instructions, Qt::Key_Enter);  // the keypad's key counts too
  const WizardState& state = wizard_->state();
  EXPECT_EQ("Order form", state.title);
  EXPECT_EQ("Orders", state.heading);
  EXPECT_EQ("Spring", state.subHeading);
  EXPECT_EQ("One\nTwo\n", state.instructions);
  EXPECT_EQ(2, state.instructionLines);
  instructions->clear();
  EXPECT_EQ(0, state.instructionLines);
  instructions->setPlainText(QString(250, 'x'));
  EXPECT_EQ(200u, state.instructions.size());
  EXPECT_FALSE(state.IsDone(kTabCustom));  // nobody sets it
}

}  // namespace
}  // namespace velquin::formsmith::testing
