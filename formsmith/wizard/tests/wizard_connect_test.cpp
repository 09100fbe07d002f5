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

// "archive" comes before "Shop", so the order ignores case; by character code the capital would
// come first.
TEST_F(WizardTest, TheDataSourceListIsSortedAndConnectWaitsForAName) {
  auto* source = Child<QComboBox>("cDBName");
  ASSERT_EQ(2, source->count());
  EXPECT_EQ("archive", FromQString(source->itemText(0)));
  EXPECT_EQ("Shop", FromQString(source->itemText(1)));
  auto* connect = Child<QPushButton>("OkayButton");
  EXPECT_FALSE(connect->isEnabled());
  QTest::keyClicks(source->lineEdit(), "S");
  EXPECT_TRUE(connect->isEnabled());
  // This control has a text for focus only, so the status line shows that the box got the focus.
  EXPECT_EQ("Select a Data Source.", StatusText());
  source->setEditText("");
  EXPECT_FALSE(connect->isEnabled());
}

// Shop's stored database and user are filled in, and the password left from before is cleared.
// With only the password still to enter, the focus goes there.
TEST_F(WizardTest, ChoosingASourceFillsTheRememberedDatabaseAndUser) {
  auto* source = Child<QComboBox>("cDBName");
  TypeInto("cPassword", "old");
  source->setCurrentIndex(1);
  // Setting the index from code does not send activated, which Qt keeps for a choice made by the
  // user, so the test sends it.
  emit source->activated(1);
  EXPECT_EQ(database_, Text(Child<QLineEdit>("cDataBase")));
  EXPECT_EQ("ann", Text(Child<QLineEdit>("cUserName")));
  EXPECT_EQ("", Text(Child<QLineEdit>("cPassword")));
  EXPECT_TRUE(Child<QLineEdit>("cPassword")->hasFocus());

  // Nothing remembered: both empty, the database field takes the focus.
  sandbox_.AddUserDataSource("Bare", {"Driver=SQLite3"});
  // Appended to the box by hand, so it is the last item and not in sorted order.
  source->addItem("Bare");
  source->setCurrentIndex(source->count() - 1);
  emit source->activated(source->count() - 1);
  EXPECT_EQ("", Text(Child<QLineEdit>("cDataBase")));
  EXPECT_EQ("", Text(Child<QLineEdit>("cUserName")));
  EXPECT_TRUE(Child<QLineEdit>("cDataBase")->hasFocus());
}

// The database is left blank on purpose: what the page, the state and the data source hold
// afterwards can only come from the driver's answer.
TEST_F(WizardTest, ConnectingReadsTheDriversSettingsBackAndRemembersThem) {
  ConnectTo("Shop", "", "clerk", "pw-7");
  const WizardState& state = wizard_->state();
  EXPECT_TRUE(state.connected);
  EXPECT_TRUE(state.isDone(kTabDataSource));
  EXPECT_EQ(kTabTables, Tabs()->currentIndex());
  EXPECT_EQ("ODBC", state.databaseKind);
  EXPECT_EQ("Shop", state.connectDsn);
  // The page shows the driver's database.
  EXPECT_EQ(database_, state.connectDatabase);
  EXPECT_EQ(database_, Text(Child<QLineEdit>("cDataBase")));
  EXPECT_NE(std::string::npos, state.connectString.find("Database=" + database_));
  EXPECT_EQ(database_, odbc::ReadDataSourceSetting("Shop", "Database"));
  EXPECT_EQ("clerk", odbc::ReadDataSourceSetting("Shop", "LastUser"));
  // The user is remembered but the password must not be, so the whole ini text is searched for it.
  EXPECT_EQ(std::string::npos, sandbox_.UserIniText().find("pw-7"));
  EXPECT_EQ("Ready", StatusText());
  // System tables are never listed.
  auto* list = Child<QListWidget>("cTableList");
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  // Compared in list order without sorting, so the order in which the tables are listed is checked
  // as well.
  EXPECT_EQ(QStringList({"customers", "plain", "wide"}), names);
}

TEST_F(WizardTest, AnEmptyReadBackDatabaseNeverReplacesTheSourcesOwn) {
  // The SQLite driver reads back "Database=" for a source that names none;
  // nothing is written then.
  sandbox_.AddUserDataSource("Memory", {"Driver=SQLite3"});
  ConnectTo("Memory");
  ASSERT_TRUE(wizard_->state().connected);
  EXPECT_EQ("", odbc::ReadDataSourceSetting("Memory", "Database"));
  // Reading the setting gives "" both for a missing entry and for an empty one. Only the raw text
  // shows that no empty line was written.
  EXPECT_EQ(std::string::npos, sandbox_.UserIniText().find("Database=\n"));
}

// Three prompts in a fixed order: the notice, the question for a driver and the confirmation.
// Registering does not connect; the wizard stays on the first page with its entries cleared, and
// the user has to connect a second time.
TEST_F(WizardTest, AMissingSourceIsRegisteredWithTheDefaultDriver) {
  ui_.Reply(Answer::Ok,
            "This DataBase has not been Registered, this will now be attempted for you!")
      .AnswerInput(std::string("SQLite3"), std::string("Enter Driver Name from ODBCINST.INI File:"))
      .Reply(Answer::Ok, "'Fresh' has been Registered, proceed with Open.");
  ConnectTo("Fresh", "typed.db", "joe", "secret");
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_EQ(kTabDataSource, Tabs()->currentIndex());
  EXPECT_EQ("", Text(Child<QLineEdit>("cDataBase")));
  EXPECT_EQ("", Text(Child<QLineEdit>("cUserName")));
  EXPECT_EQ("", Text(Child<QLineEdit>("cPassword")));
  EXPECT_EQ(1, ui_.beeps);
  ASSERT_EQ(3u, ui_.prompts.size());
  EXPECT_EQ("Driver Name", ui_.prompts[1].title);
  EXPECT_EQ("SQLite3", ui_.prompts[1].defaultText);
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts[2].icon);
  EXPECT_EQ(kProgramTitle, ui_.prompts[2].title);
  EXPECT_EQ("SQLite3", odbc::ReadDataSourceSetting("Fresh", "Driver"));
  // The sorted list takes the new name in its place.
  auto* source = Child<QComboBox>("cDBName");
  ASSERT_EQ(3, source->count());
  // Index 1 lies between "archive" and "Shop".
  EXPECT_EQ("Fresh", FromQString(source->itemText(1)));

  // The user enters the database and connects again.
  ConnectTo("Fresh", database_);
  EXPECT_TRUE(wizard_->state().connected);
  // Registration stored only what the driver needs; the database is remembered after a connection
  // that worked.
  EXPECT_EQ(database_, odbc::ReadDataSourceSetting("Fresh", "Database"));
}

TEST_F(WizardTest, ACancelledDriverPromptRegistersNothing) {
  ui_.Reply(Answer::Ok,
            "This DataBase has not been Registered, this will now be attempted for you!")
      .AnswerInput(std::nullopt);
  ConnectTo("Fresh");
  // The notice and the driver question, but no confirmation after them.
  EXPECT_EQ(2u, ui_.prompts.size());
  EXPECT_EQ("", odbc::ReadDataSourceSetting("Fresh", "Driver"));
  EXPECT_EQ("Ready", StatusText());
}

// Unlike a cancelled prompt, a name is given here, yet the result is the same: two prompts and
// nothing stored.
TEST_F(WizardTest, AnUnknownDriverRegistersNothingAndSaysNothingMore) {
  ui_.Reply(Answer::Ok,
            "This DataBase has not been Registered, this will now be attempted for you!")
      .AnswerInput(std::string("No Such Driver"));
  ConnectTo("Fresh");
  EXPECT_EQ(2u, ui_.prompts.size());
  EXPECT_EQ("", odbc::ReadDataSourceSetting("Fresh", "Driver"));
}

TEST_F(WizardTest, AnEmptySourceNameReportsNothing) {
  // The button is disabled while no source is named, so the test enables it to reach this case at
  // all.
  Child<QPushButton>("OkayButton")->setEnabled(true);
  TypeInto("cDataBase", "x");
  ClickButton("OkayButton");
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_FALSE(wizard_->state().connected);
  // The attempt ends without a message, but the typed entries are cleared all the same.
  EXPECT_EQ("", Text(Child<QLineEdit>("cDataBase")));
}

// A failure that is neither a missing source nor a refused login. The directory does not exist, so
// the driver cannot open the file.
TEST_F(WizardTest, OtherFailuresGiveTheGeneralErrorMessage) {
  sandbox_.AddUserDataSource("Broken",
                             {"Driver=SQLite3", "Database=/no/such/dir/x.db", "NoCreat=1"});
  ui_.Reply(Answer::Ok);
  ConnectTo("Broken");
  ASSERT_EQ(1u, ui_.prompts.size());
  // rfind from position 0 can match only at the start, so this checks the beginning of the
  // message. The driver's own text and number are left open.
  EXPECT_EQ(0u, ui_.prompts[0].text.rfind("The following Error occurred:\r\n\r\n", 0));
  EXPECT_NE(std::string::npos, ui_.prompts[0].text.find("\r\nNumber: "));
  EXPECT_EQ(1, ui_.beeps);
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_EQ(kTabDataSource, Tabs()->currentIndex());
}

// Runs the same wizard against a PostgreSQL server, which checks passwords. The server is shared
// between tests, so its tables outlast each of them.
class WizardOnPostgres : public WizardTest {
 protected:
  void SetUp() override {
    // First, because sandbox_ is used below and the base class prepares it.
    WizardTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so a server that did not start is
    // reported here with its reason.
    ASSERT_TRUE(SharedPostgresCluster().Started()) << SharedPostgresCluster().Failure();
    sandbox_.AddUserDataSource("Pg", SharedPostgresCluster().DataSourceLines());
    ExecuteSql(SharedPostgresCluster().DriverConnectString(),
               {"DROP TABLE IF EXISTS staff",
                "CREATE TABLE staff (id SERIAL PRIMARY KEY, surname VARCHAR(30))"});
  }
};

// Unlike a missing source, a refused login keeps what was typed, so that only the wrong part needs
// changing.
TEST_F(WizardOnPostgres, AWrongPasswordAsksToTryAgain) {
  ui_.Reply(Answer::Ok, "Invalid Parameter(s), Please try again!");
  ConnectTo("Pg", "", PostgresCluster::kUser, "wrong");
  EXPECT_EQ(1, ui_.beeps);
  EXPECT_FALSE(wizard_->state().connected);
  // The entries stay for correction.
  EXPECT_EQ(PostgresCluster::kUser, Text(Child<QLineEdit>("cUserName")));
  EXPECT_EQ("wrong", Text(Child<QLineEdit>("cPassword")));
}

TEST_F(WizardOnPostgres, TheRightPasswordConnectsAndTheUserIsRemembered) {
  ConnectTo("Pg", "", PostgresCluster::kUser, PostgresCluster::kPassword);
  ASSERT_TRUE(wizard_->state().connected);
  // No database was typed; the name is the one read back from the connection.
  EXPECT_EQ("postgres", wizard_->state().connectDatabase);
  EXPECT_EQ(PostgresCluster::kUser, wizard_->state().connectUser);
  EXPECT_EQ(PostgresCluster::kUser, odbc::ReadDataSourceSetting("Pg", "LastUser"));
  EXPECT_EQ(std::string::npos, sandbox_.UserIniText().find(PostgresCluster::kPassword));
  auto* list = Child<QListWidget>("cTableList");
  EXPECT_EQ(1, list->findItems("staff", Qt::MatchExactly).size());
  // PostgreSQL keeps the prefix "pg_" for its system catalogs, so no listed name may begin with
  // it.
  for (int i = 0; i < list->count(); ++i) {
    EXPECT_FALSE(list->item(i)->text().startsWith("pg_")) << FromQString(list->item(i)->text());
  }
}

}  // namespace
}  // namespace velquin::formsmith::testing
