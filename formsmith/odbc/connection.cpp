/*
 * Opens an ODBC connection and reads the catalog behind it: tables, columns, primary keys and
 * indexes. Open and OpenConnectString both end in Connect, which allocates the handles, connects
 * and keeps the driver's effective string in readBack_. The catalog methods then take a statement
 * of their own from NewStatement, which requires an open connection and applies the query timeout.
 * They clear the caller's list first and fill it row by row, so after an error it can hold part of
 * the result.
 */
#include "formsmith/odbc/connection.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "formsmith/odbc/data_sources.h"
#include "formsmith/odbc/field_types.h"
#include "formsmith/odbc/sql_identifiers.h"
#include "platform/text_case.h"

namespace velquin::formsmith::odbc {
namespace {

// ODBC declares even its input texts as non-const. The pointer is the string's own buffer, so s
// has to outlive the call.
SQLCHAR* Text(const std::string& s) {
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str()));
}

// Catalog functions take an empty argument as "no restriction" only as NULL.
SQLCHAR* OptionalText(const std::string& s) { return s.empty() ? nullptr : Text(s); }
// Goes with OptionalText: a null pointer has length 0, any other text is marked as
// null-terminated.
SQLSMALLINT OptionalLength(const std::string& s) {
  return s.empty() ? 0 : static_cast<SQLSMALLINT>(SQL_NTS);
}

}  // namespace

// The type alone is not enough, since internal tables may be reported with an ordinary type.
// SQLite's are known by the name prefix and PostgreSQL's by the schema; the prefix "pg_toast" also
// covers schemas such as pg_toast_temp_1.
bool IsSystemTable(const std::string& schema, const std::string& name, const std::string& type) {
  if (StartsWithIgnoringCase(type, "SYSTEM")) return true;
  if (StartsWithIgnoringCase(name, "sqlite_")) return true;
  return SameKeyword(schema, "pg_catalog") || SameKeyword(schema, "information_schema") ||
         StartsWithIgnoringCase(schema, "pg_toast");
}

Status OdbcConnection::Open(const std::string& dataSourceName,
                            const std::vector<ConnectItem>& items) {
  Close();
  // An empty name would let the driver manager pick a driver of its own, and
  // a name it once missed it never looks up again: both are answered here.
  if (!FindDataSource(dataSourceName) && !FindDataSource("Default")) {
    // A source called Default is enough to go on, even when the asked name is unknown. IM002 is
    // the state the driver manager itself uses for this error.
    return OdbcError{
        "Data source name not found and no default driver specified: \"" + dataSourceName + "\"",
        "IM002", 0};
  }
  return Connect(DriverConnectString(dataSourceName, items),
                 FindConnectValue(items, "LoginTimeout"));
}

// The string goes to the driver as it is; it is split only to find LoginTimeout.
Status OdbcConnection::OpenConnectString(const std::string& connectString) {
  Close();
  const std::vector<ConnectItem> items = SplitConnectString(connectString);
  return Connect(connectString, FindConnectValue(items, "LoginTimeout"));
}

// Makes at most two attempts, the second only when the effective string did not fit the buffer.
// loginTimeout may be null, and the driver's own limit then stays in force.
Status OdbcConnection::Connect(const std::string& request, const std::string* loginTimeout) {
  environment_ = AllocateEnvironment();
  if (!environment_.Valid()) return OdbcError{"Cannot allocate an ODBC environment", "HY001", 0};
  std::vector<SQLCHAR> out(1024);
  for (int attempt = 0; attempt < 2; ++attempt) {
    connection_ = AllocateChild(SQL_HANDLE_DBC, environment_);
    if (!connection_.Valid()) return environment_.Diagnostic("SQLAllocHandle");
    if (loginTimeout) {
      // Text that does not start with a number gives 0, which in ODBC means waiting without a
      // limit. The attribute has to be set before connecting to have an effect.
      const long seconds = std::strtol(loginTimeout->c_str(), nullptr, 10);
      SQLSetConnectAttr(connection_.Get(), SQL_ATTR_LOGIN_TIMEOUT,
                        reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(seconds)), 0);
    }
    SQLSMALLINT outLength = 0;
    SQLRETURN rc =
        SQLDriverConnect(connection_.Get(), nullptr, Text(request), SQL_NTS, out.data(),
                         static_cast<SQLSMALLINT>(out.size()), &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
      // The diagnostic is read before the handles are reset, because it belongs to the connection
      // handle. The connection is then freed before the environment it was allocated from.
      Status failed = connection_.Diagnostic("SQLDriverConnect");
      connection_.Reset();
      environment_.Reset();
      return failed;
    }
    connected_ = true;
    // outLength is the full length without the terminator, even when the text was cut. With 1024
    // bytes, 1023 characters fit; a length of 1500 leads to a second attempt with 1501 bytes.
    if (outLength < static_cast<SQLSMALLINT>(out.size()) || attempt == 1) {
      // After the second attempt the text is taken as it is, limited to what the buffer can hold.
      readBack_.assign(reinterpret_cast<const char*>(out.data()),
                       std::min<size_t>(outLength, out.size() - 1));
      return Status();
    }
    // The effective string did not fit: connect again with room for all of it.
    SQLDisconnect(connection_.Get());
    connected_ = false;
    out.assign(static_cast<size_t>(outLength) + 1, 0);
  }
  return Status();
}

// Tries the value on a short-lived statement, so that a refusal is reported here and not by a
// later query. While the connection is closed the value is only remembered.
Status OdbcConnection::SetQueryTimeout(int seconds) {
  queryTimeout_ = seconds;
  queryTimeoutRefused_ = false;
  if (!connected_) return Status();
  Handle statement = AllocateChild(SQL_HANDLE_STMT, connection_);
  if (!statement.Valid()) return connection_.Diagnostic("SQLAllocHandle");
  SQLRETURN rc = SQLSetStmtAttr(statement.Get(), SQL_ATTR_QUERY_TIMEOUT,
                                reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(seconds)), 0);
  // Only a plain error counts as a refusal; a driver that puts a value of its own in place reports
  // success with information.
  if (rc == SQL_ERROR) {
    queryTimeoutRefused_ = true;
    OdbcError error = statement.Diagnostic("SQLSetStmtAttr");
    error.message = "The driver refused the QueryTimeout property: " + error.message;
    return error;
  }
  return Status();
}

// Disconnects before freeing, as ODBC requires, and frees the connection before its environment.
// It may be called when nothing is open, and it keeps the query timeout for the next connection.
void OdbcConnection::Close() {
  if (connected_) SQLDisconnect(connection_.Get());
  connected_ = false;
  connection_.Reset();
  environment_.Reset();
  readBack_.clear();
}

// Writes status only on failure, so callers pass a fresh one and test it before they use the
// handle.
Handle OdbcConnection::NewStatement(Status& status) {
  if (!connected_) {
    status = OdbcError{"The connection is not open", "08003", 0};
    return Handle();
  }
  Handle statement = AllocateChild(SQL_HANDLE_STMT, connection_);
  if (!statement.Valid()) {
    status = connection_.Diagnostic("SQLAllocHandle");
    return statement;
  }
  // A negative value means that no timeout was chosen; 0 is passed on. After a refusal the
  // attribute is left alone, so statements still work with the driver's own limit.
  if (queryTimeout_ >= 0 && !queryTimeoutRefused_) {
    SQLSetStmtAttr(statement.Get(), SQL_ATTR_QUERY_TIMEOUT,
                   reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(queryTimeout_)), 0);
  }
  return statement;
}

Status OdbcConnection::Tables(std::vector<TableDefinition>& out) {
  out.clear();
  Status status;
  Handle statement = NewStatement(status);
  if (!status) return status;
  // With no restrictions every kind of table is listed, system tables included; those are marked
  // below and not left out.
  if (!SQL_SUCCEEDED(SQLTables(statement.Get(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0))) {
    return statement.Diagnostic("SQLTables");
  }
  for (;;) {
    SQLRETURN rc = SQLFetch(statement.Get());
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) return statement.Diagnostic("SQLFetch");
    TableDefinition table;
    // Columns 1 to 4 are the catalog, schema, name and type. They are read in rising order because
    // some drivers do not let a program go back to an earlier column.
    table.catalog = ColumnText(statement.Get(), 1);
    table.schema = ColumnText(statement.Get(), 2);
    table.name = ColumnText(statement.Get(), 3);
    table.type = ColumnText(statement.Get(), 4);
    if (IsSystemTable(table.schema, table.name, table.type)) table.attributes |= kSystemObject;
    out.push_back(std::move(table));
  }
  return Status();
}

std::string OdbcConnection::IdentifierQuote() {
  char quote[8] = {0};
  SQLSMALLINT length = 0;
  if (!connected_ || !SQL_SUCCEEDED(SQLGetInfo(connection_.Get(), SQL_IDENTIFIER_QUOTE_CHAR, quote,
                                               sizeof quote, &length))) {
    return "\"";
  }
  // A driver reports a blank when it has no quoting of identifiers; the double quote is used then,
  // as it is when the question fails.
  return (quote[0] == ' ' || quote[0] == 0) ? std::string("\"") : std::string(quote);
}

Status OdbcConnection::Columns(const TableDefinition& table, std::vector<ColumnDefinition>& out) {
  out.clear();
  Status status;
  Handle statement = NewStatement(status);
  if (!status) return status;
  // An empty result set describes the columns, the auto-increment flag included.
  const std::string query =
      "SELECT * FROM " + QualifiedTableName(table, IdentifierQuote()) + " WHERE 1=0";
  if (!SQL_SUCCEEDED(SQLExecDirect(statement.Get(), Text(query), SQL_NTS))) {
    return statement.Diagnostic("SQLExecDirect");
  }
  SQLSMALLINT count = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(statement.Get(), &count))) {
    return statement.Diagnostic("SQLNumResultCols");
  }
  for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
    std::vector<SQLCHAR> name(256);
    SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLRETURN rc =
        SQLDescribeCol(statement.Get(), c, name.data(), static_cast<SQLSMALLINT>(name.size()),
                       &nameLength, &sqlType, &size, &digits, &nullable);
    // nameLength is the full length of the name. A name of 300 characters is cut in the first
    // call, so the buffer grows to 301 and the column is described again.
    if (SQL_SUCCEEDED(rc) && nameLength >= static_cast<SQLSMALLINT>(name.size())) {
      name.resize(static_cast<size_t>(nameLength) + 1);
      rc = SQLDescribeCol(statement.Get(), c, name.data(), static_cast<SQLSMALLINT>(name.size()),
                          &nameLength, &sqlType, &size, &digits, &nullable);
    }
    if (!SQL_SUCCEEDED(rc)) return statement.Diagnostic("SQLDescribeCol");
    ColumnDefinition column;
    column.name = reinterpret_cast<const char*>(name.data());
    column.sqlType = sqlType;
    column.columnSize = size;
    column.decimalDigits = digits;
    const FieldTypeInfo info = MapSqlType(sqlType, static_cast<long>(size));
    column.type = info.type;
    column.size = info.size;
    // A driver that does not know this attribute causes no error; the column is just not marked as
    // auto-increment.
    SQLLEN autoUnique = SQL_FALSE;
    if (SQL_SUCCEEDED(SQLColAttribute(statement.Get(), c, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0,
                                      nullptr, &autoUnique)) &&
        autoUnique == SQL_TRUE) {
      column.attributes |= kAutoIncrField;
    }
    out.push_back(std::move(column));
  }
  return Status();
}

Status OdbcConnection::PrimaryKeyColumns(const TableDefinition& table,
                                         std::vector<std::string>& out) {
  std::string keyName;
  return PrimaryKey(table, out, keyName);
}

Status OdbcConnection::PrimaryKey(const TableDefinition& table, std::vector<std::string>& columns,
                                  std::string& keyName) {
  columns.clear();
  keyName.clear();
  Status status;
  Handle statement = NewStatement(status);
  if (!status) return status;
  // Not every driver knows primary keys; the list then stays empty.
  if (SQL_SUCCEEDED(SQLPrimaryKeys(statement.Get(), OptionalText(table.catalog),
                                   OptionalLength(table.catalog), OptionalText(table.schema),
                                   OptionalLength(table.schema), Text(table.name), SQL_NTS))) {
    // Sorts the columns by their position in the key, whatever order the rows come in: (2, LINE),
    // (1, ORDER) gives ORDER, LINE.
    std::map<long, std::string> bySequence;
    while (SQL_SUCCEEDED(SQLFetch(statement.Get()))) {
      // The right side of an assignment is evaluated first, so column 4 is read before column 5,
      // and column 6 follows: rising order again.
      bySequence[ColumnNumber(statement.Get(), 5)] = ColumnText(statement.Get(), 4);
      keyName = ColumnText(statement.Get(), 6);
    }
    for (auto& [sequence, column] : bySequence) columns.push_back(column);
  }
  return Status();
}

Status OdbcConnection::Indexes(const TableDefinition& table, std::vector<IndexDefinition>& out) {
  out.clear();
  std::vector<std::string> keyColumns;
  std::string keyName;
  // Fetched first, because SQLStatistics does not say which index belongs to the primary key.
  Status status = PrimaryKey(table, keyColumns, keyName);
  if (!status) return status;
  Handle statement = NewStatement(status);
  if (!status) return status;
  if (!SQL_SUCCEEDED(SQLStatistics(statement.Get(), OptionalText(table.catalog),
                                   OptionalLength(table.catalog), OptionalText(table.schema),
                                   OptionalLength(table.schema), Text(table.name), SQL_NTS,
                                   SQL_INDEX_ALL, SQL_QUICK))) {
    return statement.Diagnostic("SQLStatistics");
  }
  // Runs parallel to out: columnsOf[i] holds the columns of out[i], sorted by their position in
  // the index.
  std::vector<std::map<long, std::string>> columnsOf;
  for (;;) {
    SQLRETURN rc = SQLFetch(statement.Get());
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) return statement.Diagnostic("SQLFetch");
    // This row describes the table as a whole and names no index.
    if (ColumnNumber(statement.Get(), 7) == SQL_TABLE_STAT) continue;
    const bool nonUnique = ColumnNumber(statement.Get(), 4, 1) != 0;
    const std::string name = ColumnText(statement.Get(), 6);
    const long position = ColumnNumber(statement.Get(), 8);
    const std::string column = ColumnText(statement.Get(), 9);
    auto found = std::find_if(out.begin(), out.end(),
                              [&](const IndexDefinition& index) { return index.name == name; });
    // Taken before push_back, which can invalidate found. For a new name it equals the old size,
    // which is the place of the entry added below.
    size_t at = static_cast<size_t>(found - out.begin());
    if (found == out.end()) {
      out.push_back(IndexDefinition{name, {}, {}, !nonUnique, false});
      columnsOf.emplace_back();
    }
    columnsOf[at][position] = column;
  }
  for (size_t i = 0; i < out.size(); ++i) {
    IndexDefinition& index = out[i];
    for (auto& [position, column] : columnsOf[i]) {
      // The separator goes between names only: columns A and B give "A; B".
      if (!index.fieldsText.empty()) index.fieldsText += "; ";
      index.fieldsText += column;
      index.fields.push_back(column);
    }
    // An index is primary if it has the key's name or, as not every driver gives that name,
    // exactly the key's columns in the same order. The tests for empty keep an index without a
    // name or columns from matching a table without a key.
    index.primary = (!keyName.empty() && index.name == keyName) ||
                    (!keyColumns.empty() && index.fields == keyColumns);
  }
  return Status();
}

}  // namespace velquin::formsmith::odbc
