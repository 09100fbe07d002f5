#pragma once
// The ODBC installer: installed drivers, data source registration and the
// data sources' settings ("ODBC.INI", the user's odbc.ini before the
// system's).

#include <string>
#include <vector>

#include "formsmith/odbc/odbc_error.h"

namespace velquin::formsmith::odbc {

// The driver names of the installer's driver list.
std::vector<std::string> InstalledDrivers();

// Registers a user data source with the driver: through the driver's setup
// routine (silently or not), else, when the driver has none but is
// installed, as a plain entry naming the driver. Fails for an empty name or
// a driver that is not installed. attributes are "key=value" lines.
Status RegisterDataSource(const std::string& dataSourceName, const std::string& driver, bool silent,
                          const std::vector<std::string>& attributes = {});

// The value of key in the data source's section; "" when missing. Never cut.
std::string ReadDataSourceSetting(const std::string& dataSourceName, const std::string& key);
// Writes key=value into the data source's own section, in the file (user or
// system) that defines it; a data source defined nowhere gets a user entry.
bool WriteDataSourceSetting(const std::string& dataSourceName, const std::string& key,
                            const std::string& value);

}  // namespace velquin::formsmith::odbc
