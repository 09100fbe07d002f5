/*
 * Turns the page's entries into connect items and text, takes the driver's answer back into the
 * entries, and sorts connection errors into the cases the page handles differently. The functions
 * keep no state; WizardConnectString() relies on the item order made by ConnectItemsFor().
 */
#include "formsmith/wizard/connect_steps.h"

namespace velquin::formsmith {

using odbc::ConnectItem;
using odbc::SameKeyword;

// The data source's name is not among the items. A password without a user is left out, while a
// user with an empty password still gets a PWD item.
std::vector<ConnectItem> ConnectItemsFor(const ConnectEntries& entries) {
  std::vector<ConnectItem> items;
  if (!entries.user.empty()) {
    items.push_back({"UID", entries.user});
    items.push_back({"PWD", entries.password});
  }
  if (!entries.database.empty()) items.push_back({"DATABASE", entries.database});
  items.push_back({"LoginTimeout", std::to_string(kLoginTimeout)});
  return items;
}

// User "ann", password "x" and database "db" give
// "ODBC;UID=ann;PWD=x;DATABASE=db;LoginTimeout=60".
std::string WizardConnectString(const ConnectEntries& entries) {
  // The same items as text: "UID" and "PWD" follow "ODBC;" directly, every
  // later item is joined with ";" (so no user leaves an empty item).
  const std::vector<ConnectItem> items = ConnectItemsFor(entries);
  std::string text = "ODBC;";
  size_t next = 0;
  // The same test as in ConnectItemsFor() guarantees that items 0 and 1 are UID and PWD here.
  if (!entries.user.empty()) {
    text += items[0].key + "=" + items[0].value + ";" + items[1].key + "=" + items[1].value;
    next = 2;
  }
  for (; next < items.size(); ++next) text += ";" + items[next].key + "=" + items[next].value;
  return text;
}

bool ApplyReadBack(const std::string& readBack, ConnectEntries& entries) {
  if (readBack.find('=') == std::string::npos) return false;
  bool databaseNamed = false;
  for (const ConnectItem& item : odbc::SplitConnectString(readBack)) {
    if (SameKeyword(item.key, "DSN")) {
      entries.dataSource = item.value;
    } else if (SameKeyword(item.key, "DATABASE") || SameKeyword(item.key, "DBQ")) {
      // If several items name a database, the last one decides both the entry and the result; an
      // empty value empties the entry and gives false.
      entries.database = item.value;
      databaseNamed = !item.value.empty();
    } else if (SameKeyword(item.key, "UID")) {
      entries.user = item.value;
    } else if (SameKeyword(item.key, "PWD")) {
      entries.password = item.value;
    }
  }
  return databaseNamed;
}

// The first match wins, and message parts are compared with regard to case. SQLSTATE 08001 stands
// for connection failures in general, so it counts as a failed login only together with the
// password text.
ConnectFailure ClassifyConnectError(const odbc::OdbcError& error) {
  const std::string& text = error.message;
  auto has = [&](const char* part) { return text.find(part) != std::string::npos; };
  if (has("Data source not found") || error.state == "IM002") return ConnectFailure::NotRegistered;
  if (has("Login failed") || error.state == "28000" || error.state == "28P01" ||
      (error.state == "08001" && has("password authentication failed"))) {
    return ConnectFailure::LoginFailed;
  }
  if (has("QueryTimeout property")) return ConnectFailure::QueryTimeout;
  return ConnectFailure::Other;
}

std::string GeneralErrorMessage(const odbc::OdbcError& error) {
  return "The following Error occurred:\r\n\r\n" + error.message +
         "\r\nNumber: " + std::to_string(error.nativeNumber);
}

void TellGeneralError(UserInteraction& ui, const odbc::OdbcError& error) {
  ui.beep();
  ui.tell(GeneralErrorMessage(error), kProgramTitle);
}

std::string RegisteredMessage(const std::string& dataSource) {
  return "'" + dataSource + "' has been Registered, proceed with Open.";
}

}  // namespace velquin::formsmith
