/*
 * Maps an ODBC type code to a field type and size in one switch: numbers and dates get fixed
 * sizes, text and unknown codes keep the driver's.
 */
#include "formsmith/odbc/field_types.h"

#include <sql.h>
#include <sqlext.h>

namespace velquin::formsmith::odbc {

FieldTypeInfo MapSqlType(int sqlType, long declaredSize) {
  switch (sqlType) {
    case SQL_BIT: return {FieldType::Boolean, 1};
    case SQL_TINYINT: return {FieldType::Byte, 1};
    case SQL_SMALLINT: return {FieldType::Integer, 2};
    case SQL_INTEGER: return {FieldType::Long, 4};
    // Shares its code with SQL_INTEGER, so the size, 8 against 4, tells them apart.
    case SQL_BIGINT: return {FieldType::Long, 8};
    case SQL_DECIMAL:
    case SQL_NUMERIC: return {FieldType::Currency, 8};
    case SQL_REAL: return {FieldType::Single, 4};
    case SQL_FLOAT:
    case SQL_DOUBLE: return {FieldType::Double, 8};
    // The ODBC 2 codes come first, their ODBC 3 counterparts follow.
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP: return {FieldType::Date, 8};
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    // A size of -1 becomes 0; 50 stays 50.
    case SQL_GUID: return {FieldType::Text, declaredSize > 0 ? declaredSize : 0};
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return {FieldType::Binary, 0};
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: return {FieldType::Memo, 0};
    default: return {FieldType::Unknown, declaredSize > 0 ? declaredSize : 0};
  }
}

}  // namespace velquin::formsmith::odbc
