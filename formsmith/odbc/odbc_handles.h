#pragma once
// RAII owners of ODBC handles and the reading of their diagnostics. Internal
// to the access layer.

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "formsmith/odbc/odbc_error.h"

namespace velquin::formsmith::odbc {

// The first diagnostic record of a handle; a fallback text names the call
// when the driver left none.
OdbcError DiagnosticOf(SQLSMALLINT handleType, SQLHANDLE handle, const std::string& call);

class Handle {
 public:
  Handle() = default;
  Handle(SQLSMALLINT type, SQLHANDLE handle) : type_(type), handle_(handle) {}
  ~Handle() { Reset(); }
  Handle(Handle&& other) noexcept : type_(other.type_), handle_(other.handle_) {
    other.handle_ = SQL_NULL_HANDLE;
  }
  Handle& operator=(Handle&& other) noexcept;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  SQLHANDLE Get() const { return handle_; }
  SQLSMALLINT Type() const { return type_; }
  bool Valid() const { return handle_ != SQL_NULL_HANDLE; }
  void Reset();
  OdbcError Diagnostic(const std::string& call) const { return DiagnosticOf(type_, handle_, call); }

 private:
  SQLSMALLINT type_ = SQL_HANDLE_ENV;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// An environment handle set to ODBC 3 behaviour; invalid when allocation failed.
Handle AllocateEnvironment();
// A child handle (connection of an environment, statement of a connection).
Handle AllocateChild(SQLSMALLINT type, const Handle& parent);

// A character column of the current row, of any length; "" for NULL.
std::string ColumnText(SQLHSTMT statement, SQLUSMALLINT column, bool* isNull = nullptr);
// An integer column of the current row; fallback for NULL.
long ColumnNumber(SQLHSTMT statement, SQLUSMALLINT column, long fallback = 0);

}  // namespace velquin::formsmith::odbc
