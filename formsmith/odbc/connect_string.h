#pragma once
// Connect strings: the attribute items given to a driver and the effective
// string a driver reads back. Keys are compared without regard to case, as
// ODBC keywords are.

#include <string>
#include <string_view>
#include <vector>

namespace velquin::formsmith::odbc {

struct ConnectItem {
  std::string key;
  std::string value;
};

// The value as it may stand in a connect string: in braces (with "}" doubled)
// when it holds ";", "{" or "}", so that it cannot add attributes of its own.
std::string QuoteConnectValue(std::string_view value);

// "DSN=" + name, then ";key=value" for each item with a key.
std::string DriverConnectString(std::string_view dataSourceName,
                                const std::vector<ConnectItem>& items);

// Splits a connect string into its items at ";", keeping a braced value whole
// (and unbraced). Empty items and items without "=" are left out.
std::vector<ConnectItem> SplitConnectString(std::string_view text);

bool SameKeyword(std::string_view a, std::string_view b);

// The value of the first item with that key, or nullptr.
const std::string* FindConnectValue(const std::vector<ConnectItem>& items, std::string_view key);

}  // namespace velquin::formsmith::odbc
