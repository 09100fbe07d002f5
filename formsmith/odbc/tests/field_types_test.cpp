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
    int code;
    long size;
  } cases[] = {
      {SQL_BIT, 1, kTypeBoolean, 1},        {SQL_TINYINT, 3, kTypeByte, 1},
      {SQL_SMALLINT, 5, kTypeInteger, 2},   {SQL_INTEGER, 10, kTypeLong, 4},
      {SQL_BIGINT, 19, kTypeLong, 8},       {SQL_DECIMAL, 10, kTypeCurrency, 8},
      {SQL_NUMERIC, 12, kTypeCurrency, 8},  {SQL_REAL, 7, kTypeSingle, 4},
      {SQL_FLOAT, 15, kTypeDouble, 8},      {SQL_DOUBLE, 15, kTypeDouble, 8},
      {SQL_TYPE_DATE, 10, kTypeDate, 8},    {SQL_TYPE_TIME, 8, kTypeDate, 8},
      {SQL_TYPE_TIMESTAMP, 23, kTypeDate, 8}, {SQL_CHAR, 12, kTypeText, 12},
      {SQL_VARCHAR, 50, kTypeText, 50},     {SQL_WVARCHAR, 80, kTypeText, 80},
      {SQL_WCHAR, 3, kTypeText, 3},         {SQL_BINARY, 16, kTypeBinary, 0},
      {SQL_VARBINARY, 255, kTypeBinary, 0}, {SQL_LONGVARBINARY, 65536, kTypeBinary, 0},
      {SQL_LONGVARCHAR, 65536, kTypeMemo, 0}, {SQL_WLONGVARCHAR, 8190, kTypeMemo, 0},
  };
  for (const Case& c : cases) {
    const FieldTypeInfo info = MapSqlType(c.sqlType, c.declared);
    EXPECT_EQ(c.code, info.code) << "SQL type " << c.sqlType;
    EXPECT_EQ(c.size, info.size) << "SQL type " << c.sqlType;
  }
}

TEST(MapSqlType, UnknownTypesKeepTheirSizeUnderNoCode) {
  const FieldTypeInfo info = MapSqlType(-150, 40);
  EXPECT_EQ(kTypeUnknown, info.code);
  EXPECT_EQ(40, info.size);
}

}  // namespace
}  // namespace velquin::formsmith::odbc
