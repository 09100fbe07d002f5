/*
 * Owns ODBC handles, turns their diagnostics into errors and reads single columns of a current
 * row. The allocators report failure through an invalid Handle, so callers check Valid before use.
 * A Handle does not keep its parent alive: a connection must be released before its environment,
 * and a statement before its connection.
 */
#include "formsmith/odbc/odbc_handles.h"

#include <vector>

namespace velquin::formsmith::odbc {

// A null handle has no records to read, so the result is just the call's name with "failed".
OdbcError DiagnosticOf(SQLSMALLINT handleType, SQLHANDLE handle, const std::string& call) {
  OdbcError error;
  if (handle != SQL_NULL_HANDLE) {
    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    std::vector<SQLCHAR> text(512);
    SQLRETURN rc = SQLGetDiagRec(handleType, handle, 1, state, &native, text.data(),
                                 static_cast<SQLSMALLINT>(text.size()), &length);
    // The length leaves out the terminator: 512 in a 512-byte buffer means a cut text, read again
    // with 513 bytes. Asking for record 1 twice is fine, as reading does not remove it.
    if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(text.size())) {
      text.resize(static_cast<size_t>(length) + 1);
      rc = SQLGetDiagRec(handleType, handle, 1, state, &native, text.data(),
                         static_cast<SQLSMALLINT>(text.size()), &length);
    }
    if (SQL_SUCCEEDED(rc)) {
      error.state = reinterpret_cast<const char*>(state);
      error.nativeNumber = native;
      error.message = reinterpret_cast<const char*>(text.data());
    }
  }
  if (error.message.empty()) error.message = call + " failed";
  return error;
}

Handle& Handle::operator=(Handle&& other) noexcept {
  // Without this test a self-move would free the handle it is meant to keep.
  if (this != &other) {
    Reset();
    type_ = other.type_;
    handle_ = other.handle_;
    // Leaves one owner, so the handle is freed once.
    other.handle_ = SQL_NULL_HANDLE;
  }
  return *this;
}

void Handle::Reset() {
  if (handle_ != SQL_NULL_HANDLE) {
    SQLFreeHandle(type_, handle_);
    handle_ = SQL_NULL_HANDLE;
  }
}

Handle AllocateEnvironment() {
  SQLHANDLE env = SQL_NULL_HANDLE;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return Handle();
  Handle handle(SQL_HANDLE_ENV, env);
  // The version has to be set before a connection is allocated from the environment.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  return handle;
}

Handle AllocateChild(SQLSMALLINT type, const Handle& parent) {
  SQLHANDLE child = SQL_NULL_HANDLE;
  // An invalid parent gives an invalid child without a driver manager call, so a failure passes
  // down a chain of allocations.
  if (!parent.Valid() || !SQL_SUCCEEDED(SQLAllocHandle(type, parent.Get(), &child))) {
    return Handle(type, SQL_NULL_HANDLE);
  }
  return Handle(type, child);
}

std::string ColumnText(SQLHSTMT statement, SQLUSMALLINT column, bool* isNull) {
  std::string text;
  char chunk[256];
  SQLLEN indicator = 0;
  if (isNull) *isNull = false;
  for (;;) {
    // Repeated calls for the same column continue where the last one stopped. A value of 600 bytes
    // comes as 255, 255 and 90, with the indicator at 600, 345 and 90 when the driver knows the
    // length. An error ends the loop and returns what was gathered so far.
    SQLRETURN rc = SQLGetData(statement, column, SQL_C_CHAR, chunk, sizeof chunk, &indicator);
    if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(rc)) break;
    if (indicator == SQL_NULL_DATA) {
      if (isNull) *isNull = true;
      break;
    }
    // A full chunk ends with its terminator; the rest follows in the next call.
    const size_t got = (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof chunk))
                           ? sizeof chunk - 1
                           : static_cast<size_t>(indicator);
    text.append(chunk, got);
    if (rc == SQL_SUCCESS) break;
  }
  return text;
}

long ColumnNumber(SQLHSTMT statement, SQLUSMALLINT column, long fallback) {
  SQLINTEGER value = 0;
  SQLLEN indicator = 0;
  SQLRETURN rc = SQLGetData(statement, column, SQL_C_SLONG, &value, sizeof value, &indicator);
  // A failed read gives the fallback too, so callers cannot tell it from NULL.
  if (!SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA) return fallback;
  return value;
}

}  // namespace velquin::formsmith::odbc
