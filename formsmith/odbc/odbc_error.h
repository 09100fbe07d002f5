#pragma once
// A failure of the access layer: the first diagnostic record's message text,
// its five-character state and its native error number.

#include <string>

namespace velquin::formsmith::odbc {

struct OdbcError {
  std::string message;
  std::string state;
  long nativeNumber = 0;
};

// A layer's result: either no error (ok) or the error that stopped it.
class Status {
 public:
  Status() = default;
  Status(OdbcError error)
      : failed_(true), error_(std::move(error)) {}  // NOLINT: implicit on purpose
  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }
  const OdbcError& Error() const { return error_; }

 private:
  bool failed_ = false;
  OdbcError error_;
};

}  // namespace velquin::formsmith::odbc
