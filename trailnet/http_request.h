#pragma once
// The bytes of an HTTP/1.0 request.

#include <string>

namespace velquin::trailnet {

// The remote path as it may stand in a request line: bytes below 33, 127 and
// above are percent-encoded, so that blanks, CR, LF and other control bytes
// from a document never reach the request raw. Everything else is kept, "%"
// included (the path may already be encoded).
std::string EncodeRequestPath(const std::string& remotePath);

// The path a request asks for: without its fragment ("#" and what follows,
// which stays with the client), "/" for an empty path, and with a leading
// "/" added where it lacks one.
std::string NormalRequestPath(const std::string& remotePath);

// method ("GET" or "HEAD"), the normal and encoded path and " HTTP/1.0", then the
// "Host:" and "Accept: */*" lines and the blank line. The host must already
// be plain text (see IsPlainHostText).
std::string BuildHttpRequest(const std::string& method, const std::string& host,
                             const std::string& remotePath);

}  // namespace velquin::trailnet
