/*
 * Checks how MapSqlType turns an ODBC type number and declared size into a field type and stored
 * size, first through a table of known types, then with a number that has no mapping.
 */
#include "formsmith/odbc/field_types.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

namespace velquin::formsmith::odbc {
namespace {

TEST(MapSqlType, EveryKindLandsOnItsCodeAndSize) {
  struct Case {
    int sqlType;
    long declared;
    FieldType type;
    // Fixed-width types ignore the declared size: SQL_INTEGER with 10 digits gives 4 bytes. Text
    // keeps it, so SQL_VARCHAR 50 stays 50, while Binary and Memo report 0 whatever was declared.
    long size;
  } cases[] = {
      {SQL_BIT, 1, FieldType::Boolean, 1},
      {SQL_TINYINT, 3, FieldType::Byte, 1},
      {SQL_SMALLINT, 5, FieldType::Integer, 2},
      {SQL_INTEGER, 10, FieldType::Long, 4},
      {SQL_BIGINT, 19, FieldType::Long, 8},
      {SQL_DECIMAL, 10, FieldType::Currency, 8},
      {SQL_NUMERIC, 12, FieldType::Currency, 8},
      {SQL_REAL, 7, FieldType::Single, 4},
      {SQL_FLOAT, 15, FieldType::Double, 8},
      {SQL_DOUBLE, 15, FieldType::Double, 8},
      {SQL_TYPE_DATE, 10, FieldType::Date, 8},
      {SQL_TYPE_TIME, 8, FieldType::Date, 8},
      {SQL_TYPE_TIMESTAMP, 23, FieldType::Date, 8},
      {SQL_CHAR, 12, FieldType::Text, 12},
      {SQL_VARCHAR, 50, FieldType::Text, 50},
      {SQL_WVARCHAR, 80, FieldType::Text, 80},
      {SQL_WCHAR, 3, FieldType::Text, 3},
      {SQL_BINARY, 16, FieldType::Binary, 0},
      {SQL_VARBINARY, 255, FieldType::Binary, 0},
      {SQL_LONGVARBINARY, 65536, FieldType::Binary, 0},
      {SQL_LONGVARCHAR, 65536, FieldType::Memo, 0},
      {SQL_WLONGVARCHAR, 8190, FieldType::Memo, 0},
  };
  for (const Case& c : cases) {
    const FieldTypeInfo info = MapSqlType(c.sqlType, c.declared);
    // The type number is added to the message because the loop shares one line for the whole
    // table.
    EXPECT_EQ(c.type, info.type) << "SQL type " << c.sqlType;
    EXPECT_EQ(c.size, info.size) << "SQL type " << c.sqlType;
  }
}

TEST(MapSqlType, UnknownTypesKeepTheirSizeUnderNoCode) {
  const FieldTypeInfo info = MapSqlType(-150, 40);
  EXPECT_EQ(FieldType::Unknown, info.type);
  // The declared 40 must come back unchanged.
  EXPECT_EQ(40, info.size);
}

}  // namespace
}  // namespace velquin::formsmith::odbc
