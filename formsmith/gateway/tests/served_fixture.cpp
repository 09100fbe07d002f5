#include "formsmith/gateway/tests/served_fixture.h"

#include "formsmith/writers/form_saver.h"
#include "platform/testing/scripted_interaction.h"

namespace velquin::formsmith::testing {
namespace {

std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  const size_t start = text.find(open);
  if (start == std::string::npos) return "";
  const size_t end = text.find(close, start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

// The text as the page shows it: the character references the page uses
// for markup characters read back.
std::string Shown(std::string html) {
  struct Reference {
    const char* written;
    char shown;
  };
  for (const Reference& reference :
       {Reference{"&lt;", '<'}, Reference{"&gt;", '>'}, Reference{"&quot;", '"'},
        Reference{"&#39;", '\''}, Reference{"&amp;", '&'}}) {
    const std::string written = reference.written;
    for (size_t at = 0; (at = html.find(written, at)) != std::string::npos; ++at) {
      html.replace(at, written.size(), 1, reference.shown);
    }
  }
  return html;
}

}  // namespace

std::string TitleOf(const HttpReply& reply) { return Shown(Between(reply.body, "<h1>", "</h1>")); }
std::string MessageOf(const HttpReply& reply) { return Shown(Between(reply.body, "<p>", "</p>")); }

void ServedFormsTest::SetUp() { ASSERT_EQ("", Site().Error()); }

void ServedFormsTest::SaveForm(const std::string& fileName, const std::string& dataSource,
                               const std::vector<odbc::ConnectItem>& items,
                               const std::string& table, const std::vector<SavedField>& fields,
                               const std::string& action, bool passwordRequired) {
  odbc::OdbcConnection connection;
  const odbc::Status opened = connection.Open(dataSource, items);
  ASSERT_TRUE(opened.Ok()) << opened.Error().message;
  FormSpec spec;
  int top = 750;
  for (const SavedField& field : fields) {
    spec.fields.push_back({field.column, field.label, field.label, "20", top, 2160});
    top += 450;
  }
  spec.actionName = action;
  spec.passwordRequired = passwordRequired;
  spec.title = "Form " + fileName;
  spec.tableName = table;
  const std::string* user = odbc::FindConnectValue(items, "UID");
  const std::string* password = odbc::FindConnectValue(items, "PWD");
  spec.connection = {true, connection.ConnectString(), dataSource, user ? *user : "",
                     password ? *password : ""};
  velquin::testing::ScriptedInteraction ui;
  ASSERT_TRUE(SaveFormToDisk(spec, Site().SiteFolder() + fileName, {GATEWAY_PROGRAM, ""},
                             Site().DescriptionFile(), ui))
      << ui.LastStatus();
}

HttpReply ServedFormsTest::Submit(const std::string& fileName,
                                  const std::map<std::string, std::string>& values, bool signIn) {
  const FormSubmission submission = SubmissionOf(Site().SiteFolder() + fileName, values);
  EXPECT_FALSE(submission.action.empty()) << fileName << " has no form";
  return Post(Site().Port(), submission.action, submission.body,
              "application/x-www-form-urlencoded", signIn);
}

std::vector<std::vector<std::string>> ServedFormsTest::QueryRows(
    const std::string& dataSource, const std::vector<odbc::ConnectItem>& items,
    const std::string& sql) {
  std::vector<std::vector<std::string>> table;
  odbc::OdbcConnection connection;
  const odbc::Status opened = connection.Open(dataSource, items);
  EXPECT_TRUE(opened.Ok()) << opened.Error().message;
  odbc::QueryResult result;
  const odbc::Status queried = odbc::QueryRows(connection, sql, {}, 100000, result);
  EXPECT_TRUE(queried.Ok()) << queried.Error().message;
  for (const odbc::ResultRow& row : result.rows) {
    std::vector<std::string> texts;
    for (const auto& value : row) texts.push_back(value.value_or("NULL"));
    table.push_back(std::move(texts));
  }
  return table;
}

}  // namespace velquin::formsmith::testing
