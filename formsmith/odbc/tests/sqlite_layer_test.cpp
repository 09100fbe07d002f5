// The access layer against the real driver manager and the SQLite3 driver.

#include <gtest/gtest.h>

#include <algorithm>

#include "formsmith/odbc/connection.h"
#include "formsmith/odbc/data_sources.h"
#include "formsmith/odbc/field_types.h"
#include "formsmith/odbc/installer.h"
#include "formsmith/odbc/statement.h"
#include "formsmith/odbc/tests/odbc_sandbox.h"

namespace velquin::formsmith::odbc {
namespace {

using velquin::formsmith::testing::OdbcSandbox;

// The do-while wrapper makes the macro a single statement and gives the status its own scope, so
// it can be used more than once in a test. ASSERT_TRUE returns from the enclosing function, which
// therefore has to return void.
#define ASSERT_OPEN(connection, name)                   \
  do {                                                  \
    const Status opened = (connection).Open(name, {});  \
    ASSERT_TRUE(opened.Ok()) << opened.Error().message; \
  } while (0)

// Each test works on its own database file, reached through the data source "Shop". The three
// tables and the view differ in their keys, indexes and column types, and the tests rely on those
// differences.
class SqliteLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path must be stored before the data source is added, since the entry is built from it.
    database_ = sandbox_.CreateSqliteDatabase(
        "shop.db",
        {"CREATE TABLE customers (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(50), "
         "joined DATE, notes TEXT, balance NUMERIC(10,2), vip BIT)",
         "CREATE INDEX customers_name ON customers (name, joined)",
         "CREATE TABLE products (code VARCHAR(12) PRIMARY KEY, price REAL, stock INTEGER, "
         "qty SMALLINT, big BIGINT, tiny TINYINT, picture BLOB, sold TIMESTAMP)",
         "CREATE TABLE plain (a INTEGER, b TEXT)",
         "CREATE VIEW cheap AS SELECT code FROM products WHERE price < 1"});
    sandbox_.AddUserDataSource("Shop", {"Driver=SQLite3", "Database=" + database_});
  }

  // The reference points into the vector passed in, so it is valid only while that vector lives
  // and is not refilled.
  const TableDefinition& Table(const std::vector<TableDefinition>& tables,
                               const std::string& name) {
    auto found = std::find_if(tables.begin(), tables.end(),
                              [&](const TableDefinition& t) { return t.name == name; });
    EXPECT_NE(found, tables.end()) << name;
    return *found;
  }

  OdbcSandbox sandbox_;
  std::string database_;
};

TEST_F(SqliteLayer, OpensByNameAndReadsTheEffectiveStringBack) {
  OdbcConnection connection;
  ASSERT_TRUE(connection.Open("Shop", {{"LoginTimeout", "60"}}).Ok());
  EXPECT_TRUE(connection.IsOpen());
  const auto items = SplitConnectString(connection.ConnectString());
  ASSERT_NE(nullptr, FindConnectValue(items, "DSN"));
  EXPECT_EQ("Shop", *FindConnectValue(items, "DSN"));
  ASSERT_NE(nullptr, FindConnectValue(items, "DATABASE"));
  // Open was given just a name and a timeout, so the path must have been taken from the settings
  // entry.
  EXPECT_EQ(database_, *FindConnectValue(items, "DATABASE"));
  EXPECT_TRUE(connection.SetQueryTimeout(0).Ok());  // accepted without effect
  connection.Close();
  EXPECT_FALSE(connection.IsOpen());
  // Closing also clears the effective string, so a closed connection does not report where it used
  // to lead.
  EXPECT_EQ("", connection.ConnectString());
}

TEST_F(SqliteLayer, UnknownDataSourceFailsWithTheDriverManagersDiagnostic) {
  OdbcConnection connection;
  const Status status = connection.Open("NoSuchSource", {{"LoginTimeout", "60"}});
  ASSERT_FALSE(status.Ok());
  // IM002 is the driver manager's state for a data source name that is not found when no default
  // driver applies.
  EXPECT_EQ("IM002", status.Error().state);
  EXPECT_NE(std::string::npos, status.Error().message.find("Data source name not found"));
  EXPECT_FALSE(connection.IsOpen());
}

TEST_F(SqliteLayer, AnEmptyNameIsRefusedBeforeTheDriverManagerPicksADriver) {
  OdbcConnection connection;
  const Status status = connection.Open("", {{"LoginTimeout", "60"}});
  ASSERT_FALSE(status.Ok());
  // An empty name reports the same state as an unknown one, so callers can handle both in one way.
  EXPECT_EQ("IM002", status.Error().state);
  EXPECT_FALSE(connection.IsOpen());
}

TEST_F(SqliteLayer, ASourceRegisteredAfterAFailedOpenOpens) {
  OdbcConnection connection;
  // This attempt makes the driver manager read the settings while "Later" is absent. The
  // registration must then become visible in the same process, and the same connection object must
  // be usable after its failure.
  EXPECT_FALSE(connection.Open("Later", {}).Ok());
  ASSERT_TRUE(RegisterDataSource("Later", "SQLite3", true).Ok());
  // The registration was given no database, so the path travels with the connect items.
  const Status opened = connection.Open("Later", {{"DATABASE", database_}});
  ASSERT_TRUE(opened.Ok()) << opened.Error().message;
}

TEST_F(SqliteLayer, TablesCarryTheirTypeAndSystemTablesAreMarked) {
  OdbcConnection connection;
  ASSERT_OPEN(connection, "Shop");
  std::vector<TableDefinition> tables;
  ASSERT_TRUE(connection.Tables(tables).Ok());
  EXPECT_EQ("TABLE", Table(tables, "customers").type);
  EXPECT_EQ("VIEW", Table(tables, "cheap").type);
  EXPECT_EQ(0u, Table(tables, "products").attributes & kSystemObjectMask);
  // SQLite creates sqlite_sequence by itself because customers has an AUTOINCREMENT key. It is
  // listed like other tables, so only the attribute bits set it apart.
  EXPECT_NE(0u, Table(tables, "sqlite_sequence").attributes & kSystemObjectMask);
}

TEST_F(SqliteLayer, ColumnsMapOntoTheFieldTypes) {
  OdbcConnection connection;
  ASSERT_OPEN(connection, "Shop");
  std::vector<TableDefinition> tables;
  ASSERT_TRUE(connection.Tables(tables).Ok());
  std::vector<ColumnDefinition> columns;
  ASSERT_TRUE(connection.Columns(Table(tables, "customers"), columns).Ok());
  // The loop below runs over columns but also indexes expected, which has six entries; the fatal
  // check keeps both in step.
  ASSERT_EQ(6u, columns.size());
  struct Expect {
    const char* name;
    FieldType type;
    long size;
    bool counter;
  } expected[] = {{"id", FieldType::Long, 4, true},         {"name", FieldType::Text, 50, false},
                  {"joined", FieldType::Date, 8, false},    {"notes", FieldType::Memo, 0, false},
                  {"balance", FieldType::Double, 8, false}, {"vip", FieldType::Boolean, 1, false}};
  for (size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(expected[i].name, columns[i].name);
    EXPECT_EQ(expected[i].type, columns[i].type) << columns[i].name;
    EXPECT_EQ(expected[i].size, columns[i].size) << columns[i].name;
    EXPECT_EQ(expected[i].counter, (columns[i].attributes & kAutoIncrField) != 0)
        << columns[i].name;
  }
  // The vector is reused: eight entries, not fourteen, show that Columns replaces the earlier
  // result.
  ASSERT_TRUE(connection.Columns(Table(tables, "products"), columns).Ok());
  ASSERT_EQ(8u, columns.size());
  EXPECT_EQ(FieldType::Text, columns[0].type);
  EXPECT_EQ(12, columns[0].size);
  EXPECT_EQ(FieldType::Long, columns[2].type);
  // An INTEGER column that is not the key must not be taken for a counter, although its type
  // equals that of customers.id.
  EXPECT_EQ(0u, columns[2].attributes & kAutoIncrField);
  EXPECT_EQ(FieldType::Integer, columns[3].type);
  EXPECT_EQ(2, columns[3].size);
  // The BIGINT column is told from a plain integer by its size of 8, not by its type.
  EXPECT_EQ(8, columns[4].size);
  EXPECT_EQ(FieldType::Byte, columns[5].type);
  EXPECT_EQ(FieldType::Binary, columns[6].type);
  EXPECT_EQ(FieldType::Date, columns[7].type);
}

TEST_F(SqliteLayer, IndexesListTheirColumnsAndKeys) {
  OdbcConnection connection;
  ASSERT_OPEN(connection, "Shop");
  std::vector<TableDefinition> tables;
  ASSERT_TRUE(connection.Tables(tables).Ok());
  std::vector<IndexDefinition> indexes;
  ASSERT_TRUE(connection.Indexes(Table(tables, "customers"), indexes).Ok());
  // The lambda holds the vector by reference, so it searches whatever the last call to Indexes
  // left there.
  auto named = [&](const std::string& name) {
    return std::find_if(indexes.begin(), indexes.end(),
                        [&](const IndexDefinition& i) { return i.name == name; });
  };
  auto byName = named("customers_name");
  ASSERT_NE(indexes.end(), byName);
  // The order follows the CREATE INDEX statement, name before joined.
  EXPECT_EQ("name; joined", byName->fieldsText);
  EXPECT_FALSE(byName->unique);
  EXPECT_FALSE(byName->primary);
  auto key = std::find_if(indexes.begin(), indexes.end(),
                          [](const IndexDefinition& i) { return i.primary; });
  ASSERT_NE(indexes.end(), key);
  // SQLite keeps an INTEGER PRIMARY KEY as the row id and builds no separate index for it, yet the
  // list must still show it as a unique primary one.
  EXPECT_EQ("id", key->fieldsText);
  EXPECT_TRUE(key->unique);

  ASSERT_TRUE(connection.Indexes(Table(tables, "products"), indexes).Ok());
  // A VARCHAR key is backed by an automatic index in SQLite. The key and that index must appear as
  // one entry, not two.
  ASSERT_EQ(1u, indexes.size());
  EXPECT_EQ("code", indexes[0].fieldsText);
  EXPECT_TRUE(indexes[0].primary);

  ASSERT_TRUE(connection.Indexes(Table(tables, "plain"), indexes).Ok());
  // The entry of products is still in the vector before the call, so this also checks that a table
  // without indexes clears it.
  EXPECT_TRUE(indexes.empty());
}

TEST_F(SqliteLayer, ATableNameWithAQuoteIsQuotedNotInjected) {
  // The name "shop.db" leads to the database made in SetUp, so this adds a table to it. In SQL the
  // doubled quote stands for one, and the table is really called odd"name.
  sandbox_.CreateSqliteDatabase("shop.db", {"CREATE TABLE \"odd\"\"name\" (x VARCHAR(5))"});
  OdbcConnection connection;
  ASSERT_OPEN(connection, "Shop");
  std::vector<ColumnDefinition> columns;
  // The definition is filled by hand with the plain name, a single quote inside. If that quote
  // ended the identifier early, the lookup would miss the table and the column count below would
  // not be 1.
  ASSERT_TRUE(connection.Columns(TableDefinition{"odd\"name", "", "", "TABLE", 0}, columns).Ok());
  ASSERT_EQ(1u, columns.size());
  EXPECT_EQ("x", columns[0].name);
}

// Values that would break SQL text go in as parameters and come back byte
// for byte (the driver reads text up to a NUL, so no value here holds one);
// the key and the quote character are the driver's.
TEST_F(SqliteLayer, BoundValuesRoundTripExactly) {
  OdbcConnection connection;
  // This string names the driver and file directly, so no data source entry is involved.
  ASSERT_TRUE(connection.OpenConnectString("DRIVER=SQLite3;Database=" + database_).Ok());
  EXPECT_EQ("\"", connection.IdentifierQuote());
  std::vector<TableDefinition> tables;
  ASSERT_TRUE(connection.Tables(tables).Ok());
  std::vector<std::string> key;
  ASSERT_TRUE(connection.PrimaryKeyColumns(Table(tables, "products"), key).Ok());
  EXPECT_EQ((std::vector<std::string>{"code"}), key);
  ASSERT_TRUE(connection.PrimaryKeyColumns(Table(tables, "plain"), key).Ok());
  // The vector held "code" from the call before; a table without a key must leave it empty.
  EXPECT_TRUE(key.empty());

  std::vector<ColumnDefinition> columns;
  ASSERT_TRUE(connection.Columns(Table(tables, "plain"), columns).Ok());
  // The six values cover both kinds of quotes, a statement break, markup, a text of 1048576
  // characters, bytes that are not valid UTF-8, and line breaks with a tab.
  const std::vector<std::string> values = {"it's \"quoted\"",           "'); DROP TABLE plain; --",
                                           "<script>alert(1)</script>", std::string(1 << 20, 'm'),
                                           "\xff\xfe latin \xe9",       "line\r\nbreak\ttab"};
  for (const std::string& value : values) {
    long affected = 0;
    const Status added = ExecuteStatement(
        connection, "INSERT INTO plain (a, b) VALUES (?, ?)",
        {ParameterFor(columns[0], "7"), ParameterFor(columns[1], value)}, affected);
    ASSERT_TRUE(added.Ok()) << added.Error().message;
    EXPECT_EQ(1, affected);
  }
  QueryResult result;
  ASSERT_TRUE(QueryRows(connection, "SELECT b, a FROM plain WHERE a = ?",
                        {ParameterFor(columns[0], "7")}, 100, result)
                  .Ok());
  // The fatal count check guards the indexing below. Comparing by position relies on SQLite
  // scanning this table, which has no index, in the order of insertion.
  ASSERT_EQ(values.size(), result.rows.size());
  for (size_t i = 0; i < values.size(); ++i) {
    ASSERT_TRUE(result.rows[i][0].has_value());
    EXPECT_EQ(values[i], *result.rows[i][0]) << i;
    EXPECT_EQ("7", result.rows[i][1].value_or("NULL"));
  }
  // Six rows fit under the limit of 100, so nothing is reported as left over.
  EXPECT_FALSE(result.moreRows);
  // With a limit of 2 the same six rows are cut to two, and moreRows tells the caller that the
  // result is incomplete.
  ASSERT_TRUE(QueryRows(connection, "SELECT b FROM plain", {}, 2, result).Ok());
  EXPECT_EQ(2u, result.rows.size());
  EXPECT_TRUE(result.moreRows);

  long affected = -1;
  ASSERT_TRUE(ExecuteStatement(connection, "INSERT INTO plain (a) VALUES (?)",
                               {ParameterFor(columns[0], "8")}, affected)
                  .Ok());
  ASSERT_TRUE(QueryRows(connection, "SELECT b FROM plain WHERE a = 8", {}, 5, result).Ok());
  ASSERT_EQ(1u, result.rows.size());
  // Column b was not set, so it is NULL and comes back as an empty optional, which keeps it
  // distinct from an empty text.
  EXPECT_FALSE(result.rows[0][0].has_value()) << "NULL";
  ASSERT_TRUE(ExecuteStatement(connection, "DELETE FROM plain WHERE a = ?",
                               {ParameterFor(columns[0], "9")}, affected)
                  .Ok());
  // A delete that matches no row is a success with a count of 0, not an error.
  EXPECT_EQ(0, affected);
  const Status wrong = ExecuteStatement(connection, "INSERT INTO nowhere VALUES (?)",
                                        {ParameterFor(columns[0], "1")}, affected);
  EXPECT_FALSE(wrong.Ok());
  // The table name in the message shows that the driver's own explanation reaches the caller.
  EXPECT_NE(std::string::npos, wrong.Error().message.find("nowhere")) << wrong.Error().message;
}

TEST_F(SqliteLayer, DataSourcesOfBothScopesAndLongNamesWhole) {
  // At 300 characters the name is far beyond ODBC's SQL_MAX_DSN_LENGTH of 32. A list that cut
  // names to a fixed length would fail the exact comparison below.
  const std::string longName(300, 'L');
  sandbox_.AddUserDataSource(longName, {"Driver=SQLite3", "Database=" + database_});
  sandbox_.AddSystemDataSource("Central", {"Driver=SQLite3", "Database=" + database_});
  const auto names = ListDataSources();
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Shop"));
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), longName));
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Central"));
  // "Shop" was written to the user's file and "Central" to the system's, so the scope tells which
  // of the two files holds the section.
  EXPECT_EQ(DataSourceScope::User, FindDataSource("Shop"));
  EXPECT_EQ(DataSourceScope::System, FindDataSource("Central"));
  // An unknown name gives no scope at all instead of defaulting to one.
  EXPECT_FALSE(FindDataSource("Nowhere").has_value());
}

TEST_F(SqliteLayer, SettingsAreReadWholeAndWrittenWhereTheSourceLives) {
  // The path is 1 + 400 + 10 = 411 characters long, so a read that stops at a short fixed buffer
  // would return a shortened path.
  const std::string longPath = "/" + std::string(400, 'p') + "/db.sqlite";
  sandbox_.AddUserDataSource("Long", {"Driver=SQLite3", "Database=" + longPath, "LastUser=ann"});
  // The entry spells the keys "Database" and "LastUser"; the lower-case lookups show that case
  // does not matter.
  EXPECT_EQ(longPath, ReadDataSourceSetting("Long", "database"));
  EXPECT_EQ("ann", ReadDataSourceSetting("Long", "lastuser"));
  // A missing key reads as empty text, so a caller cannot tell it from a key with an empty value.
  EXPECT_EQ("", ReadDataSourceSetting("Long", "missing"));

  sandbox_.AddSystemDataSource("Central", {"Driver=SQLite3", "Database=" + database_});
  ASSERT_TRUE(WriteDataSourceSetting("Central", "LastUser", "bob"));
  EXPECT_EQ("bob", ReadDataSourceSetting("Central", "LastUser"));
  // The system entry took it; no user entry shadows the system's driver.
  EXPECT_EQ(std::string::npos, sandbox_.UserIniText().find("[Central]"));
  OdbcConnection connection;
  // A user section holding just LastUser would hide the system's Driver line, and this Open would
  // then fail.
  EXPECT_TRUE(connection.Open("Central", {}).Ok());
}

TEST_F(SqliteLayer, RegistersAUserEntryForAnInstalledDriverWithoutSetup) {
  ASSERT_TRUE(RegisterDataSource("Fresh", "SQLite3", true).Ok());
  // Registration itself must write the Driver line; the test adds nothing but the database
  // afterwards.
  EXPECT_EQ("SQLite3", ReadDataSourceSetting("Fresh", "Driver"));
  EXPECT_EQ(DataSourceScope::User, FindDataSource("Fresh"));
  // The write must land in the entry just made, because Open below gets no connect items and finds
  // the file through it.
  ASSERT_TRUE(WriteDataSourceSetting("Fresh", "Database", database_));
  OdbcConnection connection;
  EXPECT_TRUE(connection.Open("Fresh", {}).Ok());
}

TEST_F(SqliteLayer, RegistrationFailsForAMissingDriverOrAnEmptyName) {
  EXPECT_FALSE(RegisterDataSource("Fresh", "No Such Driver", false).Ok());
  EXPECT_FALSE(RegisterDataSource("Fresh", "", false).Ok());
  EXPECT_FALSE(RegisterDataSource("", "SQLite3", true).Ok());
  // None of the failed calls may leave a half-written entry behind. The third call used an empty
  // name, so "Fresh" was never registered successfully in this test.
  EXPECT_FALSE(FindDataSource("Fresh").has_value());
  // The list comes from the sandbox's copy of the machine's driver file, so SQLite3 has to be
  // installed there under exactly this name.
  const auto drivers = InstalledDrivers();
  EXPECT_NE(drivers.end(), std::find(drivers.begin(), drivers.end(), "SQLite3"));
}

}  // namespace
}  // namespace velquin::formsmith::odbc
