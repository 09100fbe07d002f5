#pragma once
// The layer's field type codes (1 to 12) and attribute flags, and how ODBC's
// SQL data types map onto them.

#include <cstdint>

namespace velquin::formsmith::odbc {

enum FieldType : int {
  kTypeBoolean = 1,
  kTypeByte = 2,
  kTypeInteger = 3,
  kTypeLong = 4,
  kTypeCurrency = 5,
  kTypeSingle = 6,
  kTypeDouble = 7,
  kTypeDate = 8,
  kTypeReserved = 9,
  kTypeText = 10,
  kTypeBinary = 11,
  kTypeMemo = 12,
  kTypeUnknown = 0,
};

// Column attribute: the database numbers the column itself.
constexpr uint32_t kAutoIncrField = 16;
// Table attributes: a system object (either bit).
constexpr uint32_t kSystemObjectMask = 0x80000002u;
constexpr uint32_t kSystemObject = 0x80000000u;

struct FieldTypeInfo {
  int code = kTypeUnknown;
  long size = 0;  // bytes for numbers, characters for text, 0 for Memo and Binary
};

// sqlType is the ODBC data type; declaredSize the driver's column size.
FieldTypeInfo MapSqlType(int sqlType, long declaredSize);

}  // namespace velquin::formsmith::odbc
