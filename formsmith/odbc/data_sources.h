#pragma once
// The data sources the driver manager knows, from SQLDataSources.

#include <optional>
#include <string>
#include <vector>

namespace velquin::formsmith::odbc {

enum class DataSourceScope { User, System };

// Names of all data sources (user and system) in the driver manager's order;
// empty when no environment could be allocated. Names are never cut.
std::vector<std::string> ListDataSources();
std::vector<std::string> ListDataSources(DataSourceScope scope);

// Where a data source is defined (the user's entry wins); nullopt when it is
// not defined at all. Read through the installer, which sees its own writes
// at once (the driver manager keeps what it read, a miss included, for the
// rest of the process).
std::optional<DataSourceScope> FindDataSource(const std::string& name);

}  // namespace velquin::formsmith::odbc
