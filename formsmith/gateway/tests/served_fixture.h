#pragma once
// Forms saved by the writers into the form site, then submitted over HTTP
// as a browser submits them; rows read back through the ODBC layer.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "formsmith/gateway/tests/form_site.h"
#include "formsmith/gateway/tests/http_client.h"
#include "formsmith/odbc/connection.h"
#include "formsmith/odbc/statement.h"
#include "formsmith/odbc/tests/odbc_sandbox.h"

namespace velquin::formsmith::testing {

struct SavedField {
  std::string column;
  std::string label;
};

class ServedFormsTest : public ::testing::Test {
 protected:
  void SetUp() override;

  FormSite& Site() { return FormSite::Shared(); }

  // Saves fileName into the site as Formsmith does: connected to dataSource
  // with items (user and password), table, the fields, the action ("Add",
  // ...) and the password box.
  void SaveForm(const std::string& fileName, const std::string& dataSource,
                const std::vector<odbc::ConnectItem>& items, const std::string& table,
                const std::vector<SavedField>& fields, const std::string& action,
                bool passwordRequired = false);
  // Submits the saved form with values for its text boxes.
  HttpReply Submit(const std::string& fileName, const std::map<std::string, std::string>& values,
                   bool signIn = false);
  // The rows of a query, as text ("NULL" for NULL), through dataSource.
  std::vector<std::vector<std::string>> QueryRows(const std::string& dataSource,
                                                  const std::vector<odbc::ConnectItem>& items,
                                                  const std::string& sql);

  OdbcSandbox sandbox_;
};

// The page's title (the text of its <h1>), and its paragraph.
std::string TitleOf(const HttpReply& reply);
std::string MessageOf(const HttpReply& reply);

}  // namespace velquin::formsmith::testing
