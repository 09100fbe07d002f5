#include "formsmith/odbc/data_sources.h"

#include <odbcinst.h>

#include "formsmith/odbc/connect_string.h"
#include "formsmith/odbc/odbc_handles.h"

namespace velquin::formsmith::odbc {
namespace {

std::vector<std::string> Enumerate(SQLUSMALLINT firstDirection) {
  std::vector<std::string> names;
  Handle environment = AllocateEnvironment();
  if (!environment.Valid()) return names;
  std::vector<SQLCHAR> name(256);
  std::vector<SQLCHAR> description(256);
  SQLUSMALLINT direction = firstDirection;
  for (;;) {
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    SQLRETURN rc =
        SQLDataSources(environment.Get(), direction, name.data(),
                       static_cast<SQLSMALLINT>(name.size()), &nameLength, description.data(),
                       static_cast<SQLSMALLINT>(description.size()), &descriptionLength);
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

namespace {

// The section names of the user's or the system's odbc.ini.
std::vector<std::string> SectionsOf(UWORD mode) {
  // The mode holds for the whole process, so it is set back before returning.
  SQLSetConfigMode(mode);
  std::vector<char> buffer(4096);
  for (;;) {
    // A null section asks for the section names, each followed by a NUL, with one more NUL after
    // the last.
    const int used = SQLGetPrivateProfileString(nullptr, nullptr, "", buffer.data(),
                                                static_cast<int>(buffer.size()), "ODBC.INI");
    // A fill within two bytes of the end may be cut: 4094 of 4096 leads to a retry with 16384, up
    // to 4 MiB.
    if (used < 0 || static_cast<size_t>(used) + 2 < buffer.size() || buffer.size() >= (1u << 22)) {
      break;
    }
    buffer.assign(buffer.size() * 4, 0);
  }
  SQLSetConfigMode(ODBC_BOTH_DSN);
  std::vector<std::string> sections;
  for (const char* p = buffer.data(); *p != 0; p += std::char_traits<char>::length(p) + 1) {
    sections.emplace_back(p);
  }
  return sections;
}

}  // namespace

std::optional<DataSourceScope> FindDataSource(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (Contains(SectionsOf(ODBC_USER_DSN), name)) return DataSourceScope::User;
  if (Contains(SectionsOf(ODBC_SYSTEM_DSN), name)) return DataSourceScope::System;
  return std::nullopt;
}

}  // namespace velquin::formsmith::odbc
