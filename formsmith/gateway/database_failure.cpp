/*
 * Sorts an OdbcError into an HTTP status with a heading and hands the driver's message on
 * unchanged for the page.
 */
#include "formsmith/gateway/database_failure.h"

namespace velquin::formsmith::gateway {

GatewayAnswer DatabaseFailure(const odbc::OdbcError& error) {
  // The first two characters of an SQLSTATE are its class: 23000 gives 23 and so 409.
  const std::string stateClass = error.state.substr(0, 2);
  if (stateClass == "22") return MakeAnswer(400, "The database refused a value", error.message);
  // The SQLite3 driver tells a broken constraint by its text alone.
  if (stateClass == "23" || error.message.find("constraint failed") != std::string::npos) {
    return MakeAnswer(409, "The database refused the row", error.message);
  }
  return MakeAnswer(500, "The database could not do it", error.message);
}

GatewayAnswer ConnectionFailure(const odbc::OdbcError& error) {
  return MakeAnswer(503, "The database cannot be reached", error.message);
}

}  // namespace velquin::formsmith::gateway
