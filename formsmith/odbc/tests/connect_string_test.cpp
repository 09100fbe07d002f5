#include "formsmith/odbc/connect_string.h"

#include <gtest/gtest.h>

namespace velquin::formsmith::odbc {
namespace {

// A semicolon or a brace puts the value in braces, while blanks and equals signs do not. Inside
// the braces a closing brace is doubled and an opening one is not.
TEST(QuoteConnectValue, BracesOnlyValuesThatCouldEndOrOpenAnItem) {
  struct Case {
    const char* value;
    const char* quoted;
  } cases[] = {
      {"", ""},
      {"secret", "secret"},
      {"a b=c", "a b=c"},
      {"x;DATABASE=/etc/other", "{x;DATABASE=/etc/other}"},
      {"{open", "{{open}"},
      {"clo}se", "{clo}}se}"},
      {"}", "{}}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.quoted, QuoteConnectValue(c.value)) << c.value;
}

TEST(DriverConnectString, StartsWithTheDataSourceAndSkipsItemsWithoutKey) {
  // An empty value still yields "PWD=", whereas the item with an empty key vanishes.
  EXPECT_EQ("DSN=Shop;UID=smith;PWD=;DATABASE=sales;LoginTimeout=60",
            DriverConnectString("Shop", {{"UID", "smith"},
                                         {"PWD", ""},
                                         {"", ""},
                                         {"DATABASE", "sales"},
                                         {"LoginTimeout", "60"}}));
  // The DSN item is written even for an empty name.
  EXPECT_EQ("DSN=;LoginTimeout=60", DriverConnectString("", {{"LoginTimeout", "60"}}));
  // The data source name is quoted by the same rule as the values.
  EXPECT_EQ("DSN={we;ird};PWD={p;w}", DriverConnectString("we;ird", {{"PWD", "p;w"}}));
}

TEST(SplitConnectString, ItemsWithKeysOnlyAndBracedValuesWhole) {
  const auto items =
      SplitConnectString("ODBC;DSN=Shop;;Database=/data/x.db;PWD={a;b}}c};UID=;novalue");
  ASSERT_EQ(4u, items.size());
  EXPECT_EQ("DSN", items[0].key);
  EXPECT_EQ("Shop", items[0].value);
  EXPECT_EQ("Database", items[1].key);
  EXPECT_EQ("/data/x.db", items[1].value);
  EXPECT_EQ("PWD", items[2].key);
  EXPECT_EQ("a;b}c", items[2].value);
  EXPECT_EQ("UID", items[3].key);
  EXPECT_EQ("", items[3].value);
}

TEST(SplitConnectString, ValueKeepsLaterEqualsSigns) {
  const auto items = SplitConnectString("DBQ=C:/a=b;X=1");
  ASSERT_EQ(2u, items.size());
  EXPECT_EQ("C:/a=b", items[0].value);
  EXPECT_TRUE(SplitConnectString("ODBC;nothing here").empty());
  EXPECT_TRUE(SplitConnectString("").empty());
}

TEST(FindConnectValue, KeysMatchWithoutRegardToCase) {
  const auto items = SplitConnectString("dsn=a;Database=b;LOGINTIMEOUT=60");
  // Asserted so that the test stops before the null pointer would be dereferenced below.
  ASSERT_NE(nullptr, FindConnectValue(items, "DATABASE"));
  EXPECT_EQ("b", *FindConnectValue(items, "DATABASE"));
  EXPECT_EQ("60", *FindConnectValue(items, "LoginTimeout"));
  EXPECT_EQ(nullptr, FindConnectValue(items, "UID"));
}

}  // namespace
}  // namespace velquin::formsmith::odbc
