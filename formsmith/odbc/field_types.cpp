#include "formsmith/odbc/field_types.h"

#include <sql.h>
#include <sqlext.h>

namespace velquin::formsmith::odbc {

FieldTypeInfo MapSqlType(int sqlType, long declaredSize) {
  switch (sqlType) {
    case SQL_BIT: return {kTypeBoolean, 1};
    case SQL_TINYINT: return {kTypeByte, 1};
    case SQL_SMALLINT: return {kTypeInteger, 2};
    case SQL_INTEGER: return {kTypeLong, 4};
    case SQL_BIGINT: return {kTypeLong, 8};
    case SQL_DECIMAL:
    case SQL_NUMERIC: return {kTypeCurrency, 8};
    case SQL_REAL: return {kTypeSingle, 4};
    case SQL_FLOAT:
    case SQL_DOUBLE: return {kTypeDouble, 8};
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP: return {kTypeDate, 8};
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_GUID: return {kTypeText, declaredSize > 0 ? declaredSize : 0};
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return {kTypeBinary, 0};
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: return {kTypeMemo, 0};
    default: return {kTypeUnknown, declaredSize > 0 ? declaredSize : 0};
  }
}

}  // namespace velquin::formsmith::odbc
