#include "formsmith/odbc/installer.h"

#include <odbcinst.h>

#include "formsmith/odbc/connect_string.h"
#include "formsmith/odbc/data_sources.h"

namespace velquin::formsmith::odbc {
namespace {

// Sets the installer's configuration mode for one scope and restores the
// default (user and system) afterwards.
class ConfigModeScope {
 public:
  // Guards must not be nested: the inner one's end selects both scopes, not the mode the outer one
  // had set.
  explicit ConfigModeScope(UWORD mode) { SQLSetConfigMode(mode); }
  ~ConfigModeScope() { SQLSetConfigMode(ODBC_BOTH_DSN); }
};

OdbcError InstallerError(const std::string& call) {
  OdbcError error;
  DWORD code = 0;
  char text[1024] = {0};
  WORD length = 0;
  if (SQLInstallerError(1, &code, text, sizeof text, &length) == SQL_SUCCESS || text[0] != 0) {
    error.message = text;
    error.nativeNumber = static_cast<long>(code);
  }
  if (error.message.empty()) error.message = call + " failed";
  return error;
}

// Returns the name as the installer spells it, or "" when no entry matches.
std::string InstalledDriverName(const std::string& driver) {
  for (const std::string& name : InstalledDrivers()) {
    if (SameKeyword(name, driver)) return name;
  }
  return {};
}

}  // namespace

std::vector<std::string> InstalledDrivers() {
  std::vector<std::string> drivers;
  std::vector<char> buffer(1024);
  for (;;) {
    WORD used = 0;
    if (!SQLGetInstalledDrivers(buffer.data(), static_cast<WORD>(buffer.size()), &used)) {
      // Callers see a failed call as an empty list.
      return drivers;
    }
    if (used + 2u < buffer.size() || buffer.size() >= 60000) break;
    buffer.assign(buffer.size() * 2, 0);
  }
  for (const char* p = buffer.data(); *p != 0; p += std::char_traits<char>::length(p) + 1) {
    drivers.emplace_back(p);
  }
  return drivers;
}

Status RegisterDataSource(const std::string& dataSourceName, const std::string& driver, bool silent,
                          const std::vector<std::string>& attributes) {
  if (dataSourceName.empty() || driver.empty()) {
    return OdbcError{"No data source or driver name was given", "HY000", 0};
  }
  // No window handle exists here for the driver's setup to use, so silent and
  // interactive registration both reach the driver's routine the same way.
  (void)silent;
  // Stays in force until the function returns, so the setup routine and the plain writes below
  // both work in user mode.
  ConfigModeScope userMode(ODBC_USER_DSN);
  // The attributes form one block with a NUL after each and another at the end: "DSN=Shop", NUL,
  // "Port=5", NUL, NUL. The NUL is appended as a character because a string literal holding it
  // would append nothing.
  std::string list = "DSN=" + dataSourceName;
  list += '\0';
  for (const std::string& attribute : attributes) {
    list += attribute;
    list += '\0';
  }
  list += '\0';
  if (SQLConfigDataSource(nullptr, ODBC_ADD_DSN, driver.c_str(), list.c_str())) return Status();
  // Taken at once, since the installer calls below would replace the error record.
  OdbcError setupError = InstallerError("SQLConfigDataSource");
  // A driver without a setup routine gets a plain entry naming it.
  const std::string installed = InstalledDriverName(driver);
  if (installed.empty()) return setupError;
  if (!SQLWriteDSNToIni(dataSourceName.c_str(), installed.c_str())) {
    return InstallerError("SQLWriteDSNToIni");
  }
  if (!SQLWritePrivateProfileString(dataSourceName.c_str(), "Driver", installed.c_str(),
                                    "odbc.ini")) {
    return InstallerError("SQLWritePrivateProfileString");
  }
  for (const std::string& attribute : attributes) {
    // The first equals sign splits the line, so "Opt=a=b" writes a=b under Opt; lines without a
    // key are skipped.
    const size_t equals = attribute.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    SQLWritePrivateProfileString(dataSourceName.c_str(), attribute.substr(0, equals).c_str(),
                                 attribute.substr(equals + 1).c_str(), "odbc.ini");
  }
  return Status();
}

std::string ReadDataSourceSetting(const std::string& dataSourceName, const std::string& key) {
  if (dataSourceName.empty()) return {};
  // The installer keeps a cut value for later calls too, so the first buffer
  // is larger than any line its reader takes.
  std::vector<char> buffer(4096);
  for (;;) {
    const int got =
        SQLGetPrivateProfileString(dataSourceName.c_str(), key.c_str(), "", buffer.data(),
                                   static_cast<int>(buffer.size()), "ODBC.INI");
    if (got < 0) return {};
    if (static_cast<size_t>(got) + 1 < buffer.size() || buffer.size() >= (1u << 20)) {
      return std::string(buffer.data(), static_cast<size_t>(got));
    }
    buffer.assign(buffer.size() * 4, 0);
  }
}

bool WriteDataSourceSetting(const std::string& dataSourceName, const std::string& key,
                            const std::string& value) {
  if (dataSourceName.empty()) return false;
  // Must come before the guard, because the lookup changes the configuration mode and leaves it at
  // both scopes.
  const auto scope = FindDataSource(dataSourceName);
  ConfigModeScope mode(scope == DataSourceScope::System ? ODBC_SYSTEM_DSN : ODBC_USER_DSN);
  return SQLWritePrivateProfileString(dataSourceName.c_str(), key.c_str(), value.c_str(),
                                      "ODBC.INI") != 0;
}

}  // namespace velquin::formsmith::odbc
