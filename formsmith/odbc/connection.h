#pragma once
// One open ODBC connection: opened from a data source name and connect items
// without prompting, its effective connect string read back, the query
// time-out applied to every statement, and the catalog read through it.

#include <cstdint>
#include <string>
#include <vector>

#include "formsmith/odbc/connect_string.h"
#include "formsmith/odbc/field_types.h"
#include "formsmith/odbc/odbc_error.h"
#include "formsmith/odbc/odbc_handles.h"

namespace velquin::formsmith::odbc {

struct TableDefinition {
  std::string name;
  std::string schema;
  std::string catalog;
  std::string type;         // "TABLE", "VIEW", "SYSTEM TABLE", ...
  uint32_t attributes = 0;  // kSystemObject for system tables
};

struct ColumnDefinition {
  std::string name;
  int sqlType = 0;
  FieldType type = FieldType::Unknown;
  long size = 0;
  uint32_t attributes = 0;  // kAutoIncrField
  // As the driver describes the column, for binding values to it.
  unsigned long columnSize = 0;
  int decimalDigits = 0;
};

struct IndexDefinition {
  std::string name;
  std::vector<std::string> fields;
  std::string fieldsText;  // the column names, "a; b"
  bool unique = false;
  bool primary = false;
};

class OdbcConnection {
 public:
  OdbcConnection() = default;
  ~OdbcConnection() { Close(); }
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;

  // Closes any earlier connection first. A "LoginTimeout" item is also set
  // as the connection's login time-out.
  Status Open(const std::string& dataSourceName, const std::vector<ConnectItem>& items);
  // Opens with a whole connect string, as a driver read it back (a form's
  // stored connection).
  Status OpenConnectString(const std::string& connectString);
  bool IsOpen() const { return connected_; }
  // The driver's effective connect string; it may hold the password.
  const std::string& ConnectString() const { return readBack_; }

  // Kept for every later statement; fails (with "QueryTimeout property" in
  // the text) when the driver refuses it.
  Status SetQueryTimeout(int seconds);
  void Close();

  Status Tables(std::vector<TableDefinition>& out);
  Status Columns(const TableDefinition& table, std::vector<ColumnDefinition>& out);
  Status Indexes(const TableDefinition& table, std::vector<IndexDefinition>& out);
  // The primary key's columns in key order; empty when the table has none
  // or the driver does not tell.
  Status PrimaryKeyColumns(const TableDefinition& table, std::vector<std::string>& out);
  // The driver's identifier quote character; a double quote when it names none.
  std::string IdentifierQuote();

  // A statement on the connection, with the query time-out applied.
  Handle NewStatement(Status& status);

 private:
  Status Connect(const std::string& request, const std::string* loginTimeout);
  Status PrimaryKey(const TableDefinition& table, std::vector<std::string>& columns,
                    std::string& keyName);

  Handle environment_;
  Handle connection_;
  bool connected_ = false;
  std::string readBack_;
  int queryTimeout_ = -1;
  bool queryTimeoutRefused_ = false;
};

// True for the tables of the database itself: system table types, SQLite's
// "sqlite_" tables and the catalog schemas of PostgreSQL.
bool IsSystemTable(const std::string& schema, const std::string& name, const std::string& type);

}  // namespace velquin::formsmith::odbc
