#include "formsmith/gateway/tests/form_site.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/testing/loopback_port.h"

namespace velquin::formsmith::testing {
namespace {

bool Answers(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

}  // namespace

FormSite& FormSite::Shared() {
  static FormSite site;
  return site;
}

std::string FormSite::DescriptionFile() const { return dir_.Path() + "wizard.ini"; }

FormSite::FormSite() : siteFolder_(dir_.Path() + "site/") {
  port_ = velquin::testing::FreeLoopbackPort();
  const std::string log = dir_.Path() + "server.log";
  const std::vector<std::string> argv = {
      "/bin/bash",    VELQUIN_SOURCE_DIR "/scripts/formsmith-serve.sh",
      "--port",       std::to_string(port_),
      "--site",       siteFolder_,
      "--wizard-dir", dir_.Path(),
      "--gateway",    GATEWAY_PROGRAM,
      "--state",      dir_.Path() + "server"};
  server_ = ::fork();
  if (server_ == 0) {
    // A group of its own, which the end of the test program takes down:
    // the script stops its servers when it is told to.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    std::_Exit(127);
  }
  if (server_ < 0) {
    error_ = "cannot start the form site";
    return;
  }
  ::setpgid(server_, server_);
  for (int i = 0; i < 200; ++i) {
    if (Answers(port_)) return;
    int status = 0;
    if (::waitpid(server_, &status, WNOHANG) == server_) {
      server_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::string output;
  ReadFileBytes(log, output);
  error_ = "the form site did not start: " + output;
}

FormSite::~FormSite() {
  if (server_ <= 0) return;
  ::kill(-server_, SIGTERM);
  int status = 0;
  ::waitpid(server_, &status, 0);
}

}  // namespace velquin::formsmith::testing
