/*
 * Cuts a response that arrives in blocks into header and body, and reads the status, the length
 * and the transfer coding out of the header text. Feed takes the blocks in order and carries its
 * match of the end marker from one to the next; Finish belongs after the last block. The readers
 * at the end need no splitter: they work on a header string alone.
 */
#include "trailnet/response_header.h"

#include <algorithm>

#include "platform/text_case.h"

namespace velquin::trailnet {
namespace {

constexpr std::string_view kMarker = "\r\n\r\n";

}  // namespace

// The bytes all go to the caller and into the count, but the stored copy stops at kMaxHeaderBytes,
// so an endless header sets off HeaderTooLong without growing header_ further.
void ResponseSplitter::KeepHeader(std::string_view bytes, std::string& out) {
  out.append(bytes);
  headerBytes_ += bytes.size();
  if (header_.size() < kMaxHeaderBytes)
    header_.append(bytes.substr(0, kMaxHeaderBytes - header_.size()));
}

ResponseSplitter::Pieces ResponseSplitter::Feed(std::string_view block) {
  Pieces pieces;
  if (complete_) {
    pieces.body = block;
    bodyBytes_ += block.size();
    return pieces;
  }
  // Positions count from the start of this block; the bytes held back from
  // earlier blocks (the marker's first `carried` bytes) stand just before it.
  const long carried = static_cast<long>(matched_);
  // With CR LF held back, carried is 2 and emitted starts at -2. If the next block is "Y",
  // positions -2 and -1 come from kMarker and then Y from the block. If it is CR LF "Y", the
  // marker began at -2, so no header is left to give out and the body is "Y".
  long emitted = -carried;  // bytes before this position have been given out
  auto giveOutUpTo = [&](long end) {
    for (; emitted < std::min(end, 0L); ++emitted)
      KeepHeader(kMarker.substr(static_cast<size_t>(emitted + carried), 1), pieces.header);
    if (end > emitted) {
      KeepHeader(block.substr(static_cast<size_t>(emitted), static_cast<size_t>(end - emitted)),
                 pieces.header);
      emitted = end;
    }
  };
  for (size_t i = 0; i < block.size(); ++i) {
    char c = block[i];
    if (c == kMarker[matched_]) {
      ++matched_;
    } else {
      // After a mismatch only a CR can begin a new match: in CR LF CR CR LF CR LF the fourth byte
      // drops matched_ from 3 to 1, and the marker is still found.
      matched_ = c == kMarker[0] ? 1 : 0;
    }
    if (matched_ == kMarker.size()) {
      giveOutUpTo(static_cast<long>(i + 1) - static_cast<long>(kMarker.size()));
      complete_ = true;
      pieces.body = block.substr(i + 1);
      bodyBytes_ += pieces.body.size();
      return pieces;
    }
  }
  giveOutUpTo(static_cast<long>(block.size()) - static_cast<long>(matched_));
  return pieces;
}

std::string ResponseSplitter::Finish() {
  std::string rest;
  if (!complete_) KeepHeader(kMarker.substr(0, matched_), rest);
  matched_ = 0;
  return rest;
}

std::optional<int> ResponseStatus(const std::string& header) {
  // HTTP/d.d SP ddd
  size_t i = 5;
  if (header.compare(0, 5, "HTTP/") != 0) return std::nullopt;
  if (i >= header.size() || !IsAsciiDigit(header[i])) return std::nullopt;
  while (i < header.size() && IsAsciiDigit(header[i])) ++i;
  if (i >= header.size() || header[i] != '.') return std::nullopt;
  ++i;
  if (i >= header.size() || !IsAsciiDigit(header[i])) return std::nullopt;
  while (i < header.size() && IsAsciiDigit(header[i])) ++i;
  if (i + 4 > header.size() || header[i] != ' ') return std::nullopt;
  ++i;
  if (!IsAsciiDigit(header[i]) || !IsAsciiDigit(header[i + 1]) || !IsAsciiDigit(header[i + 2]))
    return std::nullopt;
  // A fourth digit fails here, so "HTTP/1.1 2000" has no status; a header that ends right after
  // the code has one.
  if (i + 3 < header.size() && header[i + 3] != ' ' && header[i + 3] != '\r') return std::nullopt;
  return (header[i] - '0') * 100 + (header[i + 1] - '0') * 10 + (header[i + 2] - '0');
}

std::optional<uint64_t> ResponseContentLength(const std::string& header) {
  constexpr std::string_view kName = "content-length:";
  size_t pos = 0;
  while ((pos = header.find("\r\n", pos)) != std::string::npos) {
    pos += 2;
    if (!StartsWithIgnoringCase(std::string_view(header).substr(pos), kName)) continue;
    size_t i = pos + kName.size();
    while (i < header.size() && (header[i] == ' ' || header[i] == '\t')) ++i;
    // The first line of this name decides: a bad value ends the search even if a later line holds
    // a good one.
    if (i >= header.size() || !IsAsciiDigit(header[i])) return std::nullopt;
    uint64_t value = 0;
    for (; i < header.size() && IsAsciiDigit(header[i]); ++i) {
      // 1844674407370955160 is the largest value that can take any further digit; a larger one is
      // refused before it could wrap.
      if (value > (UINT64_MAX - 9) / 10) return std::nullopt;
      value = value * 10 + static_cast<uint64_t>(header[i] - '0');
    }
    while (i < header.size() && (header[i] == ' ' || header[i] == '\t')) ++i;
    if (i < header.size() && header[i] != '\r') return std::nullopt;
    return value;
  }
  return std::nullopt;
}

bool ResponseIsChunked(const std::string& header) {
  constexpr std::string_view kName = "transfer-encoding:";
  size_t pos = 0;
  while ((pos = header.find("\r\n", pos)) != std::string::npos) {
    pos += 2;
    if (!StartsWithIgnoringCase(std::string_view(header).substr(pos), kName)) continue;
    size_t end = header.find("\r\n", pos);
    std::string value = ToLowerAscii(std::string_view(header).substr(
        pos + kName.size(), (end == std::string::npos ? header.size() : end) - pos - kName.size()));
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    // Only the first such line counts. "gzip, Chunked" matches after lowering, "chunked, gzip"
    // does not.
    return value.ends_with("chunked");
  }
  return false;
}

}  // namespace velquin::trailnet
