/*
 * Compares the SQL text built for a table, its columns and its key with the exact statement
 * expected. Names go into the text as quoted identifiers, and values are left as "?" for the
 * caller to bind in order. No database is involved.
 */
#include "formsmith/gateway/statement_builder.h"

#include <gtest/gtest.h>

namespace velquin::formsmith::gateway {
namespace {

// An empty schema leaves the prefix off the table's name in the statements below.
odbc::TableDefinition Table(std::string name, std::string schema = "") {
  return odbc::TableDefinition{std::move(name), std::move(schema), "", "TABLE", 0};
}

TEST(StatementBuilder, NamesAreQuotedIdentifiersAndValuesParameters) {
  const auto products = Table("products");
  EXPECT_EQ("INSERT INTO \"products\" (\"code\", \"title\") VALUES (?, ?)",
            InsertSql(products, {"code", "title"}, "\""));
  EXPECT_EQ("SELECT \"code\", \"price\" FROM \"products\" WHERE \"code\" = ? ORDER BY \"code\"",
            SelectSql(products, {"code", "price"}, {"code"}, {"code"}, "\""));
  EXPECT_EQ("SELECT \"code\" FROM \"products\"", SelectSql(products, {"code"}, {}, {}, "\""));
  // Schema and table are quoted separately. The new values are bound before the key.
  EXPECT_EQ("UPDATE \"public\".\"products\" SET \"title\" = ?, \"price\" = ? WHERE \"code\" = ?",
            UpdateSql(Table("products", "public"), {"title", "price"}, {"code"}, "\""));
  EXPECT_EQ("DELETE FROM \"order lines\" WHERE \"order\" = ? AND \"line\" = ?",
            DeleteSql(Table("order lines"), {"order", "line"}, "\""));
  // The quote character is an argument, here a backtick.
  EXPECT_EQ("DELETE FROM `t` WHERE `k` = ?", DeleteSql(Table("t"), {"k"}, "`"));
}

TEST(StatementBuilder, AHostileNameStaysOneIdentifier) {
  // A quote inside a name is doubled, so it cannot end the identifier.
  EXPECT_EQ("INSERT INTO \"x\"\"; DROP TABLE t; --\" (\"a\"\"b\") VALUES (?)",
            InsertSql(Table("x\"; DROP TABLE t; --"), {"a\"b"}, "\""));
}

TEST(StatementBuilder, NoStatementWithoutColumnsOrKey) {
  const auto t = Table("t");
  EXPECT_EQ("", InsertSql(t, {}, "\""));
  // Without a key the UPDATE would reach every row.
  EXPECT_EQ("", UpdateSql(t, {"a"}, {}, "\""));
  EXPECT_EQ("", UpdateSql(t, {}, {"k"}, "\""));
  EXPECT_EQ("", DeleteSql(t, {}, "\"")) << "never a DELETE of every row";
}

}  // namespace
}  // namespace velquin::formsmith::gateway
