#pragma once
// Where the body of a response ends and which of its bytes are the
// document: Content-Length bytes, the data of its chunks (the chunk sizes,
// extensions and trailer taken off), or everything up to the close.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velquin::trailnet {

class BodyFraming {
 public:
  // From the response header (status line and header lines).
  explicit BodyFraming(const std::string& header);

  // What ended a chunked body that cannot be read on.
  enum class Problem {
    None,
    BadFraming,
    // More than kMostFramingLineBytes of a chunk's extension, or of the
    // trailer in all: bytes the document does not keep are read so far only.
    ExtensionTooLong,
    TrailerTooLong,
  };
  static constexpr size_t kMostFramingLineBytes = 64 * 1024;

  // The next body bytes as received; the document's bytes among them are
  // appended to document. False when the chunk framing is broken or runs
  // past its bound (ProblemFound() tells which).
  bool Feed(std::string_view bytes, std::string& document);
  Problem ProblemFound() const { return problem_; }
  // The body has ended as its framing says; later bytes are not the
  // document's. Never for a body that ends at the close.
  bool Complete() const;
  // The framing, not the close, tells where the body ends.
  bool Delimited() const { return chunked_ || hasLength_; }
  uint64_t DocumentBytes() const { return documentBytes_; }

 private:
  enum class ChunkState { Size, Extension, SizeEnd, Data, DataEnd, Trailer, TrailerLine, Done };
  bool FeedChunked(std::string_view bytes, std::string& document);
  bool Fail(Problem problem) {
    problem_ = problem;
    return false;
  }

  bool chunked_ = false;
  bool hasLength_ = false;
  uint64_t length_ = 0;
  uint64_t documentBytes_ = 0;
  ChunkState state_ = ChunkState::Size;
  uint64_t chunkLeft_ = 0;
  int sizeDigits_ = 0;
  bool afterCr_ = false;
  size_t extensionBytes_ = 0;  // of the chunk's size line, after its digits
  size_t trailerBytes_ = 0;
  Problem problem_ = Problem::None;
};

}  // namespace velquin::trailnet
