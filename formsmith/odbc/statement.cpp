#include "formsmith/odbc/statement.h"

#include <algorithm>

namespace velquin::formsmith::odbc {
namespace {

SQLCHAR* Text(const std::string& s) {
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str()));
}

// The parameters stay where the driver was told they are until the
// statement has run; each carries its own length, so a NUL inside a value
// does not end it.
Status Prepare(OdbcConnection& connection, const std::string& sql,
               const std::vector<Parameter>& parameters, std::vector<SQLLEN>& lengths,
               Handle& statement) {
  Status status;
  statement = connection.NewStatement(status);
  if (!status) return status;
  if (!SQL_SUCCEEDED(SQLPrepare(statement.Get(), Text(sql), SQL_NTS))) {
    return statement.Diagnostic("SQLPrepare");
  }
  lengths.assign(parameters.size(), 0);
  for (size_t i = 0; i < parameters.size(); ++i) {
    const Parameter& parameter = parameters[i];
    lengths[i] = static_cast<SQLLEN>(parameter.value.size());
    // A text longer than the column is the database's to refuse, not the
    // driver's to cut.
    const SQLULEN size = std::max<SQLULEN>(parameter.columnSize, parameter.value.size());
    SQLRETURN rc = SQLBindParameter(
        statement.Get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
        static_cast<SQLSMALLINT>(parameter.sqlType), std::max<SQLULEN>(size, 1),
        static_cast<SQLSMALLINT>(parameter.decimalDigits),
        const_cast<char*>(parameter.value.data()), lengths[i], &lengths[i]);
    if (!SQL_SUCCEEDED(rc)) return statement.Diagnostic("SQLBindParameter");
  }
  return Status();
}

}  // namespace

Parameter ParameterFor(const ColumnDefinition& column, std::string value) {
  return Parameter{std::move(value), column.sqlType, column.columnSize, column.decimalDigits};
}

Status ExecuteStatement(OdbcConnection& connection, const std::string& sql,
                        const std::vector<Parameter>& parameters, long& rowsAffected) {
  rowsAffected = 0;
  Handle statement;
  std::vector<SQLLEN> lengths;
  if (Status prepared = Prepare(connection, sql, parameters, lengths, statement); !prepared) {
    return prepared;
  }
  SQLRETURN rc = SQLExecute(statement.Get());
  if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc)) return statement.Diagnostic("SQLExecute");
  SQLLEN count = 0;
  if (SQL_SUCCEEDED(SQLRowCount(statement.Get(), &count))) rowsAffected = static_cast<long>(count);
  return Status();
}

Status QueryRows(OdbcConnection& connection, const std::string& sql,
                 const std::vector<Parameter>& parameters, size_t maxRows, QueryResult& out) {
  out = QueryResult();
  Handle statement;
  std::vector<SQLLEN> lengths;
  if (Status prepared = Prepare(connection, sql, parameters, lengths, statement); !prepared) {
    return prepared;
  }
  if (!SQL_SUCCEEDED(SQLExecute(statement.Get()))) return statement.Diagnostic("SQLExecute");
  SQLSMALLINT columns = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(statement.Get(), &columns))) {
    return statement.Diagnostic("SQLNumResultCols");
  }
  for (;;) {
    SQLRETURN rc = SQLFetch(statement.Get());
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) return statement.Diagnostic("SQLFetch");
    if (out.rows.size() == maxRows) {
      out.moreRows = true;
      break;
    }
    ResultRow row;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columns); ++c) {
      bool isNull = false;
      std::string text = ColumnText(statement.Get(), c, &isNull);
      row.push_back(isNull ? std::nullopt : std::optional<std::string>(std::move(text)));
    }
    out.rows.push_back(std::move(row));
  }
  return Status();
}

}  // namespace velquin::formsmith::odbc
