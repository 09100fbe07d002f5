#pragma once
// Test fixtures for the access layer: a private ODBC configuration (HOME,
// ODBCINI and ODBCSYSINI in a temporary directory, the installed drivers
// copied), SQL run straight through the driver manager, and a throwaway
// PostgreSQL cluster on loopback with password authentication.
//
// The driver manager keeps the paths of its settings files from its first
// call on, so the configuration lies in one directory for the whole test
// program; each sandbox starts it afresh with empty data source lists.

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace velquin::formsmith::testing {

class OdbcSandbox {
 public:
  OdbcSandbox();
  ~OdbcSandbox();
  OdbcSandbox(const OdbcSandbox&) = delete;
  OdbcSandbox& operator=(const OdbcSandbox&) = delete;

  // A fresh directory for this sandbox's own files (databases).
  const std::string& Path() const { return dir_.Path(); }
  std::string UserIni() const;
  std::string SystemIni() const;
  std::string UserIniText() const;

  // Appends a data source section to the user's or the system's odbc.ini.
  void AddUserDataSource(const std::string& name, const std::vector<std::string>& lines) const;
  void AddSystemDataSource(const std::string& name, const std::vector<std::string>& lines) const;

  // A new SQLite database file made from the statements; returns its path.
  std::string CreateSqliteDatabase(const std::string& fileName,
                                   const std::vector<std::string>& statements) const;

 private:
  velquin::testing::TempDir dir_;
};

// Runs statements over a driver connect string; fails the test on an error.
void ExecuteSql(const std::string& connectString, const std::vector<std::string>& statements);

// Runs a program with an argument vector and waits; returns its exit status.
int RunProgram(const std::vector<std::string>& argv);

class PostgresCluster {
 public:
  static constexpr const char* kUser = "formsmith";
  static constexpr const char* kPassword = "pg-Secret-7";

  PostgresCluster();   // initdb and start; started() tells whether it worked
  ~PostgresCluster();  // stop
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  bool Started() const { return started_; }
  const std::string& Failure() const { return failure_; }
  int Port() const { return port_; }
  // A driver connect string to the "postgres" database as the cluster's user.
  std::string DriverConnectString() const;
  // odbc.ini lines of a data source for it (no user or password).
  std::vector<std::string> DataSourceLines() const;

 private:
  std::vector<std::string> AsServerUser(std::vector<std::string> argv) const;

  velquin::testing::TempDir dir_;
  std::string bin_;
  int port_ = 0;
  bool started_ = false;
  std::string failure_;
};

// One cluster for the whole test program, started at first use.
PostgresCluster& SharedPostgresCluster();

}  // namespace velquin::formsmith::testing
