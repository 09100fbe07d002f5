// Relay.exe: the database gateway of the forms Formsmith writes, run by the
// web server as a CGI program for each post. It finds the form's
// description in wizard.ini (the folder $VELQUIN_WIZARD_DIR, as Formsmith
// takes it) and answers with an HTML page.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "formsmith/gateway/answer_page.h"
#include "formsmith/gateway/gateway.h"
#include "formsmith/writers/formsmith_settings.h"

int main(int argc, char** argv) {
  using namespace velquin::formsmith;
  const gateway::GatewayAnswer answer =
      gateway::RunGateway(gateway::CgiRequestFromEnvironment(argc > 0 ? argv[0] : ""), STDIN_FILENO,
                          DescriptionFilePath());
  if (answer.status >= 500) {
    std::fprintf(stderr, "Relay.exe: %s: %s\n", answer.title.c_str(), answer.message.c_str());
  }
  const std::string response = gateway::CgiResponse(answer);
  std::fwrite(response.data(), 1, response.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
