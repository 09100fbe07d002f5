/*
 * Separates the document's bytes from the framing of a response body that arrives in pieces. The
 * header settles once how the body ends, and each piece then goes either through a plain copy, cut
 * at the length if there is one, or through a state machine for chunks. The machine's state, the
 * bytes left in the chunk and the counters live in the object, so a piece may end at any byte,
 * even between a CR and its LF.
 */
#include "trailnet/body_framing.h"

#include <algorithm>

#include "trailnet/response_header.h"

namespace velquin::trailnet {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr int kMaxSizeDigits = 15;  // sizes below 2^60

// Takes the bytes from i up to the line's LF, counting them in counted; true
// when the LF was reached (and taken too).
bool TakeToLineEnd(std::string_view bytes, size_t& i, size_t& counted) {
  const size_t end = bytes.find('\n', i);
  const size_t taken = (end == std::string_view::npos ? bytes.size() : end) - i;
  counted += taken;
  i += taken;
  if (end == std::string_view::npos) return false;
  ++i;
  return true;
}

}  // namespace

BodyFraming::BodyFraming(const std::string& header) {
  chunked_ = ResponseIsChunked(header);
  // A length is looked up only for a body that is not chunked, so chunking wins when a header has
  // both.
  if (!chunked_) {
    std::optional<uint64_t> length = ResponseContentLength(header);
    hasLength_ = length.has_value();
    length_ = length.value_or(0);
  }
}

// With a length of 0 this is true before any byte is fed.
bool BodyFraming::Complete() const {
  if (chunked_) return state_ == ChunkState::Done;
  return hasLength_ && documentBytes_ >= length_;
}

bool BodyFraming::Feed(std::string_view bytes, std::string& document) {
  if (chunked_) return FeedChunked(bytes, document);
  // documentBytes_ never passes length_, so the subtraction cannot wrap. With a length of 10 and 8
  // bytes taken, a piece of 5 gives its first 2 and the rest is dropped.
  if (hasLength_)
    bytes = bytes.substr(
        0, static_cast<size_t>(std::min<uint64_t>(bytes.size(), length_ - documentBytes_)));
  document.append(bytes);
  documentBytes_ += bytes.size();
  return true;
}

// Chunk lines end with CR LF; a bare LF is taken as well.
bool BodyFraming::FeedChunked(std::string_view bytes, std::string& document) {
  size_t i = 0;
  while (i < bytes.size() && state_ != ChunkState::Done) {
    const char c = bytes[i];
    switch (state_) {
      case ChunkState::Size:
        if (int digit = HexDigit(c); digit >= 0) {
          if (++sizeDigits_ > kMaxSizeDigits) return Fail(Problem::BadFraming);
          // chunkLeft_ is 0 when a size line starts, as the chunk before has been used up. "1a"
          // gives 1, then 1 * 16 + 10 = 26.
          chunkLeft_ = chunkLeft_ * 16 + static_cast<uint64_t>(digit);
        } else if (sizeDigits_ == 0) {
          return Fail(Problem::BadFraming);
        } else if (c == ';' || c == ' ' || c == '\t') {
          state_ = ChunkState::Extension;
          extensionBytes_ = 0;
        } else if (c == '\r') {
          state_ = ChunkState::SizeEnd;
        } else if (c == '\n') {
          state_ = chunkLeft_ == 0 ? ChunkState::Trailer : ChunkState::Data;
        } else {
          return Fail(Problem::BadFraming);
        }
        ++i;
        break;
      case ChunkState::Extension: {
        // Up to the line's end, within the bound.
        const bool ended = TakeToLineEnd(bytes, i, extensionBytes_);
        // Tested before the line's end is acted on, so a line that passes the bound fails even
        // when its LF is in this piece.
        if (extensionBytes_ > kMostFramingLineBytes) return Fail(Problem::ExtensionTooLong);
        if (ended) state_ = chunkLeft_ == 0 ? ChunkState::Trailer : ChunkState::Data;
        break;
      }
      case ChunkState::SizeEnd:
        if (c != '\n') return Fail(Problem::BadFraming);
        state_ = chunkLeft_ == 0 ? ChunkState::Trailer : ChunkState::Data;
        ++i;
        break;
      case ChunkState::Data: {
        // chunkLeft_ is above 0 here, since a size of 0 leads to the trailer, so each pass takes
        // at least one byte.
        const size_t taken = static_cast<size_t>(std::min<uint64_t>(chunkLeft_, bytes.size() - i));
        document.append(bytes.substr(i, taken));
        documentBytes_ += taken;
        chunkLeft_ -= taken;
        i += taken;
        if (chunkLeft_ == 0) {
          state_ = ChunkState::DataEnd;
          afterCr_ = false;
        }
        break;
      }
      case ChunkState::DataEnd:
        // One CR at most may stand before the LF; afterCr_ remembers it when the LF comes with the
        // next piece.
        if (c == '\r' && !afterCr_) {
          afterCr_ = true;
        } else if (c == '\n') {
          state_ = ChunkState::Size;
          sizeDigits_ = 0;
        } else {
          return Fail(Problem::BadFraming);
        }
        ++i;
        break;
      case ChunkState::Trailer:
        // The count runs on over all trailer lines, unlike extensionBytes_, which starts again
        // with each chunk. A CR leaves the state as it is, so the LF after it still ends an empty
        // line.
        if (++trailerBytes_ > kMostFramingLineBytes) return Fail(Problem::TrailerTooLong);
        // An empty line ends the trailer; any other starts a trailer field.
        if (c == '\n') {
          state_ = ChunkState::Done;
        } else if (c != '\r') {
          state_ = ChunkState::TrailerLine;
        }
        ++i;
        break;
      case ChunkState::TrailerLine: {
        const bool ended = TakeToLineEnd(bytes, i, trailerBytes_);
        if (trailerBytes_ > kMostFramingLineBytes) return Fail(Problem::TrailerTooLong);
        if (ended) state_ = ChunkState::Trailer;
        break;
      }
      case ChunkState::Done: break;
    }
  }
  return true;
}

}  // namespace velquin::trailnet
