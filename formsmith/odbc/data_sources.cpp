#include "formsmith/odbc/data_sources.h"

#include "formsmith/odbc/connect_string.h"
#include "formsmith/odbc/odbc_handles.h"

namespace velquin::formsmith::odbc {
namespace {

std::vector<std::string> Enumerate(SQLUSMALLINT firstDirection) {
  std::vector<std::string> names;
  Handle environment = AllocateEnvironment();
  if (!environment.valid()) return names;
  std::vector<SQLCHAR> name(256);
  std::vector<SQLCHAR> description(256);
  SQLUSMALLINT direction = firstDirection;
  for (;;) {
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    SQLRETURN rc = SQLDataSources(environment.get(), direction, name.data(),
                                  static_cast<SQLSMALLINT>(name.size()), &nameLength,
                                  description.data(), static_cast<SQLSMALLINT>(description.size()),
                                  &descriptionLength);
    if (!SQL_SUCCEEDED(rc)) break;
    if (nameLength >= static_cast<SQLSMALLINT>(name.size())) {
      // The name was cut: read the whole list again with room for it.
      name.resize(static_cast<size_t>(nameLength) + 1);
      names.clear();
      direction = firstDirection;
      continue;
    }
    names.emplace_back(reinterpret_cast<const char*>(name.data()), static_cast<size_t>(nameLength));
    direction = SQL_FETCH_NEXT;
  }
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& each : names) {
    if (SameKeyword(each, name)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> ListDataSources() { return Enumerate(SQL_FETCH_FIRST); }

std::vector<std::string> ListDataSources(DataSourceScope scope) {
  return Enumerate(scope == DataSourceScope::User ? SQL_FETCH_FIRST_USER : SQL_FETCH_FIRST_SYSTEM);
}

std::optional<DataSourceScope> FindDataSource(const std::string& name) {
  if (Contains(ListDataSources(DataSourceScope::User), name)) return DataSourceScope::User;
  if (Contains(ListDataSources(DataSourceScope::System), name)) return DataSourceScope::System;
  return std::nullopt;
}

}  // namespace velquin::formsmith::odbc
