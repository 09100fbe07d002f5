#pragma once
// A URL of the web as the fetches and the link check take it: an absolute
// http or https URL, made whole and safe for the request line.

#include <optional>
#include <string>

namespace velquin::trailnet {

struct WebAddress {
  std::string url;      // without its fragment, blanks and control bytes percent-encoded
  std::string hostKey;  // lower-case host and port ("example.com:443"): one server
};

enum class WebAddressProblem { None, NotWeb, Malformed };

// The address of text, or nothing with the problem: NotWeb for a scheme
// other than http and https, Malformed for a text that is no URL.
std::optional<WebAddress> ParseWebAddress(const std::string& text, WebAddressProblem& problem);

// The reason text a user reads for a problem.
const char* WebAddressProblemText(WebAddressProblem problem);

}  // namespace velquin::trailnet
