#include "formsmith/gateway/cgi_request.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

namespace velquin::formsmith::gateway {
namespace {

// What ReadFormPost makes of request when the web server sends body, and how
// much of the body it left unread.
struct Outcome {
  std::variant<std::string, GatewayAnswer> read;
  size_t leftUnread = 0;
};

Outcome Read(const CgiRequest& request, const std::string& body) {
  int pipeFds[2];
  EXPECT_EQ(0, ::pipe(pipeFds));
  std::thread writer([&] {
    ::write(pipeFds[1], body.data(), body.size());
    ::close(pipeFds[1]);
  });
  Outcome outcome{ReadFormPost(request, pipeFds[0])};
  writer.join();
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    outcome.leftUnread += static_cast<size_t>(n);
  }
  ::close(pipeFds[0]);
  return outcome;
}

constexpr const char* kForm = "application/x-www-form-urlencoded";

TEST(CgiRequest, ReadsAFormsPostOfItsLength) {
  const Outcome read = Read({"POST", kForm, "12", ""}, "FORMNAME=A.H");
  ASSERT_TRUE(std::holds_alternative<std::string>(read.read));
  EXPECT_EQ("FORMNAME=A.H", std::get<std::string>(read.read));
}

// Refused requests are answered without their body, which is read to its
// end all the same (the server would otherwise break the answer).
TEST(CgiRequest, RefusesAllButAFormsPostOfAKnownSize) {
  const std::string large(kMaxPostBytes + 1, 'x');
  struct Case {
    CgiRequest request;
    std::string body;
    int status;
  };
  const Case cases[] = {
      {{"GET", "", "", ""}, "", 405},
      {{"PUT", kForm, "3", ""}, "a=1", 405},
      {{"POST", kForm, "", ""}, "a=1", 411},
      {{"POST", kForm, "3x", ""}, "a=1", 411},
      {{"POST", kForm, "-3", ""}, "a=1", 411},
      {{"POST", kForm, std::to_string(large.size()), ""}, large, 413},
      {{"POST", "multipart/form-data; boundary=b", "3", ""}, "a=1", 415},
      {{"POST", "", "3", ""}, "a=1", 415},
      {{"POST", kForm, "10", ""}, "a=1", 400},
  };
  for (const Case& c : cases) {
    const Outcome read = Read(c.request, c.body);
    ASSERT_TRUE(std::holds_alternative<GatewayAnswer>(read.read)) << c.request.method;
    EXPECT_EQ(c.status, std::get<GatewayAnswer>(read.read).status)
        << c.request.method << " " << c.request.contentType << " " << c.request.contentLength;
    const size_t declared = c.request.contentLength.empty() || c.request.contentLength[0] == '-' ||
                                    c.request.contentLength.back() == 'x'
                                ? 0
                                : std::stoul(c.request.contentLength);
    EXPECT_EQ(c.body.size() - std::min(c.body.size(), declared), read.leftUnread)
        << "the declared body is read: " << c.status;
  }
  const Outcome shortBody = Read({"POST", kForm, "10", ""}, "a=1");
  EXPECT_EQ("It brought 3 of its 10 bytes.", std::get<GatewayAnswer>(shortBody.read).message);
}

}  // namespace
}  // namespace velquin::formsmith::gateway
