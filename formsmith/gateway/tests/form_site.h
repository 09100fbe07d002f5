#pragma once
// The forms' web site of a test program: scripts/formsmith-serve.sh run on a
// free loopback port, serving a folder of its own with the built gateway
// Relay.exe and a wizard.ini of its own; started once at first use and
// stopped when the program ends (also when it dies). The gateway's ODBC
// configuration is the test program's (ODBCINI, ODBCSYSINI), so an
// OdbcSandbox must exist before the first call.

#include <sys/types.h>

#include <string>

#include "platform/testing/temp_dir.h"

namespace velquin::formsmith::testing {

class FormSite {
 public:
  static FormSite& Shared();
  ~FormSite();

  // Empty when the site is up, else what failed.
  const std::string& Error() const { return error_; }
  int Port() const { return port_; }
  // The folder served at "/" (ends with "/"), where forms are saved.
  const std::string& SiteFolder() const { return siteFolder_; }
  std::string DescriptionFile() const;  // the gateway's wizard.ini
  // The user and password that open the private gateway copies.
  static constexpr const char* kUser = "sample";
  static constexpr const char* kPassword = "sample";

 private:
  FormSite();

  velquin::testing::TempDir dir_;
  std::string siteFolder_;
  std::string error_;
  int port_ = 0;
  pid_t server_ = -1;
};

}  // namespace velquin::formsmith::testing
