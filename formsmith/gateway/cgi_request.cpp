/*
 * Takes a form's post from the CGI environment and a file descriptor. CgiRequestFromEnvironment
 * collects the variables; ReadFormPost then parses the length, has CheckedPost judge the request
 * and only after that reads the body. It returns either the body or a ready GatewayAnswer, so the
 * caller must ask the variant which one it holds.
 */
#include "formsmith/gateway/cgi_request.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "formsmith/gateway/url_encoded_form.h"
#include "platform/directories.h"

namespace velquin::formsmith::gateway {
namespace {

// A whole decimal number, or -1.
long long LengthOf(const std::string& text) {
  // 18 digits stay below the limit of long long, so the loop cannot overflow. Signs and blanks
  // fail as well: "+5" gives -1.
  if (text.empty() || text.size() > 18) return -1;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

CgiRequest CgiRequestFromEnvironment(const std::string& program) {
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept;
  // "/cgi/Relay.exe" gives "Relay.exe".
  return {EnvOr("REQUEST_METHOD"), EnvOr("CONTENT_TYPE"), EnvOr("CONTENT_LENGTH"),
          EnvOr("REMOTE_USER"), program.substr(program.rfind('/') + 1)};
}

namespace {

// Reads up to length bytes of the body into out (nullptr: drops them);
// the count read.
size_t ReadBody(int bodyFd, size_t length, std::string* out) {
  char buffer[65536];
  size_t got = 0;
  while (got < length) {
    const size_t want = std::min(sizeof buffer, length - got);
    const ssize_t n = ::read(bodyFd, out ? out->data() + got : buffer, want);
    // A read broken off by a signal is tried again; end of input or another error ends the loop,
    // and the caller sees the short count.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

std::variant<std::string, GatewayAnswer> CheckedPost(const CgiRequest& request, long long length) {
  if (request.method != "POST") {
    return MakeAnswer(405, "This address takes forms",
                      "It is the database gateway of the forms that Velquin Formsmith writes: a "
                      "form posts its fields here when its button is pressed. Open the form and "
                      "submit it instead.");
  }
  if (length < 0) {
    return MakeAnswer(411, "The post has no length",
                      "A form's post says its length (Content-Length); this one does not.");
  }
  // The negative case is gone by now; cast to unsigned, -1 would be a huge number.
  if (static_cast<unsigned long long>(length) > kMaxPostBytes) {
    return MakeAnswer(413, "The post is too large",
                      "It has " + std::to_string(length) + " bytes; the gateway takes at most " +
                          std::to_string(kMaxPostBytes) + ".");
  }
  if (!IsUrlEncodedFormType(request.contentType)) {
    return MakeAnswer(415, "Not a form's post",
                      "The gateway takes the fields of a form (application/x-www-form-urlencoded), "
                      "not " +
                          (request.contentType.empty() ? std::string("a post without a type")
                                                       : "\"" + request.contentType + "\"") +
                          ".");
  }
  // An empty string only says that the request passed; ReadFormPost returns the body in its place.
  return std::string();
}

}  // namespace

std::variant<std::string, GatewayAnswer> ReadFormPost(const CgiRequest& request, int bodyFd) {
  const long long length = LengthOf(request.contentLength);
  std::variant<std::string, GatewayAnswer> checked = CheckedPost(request, length);
  if (std::holds_alternative<GatewayAnswer>(checked)) {
    // The web server hands on what was sent; a body left unread would
    // break the answer on its way back.
    if (length > 0) ReadBody(bodyFd, static_cast<size_t>(length), nullptr);
    return checked;
  }
  std::string body(static_cast<size_t>(length), '\0');
  const size_t got = ReadBody(bodyFd, body.size(), &body);
  if (got < body.size()) {
    return MakeAnswer(
        400, "The post ended early",
        "It brought " + std::to_string(got) + " of its " + std::to_string(length) + " bytes.");
  }
  return body;
}

}  // namespace velquin::formsmith::gateway
