#pragma once
// Finds where the response header ends (the first CR LF CR LF), wherever the
// receive blocks happen to split it, and reads its status line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velquin::trailnet {

// The longest response header taken, without the blank line that ends it.
inline constexpr uint64_t kMaxHeaderBytes = 64 * 1024;

class ResponseSplitter {
 public:
  struct Pieces {
    std::string header;     // header bytes now known to lie before the marker
    std::string_view body;  // bytes after the marker, within the block fed
  };

  // The next block of the response. Bytes that may be the start of the
  // marker are held back until the next block tells.
  Pieces Feed(std::string_view block);
  // At the end of the response: the held-back bytes, which were header.
  std::string Finish();

  bool HeaderComplete() const { return complete_; }
  // More than kMaxHeaderBytes of header have arrived, whether or not its end
  // has: the response is refused.
  bool HeaderTooLong() const { return headerBytes_ > kMaxHeaderBytes; }
  // The header bytes seen so far, without the marker (at most
  // kMaxHeaderBytes of them).
  const std::string& Header() const { return header_; }
  uint64_t BodyBytes() const { return bodyBytes_; }

 private:
  void KeepHeader(std::string_view bytes, std::string& out);

  std::string header_;
  uint64_t headerBytes_ = 0;  // given out as header, the held-back ones not
  size_t matched_ = 0;        // bytes of the marker matched so far
  bool complete_ = false;
  uint64_t bodyBytes_ = 0;
};

// The status code of a header that begins "HTTP/<major>.<minor> <code>";
// nothing when it does not.
std::optional<int> ResponseStatus(const std::string& header);
// The value of its "Content-Length:" line; nothing when none is valid.
std::optional<uint64_t> ResponseContentLength(const std::string& header);
// Its "Transfer-Encoding:" line names "chunked" as the last coding.
bool ResponseIsChunked(const std::string& header);

}  // namespace velquin::trailnet
