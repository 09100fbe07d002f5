#include "formsmith/gateway/gateway.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "formsmith/writers/form_description_writer.h"
#include "platform/testing/temp_dir.h"

namespace velquin::formsmith::gateway {
namespace {

// The answer to body posted to the gateway running as program.
GatewayAnswer Posted(const std::string& program, const std::string& user, const std::string& body,
                     const std::string& descriptions) {
  int pipeFds[2];
  EXPECT_EQ(0, ::pipe(pipeFds));
  EXPECT_EQ(static_cast<ssize_t>(body.size()), ::write(pipeFds[1], body.data(), body.size()));
  ::close(pipeFds[1]);
  const CgiRequest request{"POST", "application/x-www-form-urlencoded", std::to_string(body.size()),
                           user, program};
  GatewayAnswer answer = RunGateway(request, pipeFds[0], descriptions);
  ::close(pipeFds[0]);
  return answer;
}

// A password form is answered by its own private copy only, and only for
// the site's signed-in user; the checks come before the database is asked.
TEST(Gateway, APasswordFormIsAnsweredByItsOwnCopyForASignedInUser) {
  velquin::testing::TempDir dir;
  FormSpec spec;
  spec.fields = {{"code", "Code", "Code", "12", 750, 2160}};
  spec.actionName = "Add";
  spec.passwordRequired = true;
  spec.tableName = "products";
  // No such data source: a post that passes every check ends at the connection.
  spec.connection = {true, "DSN=No Such Source;", "No Such Source", "", ""};
  ASSERT_TRUE(WriteFormDescription(spec, "Secret.htm", dir.Path() + "wizard.ini"));
  struct Case {
    const char* program;
    const char* user;
    int status;
    const char* title;
  };
  const Case cases[] = {
      {"Relay.exe", "ann", 403, "This form has a gateway of its own"},
      {"$Other.exe", "ann", 403, "This form has a gateway of its own"},
      {"", "ann", 403, "This form has a gateway of its own"},
      {"$Secret.exe", "", 403, "This form needs a signed-in user"},
      {"$Secret.exe", "ann", 503, "The database cannot be reached"},
      {"$SECRET.EXE", "ann", 503, "The database cannot be reached"},
  };
  for (const Case& c : cases) {
    const GatewayAnswer answer =
        Posted(c.program, c.user, "FORMNAME=Secret.htm&code=X-1", dir.Path() + "wizard.ini");
    EXPECT_EQ(c.status, answer.status) << c.program << " " << c.user << ": " << answer.message;
    EXPECT_EQ(c.title, answer.title) << c.program << " " << c.user;
  }
}

}  // namespace
}  // namespace velquin::formsmith::gateway
