// The access layer against a real PostgreSQL server through psqlODBC.

#include <gtest/gtest.h>

#include <algorithm>

#include "formsmith/odbc/connection.h"
#include "formsmith/odbc/field_types.h"
#include "formsmith/odbc/tests/odbc_sandbox.h"

namespace velquin::formsmith::odbc {
namespace {

using velquin::formsmith::testing::OdbcSandbox;
using velquin::formsmith::testing::PostgresCluster;
using velquin::formsmith::testing::SharedPostgresCluster;

class PostgresLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cluster().started()) << cluster().failure();
    sandbox_.addUserDataSource("Pg", cluster().dataSourceLines());
    velquin::formsmith::testing::ExecuteSql(
        cluster().driverConnectString(),
        {"DROP TABLE IF EXISTS orders", "DROP TABLE IF EXISTS bare",
         "CREATE TABLE orders (id SERIAL PRIMARY KEY, customer VARCHAR(40) NOT NULL, "
         "qty SMALLINT, total NUMERIC(10,2), placed DATE, note TEXT, weight REAL, "
         "ratio DOUBLE PRECISION, big BIGINT)",
         "CREATE UNIQUE INDEX orders_customer ON orders (customer, placed)",
         "CREATE TABLE bare (x INTEGER)"});
  }
  static PostgresCluster& cluster() { return SharedPostgresCluster(); }
  std::vector<ConnectItem> login(const std::string& password) const {
    return {{"UID", PostgresCluster::kUser}, {"PWD", password}, {"LoginTimeout", "60"}};
  }

  OdbcSandbox sandbox_;
};

TEST_F(PostgresLayer, ConnectsAndReadsTheEffectiveStringBack) {
  OdbcConnection connection;
  ASSERT_TRUE(connection.Open("Pg", login(PostgresCluster::kPassword)).Ok());
  const auto items = SplitConnectString(connection.ConnectString());
  ASSERT_NE(nullptr, FindConnectValue(items, "DSN"));
  EXPECT_EQ("Pg", *FindConnectValue(items, "DSN"));
  ASSERT_NE(nullptr, FindConnectValue(items, "DATABASE"));
  EXPECT_EQ("postgres", *FindConnectValue(items, "DATABASE"));
  ASSERT_NE(nullptr, FindConnectValue(items, "UID"));
  EXPECT_EQ(PostgresCluster::kUser, *FindConnectValue(items, "UID"));
  EXPECT_TRUE(connection.SetQueryTimeout(0).Ok());
}

TEST_F(PostgresLayer, AWrongPasswordIsRefusedByTheServer) {
  OdbcConnection connection;
  const Status status = connection.Open("Pg", login("wrong"));
  ASSERT_FALSE(status.Ok());
  EXPECT_NE(std::string::npos, status.Error().message.find("password authentication failed"))
      << status.Error().message;
  EXPECT_FALSE(connection.IsOpen());
}

TEST_F(PostgresLayer, APasswordCannotAddAttributes) {
  // Braced, the whole text is the password; it is wrong, so the login fails
  // instead of connecting to the database the text names.
  OdbcConnection connection;
  const Status status =
      connection.Open("Pg", login(std::string(PostgresCluster::kPassword) + ";Database=template1"));
  EXPECT_FALSE(status.Ok());
}

TEST_F(PostgresLayer, TablesColumnsAndIndexes) {
  OdbcConnection connection;
  ASSERT_TRUE(connection.Open("Pg", login(PostgresCluster::kPassword)).Ok());
  std::vector<TableDefinition> tables;
  ASSERT_TRUE(connection.Tables(tables).Ok());
  auto orders = std::find_if(tables.begin(), tables.end(),
                             [](const TableDefinition& t) { return t.name == "orders"; });
  ASSERT_NE(tables.end(), orders);
  EXPECT_EQ(0u, orders->attributes & kSystemObjectMask);
  for (const TableDefinition& t : tables) {
    if (t.schema == "pg_catalog" || t.schema == "information_schema") {
      EXPECT_NE(0u, t.attributes & kSystemObjectMask) << t.name;
    }
  }

  std::vector<ColumnDefinition> columns;
  ASSERT_TRUE(connection.Columns(*orders, columns).Ok());
  ASSERT_EQ(9u, columns.size());
  EXPECT_EQ(FieldType::Long, columns[0].type);
  EXPECT_NE(0u, columns[0].attributes & kAutoIncrField);
  EXPECT_EQ(FieldType::Text, columns[1].type);
  EXPECT_EQ(40, columns[1].size);
  EXPECT_EQ(FieldType::Integer, columns[2].type);
  EXPECT_EQ(FieldType::Currency, columns[3].type);
  EXPECT_EQ(FieldType::Date, columns[4].type);
  EXPECT_EQ(FieldType::Memo, columns[5].type);
  EXPECT_EQ(FieldType::Single, columns[6].type);
  EXPECT_EQ(FieldType::Double, columns[7].type);
  EXPECT_EQ(FieldType::Long, columns[8].type);
  EXPECT_EQ(8, columns[8].size);
  EXPECT_EQ(0u, columns[8].attributes & kAutoIncrField);

  std::vector<IndexDefinition> indexes;
  ASSERT_TRUE(connection.Indexes(*orders, indexes).Ok());
  ASSERT_EQ(2u, indexes.size());
  auto key = std::find_if(indexes.begin(), indexes.end(),
                          [](const IndexDefinition& i) { return i.primary; });
  ASSERT_NE(indexes.end(), key);
  EXPECT_EQ("id", key->fieldsText);
  auto byCustomer = std::find_if(indexes.begin(), indexes.end(), [](const IndexDefinition& i) {
    return i.name == "orders_customer";
  });
  ASSERT_NE(indexes.end(), byCustomer);
  EXPECT_EQ("customer; placed", byCustomer->fieldsText);
  EXPECT_TRUE(byCustomer->unique);
  EXPECT_FALSE(byCustomer->primary);

  auto bare = std::find_if(tables.begin(), tables.end(),
                           [](const TableDefinition& t) { return t.name == "bare"; });
  ASSERT_NE(tables.end(), bare);
  ASSERT_TRUE(connection.Indexes(*bare, indexes).Ok());
  EXPECT_TRUE(indexes.empty());
}

}  // namespace
}  // namespace velquin::formsmith::odbc
