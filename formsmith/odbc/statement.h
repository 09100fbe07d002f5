#pragma once
// Statements with bound parameters on an open connection: every value goes
// to the driver as a parameter of the column's own type, never as SQL text.

#include <optional>
#include <string>
#include <vector>

#include "formsmith/odbc/connection.h"

namespace velquin::formsmith::odbc {

// One value for a "?" of the statement, bound as character data (any bytes,
// NUL included) for a column of sqlType.
struct Parameter {
  std::string value;
  int sqlType = 0;
  unsigned long columnSize = 0;
  int decimalDigits = 0;
};
// A parameter for a value of column.
Parameter ParameterFor(const ColumnDefinition& column, std::string value);

// A row's values as text; nullopt for NULL.
using ResultRow = std::vector<std::optional<std::string>>;

struct QueryResult {
  std::vector<ResultRow> rows;
  bool moreRows = false;  // rows past maxRows were left unread
};

// INSERT, UPDATE, DELETE: rowsAffected receives the driver's count.
Status ExecuteStatement(OdbcConnection& connection, const std::string& sql,
                        const std::vector<Parameter>& parameters, long& rowsAffected);
// SELECT: at most maxRows rows.
Status QueryRows(OdbcConnection& connection, const std::string& sql,
                 const std::vector<Parameter>& parameters, size_t maxRows, QueryResult& out);

}  // namespace velquin::formsmith::odbc
