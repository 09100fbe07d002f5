#pragma once
// The connection steps that need no window: the connect string built from
// the page's entries, the read-back of the driver's effective string, and
// how a failed connection is told to the user (through the port).

#include <string>
#include <vector>

#include "formsmith/odbc/connect_string.h"
#include "formsmith/odbc/odbc_error.h"
#include "formsmith/titles.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {

inline constexpr int kLoginTimeout = 60;
inline constexpr int kQueryTimeout = 0;
// The driver offered when a data source is registered: the SQLite3 driver
// under the name its installer gives it.
inline constexpr const char* kDefaultDriverName = "SQLite3";

// The four entries of the DataSource page.
struct ConnectEntries {
  std::string dataSource;
  std::string database;
  std::string user;
  std::string password;
};

// "ODBC;" + "UID=user;PWD=password" when there is a user, ";DATABASE=db" when
// there is a database, then ";LoginTimeout=60".
std::string WizardConnectString(const ConnectEntries& entries);
// The same items for the driver (without "ODBC;" and empty items).
std::vector<odbc::ConnectItem> ConnectItemsFor(const ConnectEntries& entries);

// Applies the driver's effective string: DSN, DATABASE or DBQ, UID and PWD
// (keys without regard to case) replace the entries; a string without "="
// changes nothing. True when the driver named a database (not empty).
bool ApplyReadBack(const std::string& readBack, ConnectEntries& entries);

enum class ConnectFailure { NotRegistered, LoginFailed, QueryTimeout, Other };
ConnectFailure ClassifyConnectError(const odbc::OdbcError& error);

// "The following Error occurred:" CR LF CR LF text CR LF "Number: " n.
std::string GeneralErrorMessage(const odbc::OdbcError& error);
// A beep, then the general error message with the program title.
void TellGeneralError(UserInteraction& ui, const odbc::OdbcError& error);

inline constexpr const char* kNotRegisteredMessage =
    "This DataBase has not been Registered, this will now be attempted for you!";
inline constexpr const char* kInvalidParametersMessage = "Invalid Parameter(s), Please try again!";
inline constexpr const char* kQueryTimeoutMessage =
    "Query Timeout Could not be set, default will be used!";
std::string RegisteredMessage(const std::string& dataSource);

}  // namespace velquin::formsmith
