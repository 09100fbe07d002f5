#pragma once
// The answer to a statement the database refused or could not run: a value
// it refused (SQLSTATE class 22, data) is the poster's to mend, 400; a row
// it refused (class 23, a duplicate key or a missing value; the SQLite3
// driver's "constraint failed") 409; anything
// else is the database's, 500. The page shows the database's message.

#include "formsmith/gateway/gateway_answer.h"
#include "formsmith/odbc/odbc_error.h"

namespace velquin::formsmith::gateway {

GatewayAnswer DatabaseFailure(const odbc::OdbcError& error);
// The connection could not be opened: 503.
GatewayAnswer ConnectionFailure(const odbc::OdbcError& error);

}  // namespace velquin::formsmith::gateway
