// The sample database that the start script registers: every kind of field
// a newcomer meets, through the wizard's own pages.

#include <QListWidget>

#include "formsmith/wizard/tests/wizard_fixture.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"

namespace velquin::formsmith::testing {
namespace {

class SampleDatabase : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    sandbox_.AddUserDataSource("Formsmith Sample",
                               {"Driver=SQLite3", "Database=" FORMSMITH_SAMPLE_DB});
    ConnectTo("Formsmith Sample");
    ASSERT_TRUE(wizard_->state().connected);
  }
  std::string Cell(const char* grid, int row, int column) {
    auto* item = Child<QTableWidget>(grid)->item(row, column);
    return item ? FromQString(item->text()) : "";
  }
};

TEST_F(SampleDatabase, ListsItsTablesWithoutTheSystemOnes) {
  auto* list = Child<QListWidget>("cTableList");
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  names.sort();
  EXPECT_EQ(QStringList({"customers", "orders", "products", "suppliers"}), names);
}

TEST_F(SampleDatabase, CustomersHoldEveryCommonKind) {
  OpenTable("customers");
  struct Row {
    const char* name;
    const char* type;
    const char* size;
  } rows[] = {{"customer_id", "Counter", "4"}, {"name", "String", "50"},
              {"email", "String", "80"},       {"city", "String", "30"},
              {"joined", "Date/Time", "8"},    {"credit", "Double", "8"},
              {"notes", "Memo", "0"}};
  ASSERT_EQ(8, Child<QTableWidget>("cFields")->rowCount());
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(rows[r].name, Cell("cFields", r + 1, 0));
    EXPECT_EQ(rows[r].type, Cell("cFields", r + 1, 1)) << rows[r].name;
    EXPECT_EQ(rows[r].size, Cell("cFields", r + 1, 2)) << rows[r].name;
  }
  // The key, a plain index and a unique one.
  ASSERT_EQ(4, Child<QTableWidget>("cIndexes")->rowCount());
  QStringList indexed;
  for (int r = 1; r < 4; ++r)
    indexed << ToQString(Cell("cIndexes", r, 1) + "/" + Cell("cIndexes", r, 2));
  indexed.sort();
  EXPECT_EQ(QStringList({"customer_id/True", "email/True", "name/False"}), indexed);
}

TEST_F(SampleDatabase, TheIndexGridShowsSQLitesOwnIndexNamesWhole) {
  // As the window opens on a 1600 x 1000 desktop every column is in view; in
  // the smallest window a long index name's column scrolls sideways.
  const QSize opened = FittingWindowSize(wizard_->size(), QSize(1600, 1000));
  for (const char* table : {"customers", "orders", "products", "suppliers"}) {
    SCOPED_TRACE(table);
    wizard_->resize(opened);
    OpenTable(table);
    ExpectWholeTexts("cFields");
    ExpectWholeTexts("cIndexes");
    wizard_->resize(1, 1);
    ExpectWholeTexts("cFields", Columns::Either);
    ExpectWholeTexts("cIndexes", Columns::Either);
    ClickTab(kTabTables);
  }
}

TEST_F(SampleDatabase, OrdersAndProducts) {
  OpenTable("orders");
  EXPECT_EQ("Integer", Cell("cFields", 4, 1));     // quantity SMALLINT
  EXPECT_EQ("Date/Time", Cell("cFields", 5, 1));   // ordered TIMESTAMP
  EXPECT_EQ("True/False", Cell("cFields", 6, 1));  // paid BIT
  QStringList indexed;
  for (int r = 1; r < Child<QTableWidget>("cIndexes")->rowCount(); ++r) {
    indexed << ToQString(Cell("cIndexes", r, 1));
  }
  EXPECT_TRUE(indexed.contains("customer_id; ordered"));
}

}  // namespace
}  // namespace velquin::formsmith::testing
