/*
 * Builds the text of a request in one pass: the path loses its fragment, gains a leading slash if
 * needed, is encoded and then set between method and headers.
 */
#include "trailnet/http_request.h"

namespace velquin::trailnet {

std::string EncodeRequestPath(const std::string& remotePath) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(remotePath.size());
  // Unsigned, so that bytes from 128 up index kHex correctly: 0xC3 becomes "%C3".
  for (unsigned char c : remotePath) {
    if (c < 33 || c >= 127) {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    } else {
      encoded += static_cast<char>(c);
    }
  }
  return encoded;
}

std::string NormalRequestPath(const std::string& remotePath) {
  // "/a#b" gives "/a"; without a "#" find returns npos and substr keeps the whole path.
  std::string path = remotePath.substr(0, remotePath.find('#'));
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  return path;
}

std::string BuildHttpRequest(const std::string& method, const std::string& host,
                             const std::string& remotePath) {
  return method + " " + EncodeRequestPath(NormalRequestPath(remotePath)) + " HTTP/1.0\r\n" +
         "Host: " + host + "\r\n" + "Accept: */*\r\n" + "\r\n";
}

}  // namespace velquin::trailnet
