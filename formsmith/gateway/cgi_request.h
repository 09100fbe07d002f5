#pragma once
// The request as the web server hands it to a CGI program: the method,
// content type and length and the signed-in user in the environment, the
// body on standard input. Only a POST of a form (URL-encoded, of a known
// length up to kMaxPostBytes) is read.

#include <cstddef>
#include <string>
#include <variant>

#include "formsmith/gateway/gateway_answer.h"

namespace velquin::formsmith::gateway {

inline constexpr size_t kMaxPostBytes = 8 * 1024 * 1024;

struct CgiRequest {
  std::string method;         // REQUEST_METHOD
  std::string contentType;    // CONTENT_TYPE
  std::string contentLength;  // CONTENT_LENGTH, as given
  std::string remoteUser;     // REMOTE_USER: empty when nobody signed in
  // The file name the gateway runs as: "Relay.exe", or a password form's
  // private copy ("$ORDERS.exe"), which the site protects on its own.
  std::string program = {};
};

// program is the gateway's path as it was started (argv[0]).
CgiRequest CgiRequestFromEnvironment(const std::string& program);

// The body read from bodyFd, or the answer that refuses the request: 405
// for a method but POST (a GET learns what the address is for), 411 without
// a length, 413 over the limit, 415 for another content type, 400 for a body
// shorter than its length.
std::variant<std::string, GatewayAnswer> ReadFormPost(const CgiRequest& request, int bodyFd);

}  // namespace velquin::formsmith::gateway
