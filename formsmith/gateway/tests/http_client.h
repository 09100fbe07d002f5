#pragma once
// Requests to the form site as bytes on a socket, so that a test can send
// what a browser never would (another method, no length, a wrong type), and
// what a browser sends: a saved form's fields, encoded as it encodes them.

#include <map>
#include <string>
#include <vector>

namespace velquin::formsmith::testing {

struct HttpReply {
  int status = 0;  // 0 when no answer came
  std::string headers;
  std::string body;
};

// Sends request (a whole HTTP/1.0 or 1.1 request) to 127.0.0.1:port and
// reads the answer to the end of the connection.
HttpReply SendRequest(int port, const std::string& request);

// A POST of body with the given content type (none when empty); with
// signIn, as the site's user.
HttpReply Post(int port, const std::string& target, const std::string& body,
               const std::string& contentType = "application/x-www-form-urlencoded",
               bool signIn = false);

// As a browser encodes a form's field: "+" for a blank, letters, digits and
// "*-._" as they are, every other byte "%HH".
std::string FormEncoded(const std::string& text);

// What submitting the saved form at path sends: its action and its fields in
// the document's order, the hidden ones with their values and the text
// boxes with values[name] ("" when not given). Read with Python's HTML
// parser, as the writers' tests read a form.
struct FormSubmission {
  std::string action;
  std::string body;
};
FormSubmission SubmissionOf(const std::string& path,
                            const std::map<std::string, std::string>& values);

}  // namespace velquin::formsmith::testing
