#include "formsmith/gateway/tests/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "formsmith/writers/tests/python_check.h"

namespace velquin::formsmith::testing {

HttpReply SendRequest(int port, const std::string& request) {
  HttpReply reply;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return reply;
  }
  for (size_t sent = 0; sent < request.size();) {
    const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the server may answer before it has read everything
    sent += static_cast<size_t>(n);
  }
  std::string answer;
  char buffer[65536];
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
    answer.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  const size_t split = answer.find("\r\n\r\n");
  if (answer.compare(0, 5, "HTTP/") != 0 || split == std::string::npos) return reply;
  reply.status = std::atoi(answer.c_str() + answer.find(' ') + 1);
  reply.headers = answer.substr(0, split + 2);
  reply.body = answer.substr(split + 4);
  return reply;
}

HttpReply Post(int port, const std::string& target, const std::string& body,
               const std::string& contentType, bool signIn) {
  std::string request = "POST " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
  if (!contentType.empty()) request += "Content-Type: " + contentType + "\r\n";
  // "sample:sample"
  if (signIn) request += "Authorization: Basic c2FtcGxlOnNhbXBsZQ==\r\n";
  request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  return SendRequest(port, request + body);
}

std::string FormEncoded(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
        c == '-' || c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

FormSubmission SubmissionOf(const std::string& path,
                            const std::map<std::string, std::string>& values) {
  FormSubmission submission;
  std::istringstream lines(RunPythonCheck("parse_form.py", path));
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, 5, "form ") == 0) {
      submission.action = line.substr(line.find(' ', 5) + 1);
      continue;
    }
    if (line.compare(0, 6, "input ") != 0) continue;
    // "input TYPE|NAME|VALUE|MAXLENGTH", "None" for a missing attribute.
    std::vector<std::string> parts;
    std::istringstream fields(line.substr(6));
    for (std::string part; std::getline(fields, part, '|');) parts.push_back(part);
    if (parts.size() < 3 || parts[1] == "None") continue;  // the button has no name
    std::string value;
    if (parts[0] == "HIDDEN") {
      value = parts[2];
    } else if (auto found = values.find(parts[1]); found != values.end()) {
      value = found->second;
    }
    if (!submission.body.empty()) submission.body += '&';
    submission.body += FormEncoded(parts[1]) + "=" + FormEncoded(value);
  }
  return submission;
}

}  // namespace velquin::formsmith::testing
