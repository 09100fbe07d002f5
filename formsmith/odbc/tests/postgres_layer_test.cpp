// The access layer against a real PostgreSQL server through psqlODBC.

#include <gtest/gtest.h>

#include <algorithm>

#include "formsmith/odbc/connection.h"
#include "formsmith/odbc/field_types.h"
#include "formsmith/odbc/statement.h"
#include "formsmith/odbc/tests/odbc_sandbox.h"

namespace velquin::formsmith::odbc {
namespace {

using velquin::formsmith::testing::OdbcSandbox;
using velquin::formsmith::testing::PostgresCluster;
using velquin::formsmith::testing::SharedPostgresCluster;

// Each test gets fresh ODBC settings and newly created tables, but the server behind them is
// shared by the whole program.
class PostgresLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a missing server shows up as
    // its recorded reason instead of a chain of connection errors.
    ASSERT_TRUE(Cluster().Started()) << Cluster().Failure();
    sandbox_.AddUserDataSource("Pg", Cluster().DataSourceLines());
    // The shared server keeps tables from the previous test, hence the drops. The tests address
    // the columns of orders by position, so a change to their order here must be carried into the
    // indexes used below.
    velquin::formsmith::testing::ExecuteSql(
        Cluster().DriverConnectString(),
        {"DROP TABLE IF EXISTS orders", "DROP TABLE IF EXISTS bare",
         "CREATE TABLE orders (id SERIAL PRIMARY KEY, customer VARCHAR(40) NOT NULL, "
         "qty SMALLINT, total NUMERIC(10,2), placed DATE, note TEXT, weight REAL, "
         "ratio DOUBLE PRECISION, big BIGINT)",
         "CREATE UNIQUE INDEX orders_customer ON orders (customer, placed)",
         "CREATE TABLE bare (x INTEGER)"});
  }
  static PostgresCluster& Cluster() { return SharedPostgresCluster(); }
  // The data source entry holds no user or password, so each Open supplies them here; taking the
  // password as an argument lets tests pass a wrong one.
  std::vector<ConnectItem> Login(const std::string& password) const {
    return {{"UID", PostgresCluster::kUser}, {"PWD", password}, {"LoginTimeout", "60"}};
  }

  // Members are built before SetUp runs, so the private settings are in the environment before
  // ExecuteSql makes its first driver manager call.
  OdbcSandbox sandbox_;
};

TEST_F(PostgresLayer, ConnectsAndReadsTheEffectiveStringBack) {
  OdbcConnection connection;
  ASSERT_TRUE(connection.Open("Pg", Login(PostgresCluster::kPassword)).Ok());
  const auto items = SplitConnectString(connection.ConnectString());
  // A null pointer means the key is absent. The fatal check has to come before the dereference on
  // the next line.
  ASSERT_NE(nullptr, FindConnectValue(items, "DSN"));
  EXPECT_EQ("Pg", *FindConnectValue(items, "DSN"));
  ASSERT_NE(nullptr, FindConnectValue(items, "DATABASE"));
  // Login passes no database, so this value can only come from the data source entry.
  EXPECT_EQ("postgres", *FindConnectValue(items, "DATABASE"));
  ASSERT_NE(nullptr, FindConnectValue(items, "UID"));
  EXPECT_EQ(PostgresCluster::kUser, *FindConnectValue(items, "UID"));
  EXPECT_TRUE(connection.SetQueryTimeout(0).Ok());
}

TEST_F(PostgresLayer, AWrongPasswordIsRefusedByTheServer) {
  OdbcConnection connection;
  const Status status = connection.Open("Pg", Login("wrong"));
  ASSERT_FALSE(status.Ok());
  // This wording is PostgreSQL's own, which shows that the attempt reached the server and was not
  // stopped earlier by a bad entry or driver.
  EXPECT_NE(std::string::npos, status.Error().message.find("password authentication failed"))
      << status.Error().message;
  EXPECT_FALSE(connection.IsOpen());
}

TEST_F(PostgresLayer, APasswordCannotAddAttributes) {
  // Braced, the whole text is the password; it is wrong, so the login fails
  // instead of connecting to the database the text names.
  OdbcConnection connection;
  // Read without braces, the text would split at the semicolon into the correct password and a
  // Database attribute naming template1, and the login could succeed.
  const Status status =
      connection.Open("Pg", Login(std::string(PostgresCluster::kPassword) + ";Database=template1"));
  EXPECT_FALSE(status.Ok());
}

TEST_F(PostgresLayer, TablesColumnsAndIndexes) {
  OdbcConnection connection;
  ASSERT_TRUE(connection.Open("Pg", Login(PostgresCluster::kPassword)).Ok());
  std::vector<TableDefinition> tables;
  ASSERT_TRUE(connection.Tables(tables).Ok());
  auto orders = std::find_if(tables.begin(), tables.end(),
                             [](const TableDefinition& t) { return t.name == "orders"; });
  ASSERT_NE(tables.end(), orders);
  // A user's table must carry none of the system bits, while those in the two catalog schemas must
  // carry at least one.
  EXPECT_EQ(0u, orders->attributes & kSystemObjectMask);
  // The loop does not require system tables to be listed; it checks the marking of those that are.
  for (const TableDefinition& t : tables) {
    if (t.schema == "pg_catalog" || t.schema == "information_schema") {
      EXPECT_NE(0u, t.attributes & kSystemObjectMask) << t.name;
    }
  }

  std::vector<ColumnDefinition> columns;
  ASSERT_TRUE(connection.Columns(*orders, columns).Ok());
  // The fatal count check protects the fixed positions 0 to 8 used below.
  ASSERT_EQ(9u, columns.size());
  EXPECT_EQ(FieldType::Long, columns[0].type);
  // The SERIAL column must be recognised as a counter although the server stores it as a plain
  // integer with a default.
  EXPECT_NE(0u, columns[0].attributes & kAutoIncrField);
  EXPECT_EQ(FieldType::Text, columns[1].type);
  EXPECT_EQ(40, columns[1].size);
  EXPECT_EQ(FieldType::Integer, columns[2].type);
  EXPECT_EQ(FieldType::Currency, columns[3].type);
  EXPECT_EQ(FieldType::Date, columns[4].type);
  // TEXT has no declared length and becomes Memo, unlike the VARCHAR(40) above, which stays Text
  // with size 40.
  EXPECT_EQ(FieldType::Memo, columns[5].type);
  EXPECT_EQ(FieldType::Single, columns[6].type);
  EXPECT_EQ(FieldType::Double, columns[7].type);
  // BIGINT shares the type Long with the integer key, so only the size of 8 tells them apart. It
  // has no sequence and must not be marked as a counter.
  EXPECT_EQ(FieldType::Long, columns[8].type);
  EXPECT_EQ(8, columns[8].size);
  EXPECT_EQ(0u, columns[8].attributes & kAutoIncrField);

  std::vector<IndexDefinition> indexes;
  ASSERT_TRUE(connection.Indexes(*orders, indexes).Ok());
  // One index is the explicit orders_customer, the other is the one PostgreSQL creates for the
  // primary key.
  ASSERT_EQ(2u, indexes.size());
  // The key's index is found by its flag because the server chose its name.
  auto key = std::find_if(indexes.begin(), indexes.end(),
                          [](const IndexDefinition& i) { return i.primary; });
  ASSERT_NE(indexes.end(), key);
  EXPECT_EQ("id", key->fieldsText);
  auto byCustomer = std::find_if(indexes.begin(), indexes.end(), [](const IndexDefinition& i) {
    return i.name == "orders_customer";
  });
  ASSERT_NE(indexes.end(), byCustomer);
  // Columns appear in index order, joined by a semicolon and a space.
  EXPECT_EQ("customer; placed", byCustomer->fieldsText);
  EXPECT_TRUE(byCustomer->unique);
  EXPECT_FALSE(byCustomer->primary);

  auto bare = std::find_if(tables.begin(), tables.end(),
                           [](const TableDefinition& t) { return t.name == "bare"; });
  ASSERT_NE(tables.end(), bare);
  // The vector still holds the two indexes of orders, so an empty result also proves that Indexes
  // replaces the old contents.
  ASSERT_TRUE(connection.Indexes(*bare, indexes).Ok());
  EXPECT_TRUE(indexes.empty());
}

// Parameters of each column's own type: text, numbers and dates go in as
// the server types them, and what the server refuses comes back as its
// diagnostic (not a number, an invalid byte sequence).
TEST_F(PostgresLayer, BoundValuesOfEveryTypeAndTheServersRefusals) {
  OdbcConnection connection;
  ASSERT_TRUE(connection.Open("Pg", Login(PostgresCluster::kPassword)).Ok());
  OdbcConnection byString;
  // No login is passed separately, so the string read back must itself carry all that the server
  // asks for.
  ASSERT_TRUE(byString.OpenConnectString(connection.ConnectString()).Ok())
      << "the read-back string opens again";
  EXPECT_EQ("\"", connection.IdentifierQuote());
  std::vector<TableDefinition> tables;
  ASSERT_TRUE(connection.Tables(tables).Ok());
  auto orders = std::find_if(tables.begin(), tables.end(),
                             [](const TableDefinition& t) { return t.name == "orders"; });
  ASSERT_NE(tables.end(), orders);
  std::vector<std::string> key;
  ASSERT_TRUE(connection.PrimaryKeyColumns(*orders, key).Ok());
  EXPECT_EQ((std::vector<std::string>{"id"}), key);
  std::vector<ColumnDefinition> columns;
  ASSERT_TRUE(connection.Columns(*orders, columns).Ok());

  // The text mixes a quote, a statement terminator and markup with 1 << 20, that is 1048576,
  // further characters, so both quoting and long values are exercised in one insert.
  const std::string text = "it's '); DROP TABLE orders; -- <b>" + std::string(1 << 20, 'x');
  long affected = 0;
  // The id is left out and filled by the sequence. Each parameter is built from the definition of
  // the column it is meant for, so the positions in columns must match the names in the statement.
  const Status added = ExecuteStatement(
      connection, "INSERT INTO orders (customer, qty, total, placed, note) VALUES (?, ?, ?, ?, ?)",
      {ParameterFor(columns[1], "Ann \"A\" O'Neil"), ParameterFor(columns[2], "12"),
       ParameterFor(columns[3], "10.50"), ParameterFor(columns[4], "2024-03-01"),
       ParameterFor(columns[5], text)},
      affected);
  ASSERT_TRUE(added.Ok()) << added.Error().message;
  EXPECT_EQ(1, affected);
  QueryResult result;
  // Both conditions are bound with column types as well, so the smallint and date parameters are
  // tested in comparisons, not just in inserts.
  ASSERT_TRUE(QueryRows(connection,
                        "SELECT customer, qty, total, placed, note FROM orders "
                        "WHERE qty = ? AND placed = ?",
                        {ParameterFor(columns[2], "12"), ParameterFor(columns[4], "2024-03-01")},
                        10, result)
                  .Ok());
  ASSERT_EQ(1u, result.rows.size());
  EXPECT_EQ("Ann \"A\" O'Neil", result.rows[0][0].value_or(""));
  EXPECT_EQ("12", result.rows[0][1].value_or(""));
  // The column has scale 2, so the trailing zero must survive; a detour through a floating-point
  // number would give 10.5.
  EXPECT_EQ("10.50", result.rows[0][2].value_or(""));
  EXPECT_EQ("2024-03-01", result.rows[0][3].value_or(""));
  EXPECT_EQ(text, result.rows[0][4].value_or(""));

  const Status notANumber = ExecuteStatement(
      connection,
      "INSERT INTO orders (customer, qty) "
      "VALUES (?, ?)",
      {ParameterFor(columns[1], "Bo"), ParameterFor(columns[2], "twelve")}, affected);
  EXPECT_FALSE(notANumber.Ok());
  // Class 22 of SQLSTATE covers data exceptions. Comparing only the first two characters accepts
  // whichever subcode the server picks.
  EXPECT_EQ("22", notANumber.Error().state.substr(0, 2)) << notANumber.Error().state;
  // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, and the cluster was created with that
  // encoding, so the server must refuse them.
  const Status notUtf8 = ExecuteStatement(connection, "INSERT INTO orders (customer) VALUES (?)",
                                          {ParameterFor(columns[1], "\xff\xfe")}, affected);
  EXPECT_FALSE(notUtf8.Ok());
  EXPECT_EQ("22", notUtf8.Error().state.substr(0, 2)) << notUtf8.Error().state;
}

}  // namespace
}  // namespace velquin::formsmith::odbc
