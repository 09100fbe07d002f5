// The DataSource page against the real driver manager: SQLite and PostgreSQL.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "formsmith/odbc/installer.h"
#include "formsmith/wizard/tests/wizard_fixture.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/qt/qt_text.h"

namespace velquin::formsmith::testing {
namespace {

using velquin::Answer;

std::string Text(QLineEdit* box) { return FromQString(box->text()); }

TEST_F(WizardTest, TheDataSourceListIsSortedAndConnectWaitsForAName) {
  auto* source = child<QComboBox>("cDBName");
  ASSERT_EQ(2, source->count());
  EXPECT_EQ("archive", FromQString(source->itemText(0)));
  EXPECT_EQ("Shop", FromQString(source->itemText(1)));
  auto* connect = child<QPushButton>("OkayButton");
  EXPECT_FALSE(connect->isEnabled());
  QTest::keyClicks(source->lineEdit(), "S");
  EXPECT_TRUE(connect->isEnabled());
  EXPECT_EQ("Select a Data Source.", statusText());
  source->setEditText("");
  EXPECT_FALSE(connect->isEnabled());
}

TEST_F(WizardTest, ChoosingASourceFillsTheRememberedDatabaseAndUser) {
  auto* source = child<QComboBox>("cDBName");
  typeInto("cPassword", "old");
  source->setCurrentIndex(1);
  emit source->activated(1);
  EXPECT_EQ(database_, Text(child<QLineEdit>("cDataBase")));
  EXPECT_EQ("ann", Text(child<QLineEdit>("cUserName")));
  EXPECT_EQ("", Text(child<QLineEdit>("cPassword")));
  EXPECT_TRUE(child<QLineEdit>("cPassword")->hasFocus());

  // Nothing remembered: both empty, the database field takes the focus.
  sandbox_.addUserDataSource("Bare", {"Driver=SQLite3"});
  source->addItem("Bare");
  source->setCurrentIndex(source->count() - 1);
  emit source->activated(source->count() - 1);
  EXPECT_EQ("", Text(child<QLineEdit>("cDataBase")));
  EXPECT_EQ("", Text(child<QLineEdit>("cUserName")));
  EXPECT_TRUE(child<QLineEdit>("cDataBase")->hasFocus());
}

TEST_F(WizardTest, ConnectingReadsTheDriversSettingsBackAndRemembersThem) {
  connectTo("Shop", "", "clerk", "pw-7");
  const WizardState& state = wizard_->state();
  EXPECT_TRUE(state.connected);
  EXPECT_TRUE(state.IsDone(kTabDataSource));
  EXPECT_EQ(kTabTables, tabs()->currentIndex());
  EXPECT_EQ("ODBC", state.databaseKind);
  EXPECT_EQ("Shop", state.connectDsn);
  // The page shows the driver's database.
  EXPECT_EQ(database_, state.connectDatabase);
  EXPECT_EQ(database_, Text(child<QLineEdit>("cDataBase")));
  EXPECT_NE(std::string::npos, state.connectString.find("Database=" + database_));
  EXPECT_EQ(database_, odbc::ReadDataSourceSetting("Shop", "Database"));
  EXPECT_EQ("clerk", odbc::ReadDataSourceSetting("Shop", "LastUser"));
  EXPECT_EQ(std::string::npos, sandbox_.userIniText().find("pw-7"));
  EXPECT_EQ("Ready", statusText());
  // System tables are never listed.
  auto* list = child<QListWidget>("cTableList");
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  EXPECT_EQ(QStringList({"customers", "plain", "wide"}), names);
}

TEST_F(WizardTest, AnEmptyReadBackDatabaseNeverReplacesTheSourcesOwn) {
  // The SQLite driver reads back "Database=" for a source that names none;
  // nothing is written then.
  sandbox_.addUserDataSource("Memory", {"Driver=SQLite3"});
  connectTo("Memory");
  ASSERT_TRUE(wizard_->state().connected);
  EXPECT_EQ("", odbc::ReadDataSourceSetting("Memory", "Database"));
  EXPECT_EQ(std::string::npos, sandbox_.userIniText().find("Database=\n"));
}

TEST_F(WizardTest, AMissingSourceIsRegisteredWithTheDefaultDriver) {
  ui_.answer(Answer::Ok,
             "This DataBase has not been Registered, this will now be attempted for you!")
      .answerInput(std::string("SQLite3"), std::string("Enter Driver Name from ODBCINST.INI File:"))
      .answer(Answer::Ok, "'Fresh' has been Registered, proceed with Open.");
  connectTo("Fresh", "typed.db", "joe", "secret");
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_EQ(kTabDataSource, tabs()->currentIndex());
  EXPECT_EQ("", Text(child<QLineEdit>("cDataBase")));
  EXPECT_EQ("", Text(child<QLineEdit>("cUserName")));
  EXPECT_EQ("", Text(child<QLineEdit>("cPassword")));
  EXPECT_EQ(1, ui_.beeps);
  ASSERT_EQ(3u, ui_.prompts.size());
  EXPECT_EQ("Driver Name", ui_.prompts[1].title);
  EXPECT_EQ("SQLite3", ui_.prompts[1].defaultText);
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts[2].icon);
  EXPECT_EQ(kProgramTitle, ui_.prompts[2].title);
  EXPECT_EQ("SQLite3", odbc::ReadDataSourceSetting("Fresh", "Driver"));
  // The sorted list takes the new name in its place.
  auto* source = child<QComboBox>("cDBName");
  ASSERT_EQ(3, source->count());
  EXPECT_EQ("Fresh", FromQString(source->itemText(1)));

  // The user enters the database and connects again.
  connectTo("Fresh", database_);
  EXPECT_TRUE(wizard_->state().connected);
  EXPECT_EQ(database_, odbc::ReadDataSourceSetting("Fresh", "Database"));
}

TEST_F(WizardTest, ACancelledDriverPromptRegistersNothing) {
  ui_.answer(Answer::Ok,
             "This DataBase has not been Registered, this will now be attempted for you!")
      .answerInput(std::nullopt);
  connectTo("Fresh");
  EXPECT_EQ(2u, ui_.prompts.size());
  EXPECT_EQ("", odbc::ReadDataSourceSetting("Fresh", "Driver"));
  EXPECT_EQ("Ready", statusText());
}

TEST_F(WizardTest, AnUnknownDriverRegistersNothingAndSaysNothingMore) {
  ui_.answer(Answer::Ok,
             "This DataBase has not been Registered, this will now be attempted for you!")
      .answerInput(std::string("No Such Driver"));
  connectTo("Fresh");
  EXPECT_EQ(2u, ui_.prompts.size());
  EXPECT_EQ("", odbc::ReadDataSourceSetting("Fresh", "Driver"));
}

TEST_F(WizardTest, AnEmptySourceNameReportsNothing) {
  child<QPushButton>("OkayButton")->setEnabled(true);
  typeInto("cDataBase", "x");
  clickButton("OkayButton");
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_EQ("", Text(child<QLineEdit>("cDataBase")));
}

TEST_F(WizardTest, OtherFailuresGiveTheGeneralErrorMessage) {
  sandbox_.addUserDataSource("Broken",
                             {"Driver=SQLite3", "Database=/no/such/dir/x.db", "NoCreat=1"});
  ui_.answer(Answer::Ok);
  connectTo("Broken");
  ASSERT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ(0u, ui_.prompts[0].text.rfind("The following Error occurred:\r\n\r\n", 0));
  EXPECT_NE(std::string::npos, ui_.prompts[0].text.find("\r\nNumber: "));
  EXPECT_EQ(1, ui_.beeps);
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_EQ(kTabDataSource, tabs()->currentIndex());
}

class WizardOnPostgres : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    ASSERT_TRUE(SharedPostgresCluster().started()) << SharedPostgresCluster().failure();
    sandbox_.addUserDataSource("Pg", SharedPostgresCluster().dataSourceLines());
    ExecuteSql(SharedPostgresCluster().driverConnectString(),
               {"DROP TABLE IF EXISTS staff",
                "CREATE TABLE staff (id SERIAL PRIMARY KEY, surname VARCHAR(30))"});
  }
};

TEST_F(WizardOnPostgres, AWrongPasswordAsksToTryAgain) {
  ui_.answer(Answer::Ok, "Invalid Parameter(s), Please try again!");
  connectTo("Pg", "", PostgresCluster::kUser, "wrong");
  EXPECT_EQ(1, ui_.beeps);
  EXPECT_FALSE(wizard_->state().connected);
  // The entries stay for correction.
  EXPECT_EQ(PostgresCluster::kUser, Text(child<QLineEdit>("cUserName")));
  EXPECT_EQ("wrong", Text(child<QLineEdit>("cPassword")));
}

TEST_F(WizardOnPostgres, TheRightPasswordConnectsAndTheUserIsRemembered) {
  connectTo("Pg", "", PostgresCluster::kUser, PostgresCluster::kPassword);
  ASSERT_TRUE(wizard_->state().connected);
  EXPECT_EQ("postgres", wizard_->state().connectDatabase);
  EXPECT_EQ(PostgresCluster::kUser, wizard_->state().connectUser);
  EXPECT_EQ(PostgresCluster::kUser, odbc::ReadDataSourceSetting("Pg", "LastUser"));
  EXPECT_EQ(std::string::npos, sandbox_.userIniText().find(PostgresCluster::kPassword));
  auto* list = child<QListWidget>("cTableList");
  EXPECT_EQ(1, list->findItems("staff", Qt::MatchExactly).size());
  for (int i = 0; i < list->count(); ++i) {
    EXPECT_FALSE(list->item(i)->text().startsWith("pg_")) << FromQString(list->item(i)->text());
  }
}

}  // namespace
}  // namespace velquin::formsmith::testing
