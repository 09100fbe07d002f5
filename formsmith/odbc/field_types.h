#pragma once
// The layer's field type codes (1 to 12) and attribute flags, and how ODBC's
// SQL data types map onto them.

#include <cstdint>

namespace velquin::formsmith::odbc {

// The codes 1 to 12; a code the layer does not know stays a number.
enum class FieldType : int {
  Unknown = 0,
  Boolean = 1,
  Byte = 2,
  Integer = 3,
  Long = 4,
  Currency = 5,
  Single = 6,
  Double = 7,
  Date = 8,
  Reserved = 9,
  Text = 10,
  Binary = 11,
  Memo = 12,
};

// Column attribute: the database numbers the column itself.
constexpr uint32_t kAutoIncrField = 16;
// Table attributes: a system object (either bit).
constexpr uint32_t kSystemObjectMask = 0x80000002u;
constexpr uint32_t kSystemObject = 0x80000000u;

struct FieldTypeInfo {
  FieldType type = FieldType::Unknown;
  long size = 0;  // bytes for numbers, characters for text, 0 for Memo and Binary
};

// sqlType is the ODBC data type; declaredSize the driver's column size.
FieldTypeInfo MapSqlType(int sqlType, long declaredSize);

}  // namespace velquin::formsmith::odbc
