/*
 * Checks the steps around a connection that need no window or data source: building the connect
 * string, turning the entries into driver items, reading the driver's answer back into them,
 * sorting errors into kinds and wording the messages. The tests share no state; each compares
 * results with literal values.
 */
#include "formsmith/wizard/connect_steps.h"

#include <gtest/gtest.h>

namespace velquin::formsmith {
namespace {

// The entries are data source, database, user and password. A password counts only with a user, so
// "ignored" is dropped. Without a user an empty item stays behind, hence the two semicolons in
// "ODBC;;LoginTimeout=60", while an empty database leaves nothing.
TEST(WizardConnectString, TheFormsOfTheEntries) {
  struct Case {
    ConnectEntries entries;
    const char* text;
  } cases[] = {
      {{"Shop", "sales", "smith", ""}, "ODBC;UID=smith;PWD=;DATABASE=sales;LoginTimeout=60"},
      {{"Shop", "", "", ""}, "ODBC;;LoginTimeout=60"},
      {{"Shop", "", "smith", "pw"}, "ODBC;UID=smith;PWD=pw;LoginTimeout=60"},
      {{"Shop", "sales", "", "ignored"}, "ODBC;;DATABASE=sales;LoginTimeout=60"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, WizardConnectString(c.entries));
}

// A user with an empty password still sends "PWD=". In the last case the password holds a
// semicolon and is put in braces, so that its "DATABASE=x" stays part of the password and does not
// become an item.
TEST(ConnectItemsFor, TheDriverGetsTheSameItemsWithoutTheEmptyOne) {
  const auto items = ConnectItemsFor({"Shop", "", "smith", ""});
  EXPECT_EQ("DSN=Shop;UID=smith;PWD=;LoginTimeout=60", odbc::DriverConnectString("Shop", items));
  EXPECT_EQ("DSN=Shop;LoginTimeout=60",
            odbc::DriverConnectString("Shop", ConnectItemsFor({"Shop", "", "", ""})));
  EXPECT_EQ(
      "DSN=Shop;UID=smith;PWD={a;DATABASE=x};LoginTimeout=60",
      odbc::DriverConnectString("Shop", ConnectItemsFor({"Shop", "", "smith", "a;DATABASE=x"})));
}

// Values read back replace those typed: "typed" gives way to the DBQ path, and the empty "PWD="
// clears "p". In the second string StepAPI and Timeout stand among the known keys without
// disturbing them.
TEST(ApplyReadBack, DbqAndDatabaseNameTheDatabaseWhateverTheirCase) {
  ConnectEntries entries{"Shop", "typed", "u", "p"};
  EXPECT_TRUE(ApplyReadBack("ODBC;DSN=Files;DBQ=/data/shop.mdb;UID=ann;PWD=", entries));
  EXPECT_EQ("Files", entries.dataSource);
  EXPECT_EQ("/data/shop.mdb", entries.database);
  EXPECT_EQ("ann", entries.user);
  EXPECT_EQ("", entries.password);

  ConnectEntries sqlite{"Shop", "", "", ""};
  EXPECT_TRUE(ApplyReadBack("DSN=Shop;Database=/srv/shop.db;StepAPI=;Timeout=100000", sqlite));
  EXPECT_EQ("/srv/shop.db", sqlite.database);
}

TEST(ApplyReadBack, WithoutEqualsSignsNothingChanges) {
  ConnectEntries entries{"Shop", "sales", "smith", "pw"};
  EXPECT_FALSE(ApplyReadBack("ODBC;nothing", entries));
  EXPECT_EQ("Shop", entries.dataSource);
  EXPECT_EQ("sales", entries.database);
  EXPECT_EQ("smith", entries.user);
  EXPECT_EQ("pw", entries.password);
}

// False although DSN was read: the result tells whether a database was named, not whether the
// string could be parsed.
TEST(ApplyReadBack, AnEmptyDatabaseIsNotADatabaseNamed) {
  ConnectEntries entries{"Shop", "", "", ""};
  EXPECT_FALSE(ApplyReadBack("DSN=Shop;Database=;PWD=", entries));
  EXPECT_EQ("", entries.database);
}

// Either the text or the state can decide. "Login failed" counts under the general state S1000,
// and 28000 counts with any text. State 08001 with number 101 appears twice with different kinds,
// so there the text alone tells a refused password from an unreachable server.
TEST(ClassifyConnectError, ByTextAndByState) {
  struct Case {
    odbc::OdbcError error;
    ConnectFailure kind;
  } cases[] = {
      {{"[unixODBC][Driver Manager]Data source not found and no default driver", "S1000", 0},
       ConnectFailure::NotRegistered},
      {{"[unixODBC][Driver Manager]Data source name not found and no default driver specified",
        "IM002", 0},
       ConnectFailure::NotRegistered},
      {{"Login failed for user 'sa'", "S1000", 18456}, ConnectFailure::LoginFailed},
      {{"anything", "28000", 0}, ConnectFailure::LoginFailed},
      {{"FATAL: password authentication failed", "28P01", 0}, ConnectFailure::LoginFailed},
      {{"connection to server failed: FATAL:  password authentication failed for user \"x\"",
        "08001", 101},
       ConnectFailure::LoginFailed},
      {{"could not connect to server: Connection refused", "08001", 101}, ConnectFailure::Other},
      {{"The driver refused the QueryTimeout property: optional feature", "HYC00", 0},
       ConnectFailure::QueryTimeout},
      // Texts match with case.
      {{"login failed", "S1000", 0}, ConnectFailure::Other},
      {{"data source not found", "S1000", 0}, ConnectFailure::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(c.kind, ClassifyConnectError(c.error)) << c.error.message;
}

TEST(GeneralErrorMessage, TextAndNumberOnLinesOfTheirOwn) {
  EXPECT_EQ("The following Error occurred:\r\n\r\n[SQLite]connect failed\r\nNumber: 14",
            GeneralErrorMessage({"[SQLite]connect failed", "HY000", 14}));
  EXPECT_EQ("'Shop' has been Registered, proceed with Open.", RegisteredMessage("Shop"));
}

}  // namespace
}  // namespace velquin::formsmith
