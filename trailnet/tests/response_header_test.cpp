/*
 * Checks how an HTTP response is parted into header and body when it arrives in arbitrary blocks,
 * and how status and length are read from the header text. The end marker CR LF CR LF belongs to
 * neither part. A block may end inside it, so the splitter holds back bytes that could begin it
 * until the next Feed or Finish settles them. Where the whole header matters, the tests join the
 * pieces of each Feed with what Finish returns.
 */
#include "trailnet/response_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquin::trailnet {
namespace {

struct Split {
  std::string header;
  std::string body;
  bool complete;
};

// Feeds response cut at the given positions.
Split FeedInPieces(const std::string& response, const std::vector<size_t>& cuts) {
  ResponseSplitter splitter;
  Split out;
  size_t from = 0;
  // Cuts must ascend and stay within the response: end - from is unsigned, so a smaller cut after
  // a larger one would wrap round and feed bytes twice.
  std::vector<size_t> ends = cuts;
  ends.push_back(response.size());
  for (size_t end : ends) {
    ResponseSplitter::Pieces pieces =
        splitter.Feed(std::string_view(response).substr(from, end - from));
    out.header += pieces.header;
    out.body += pieces.body;
    from = end;
  }
  out.header += splitter.Finish();
  out.complete = splitter.HeaderComplete();
  EXPECT_EQ(out.body.size(), splitter.BodyBytes());
  return out;
}

TEST(ResponseSplitter, EveryCutGivesTheSameHeaderAndBody) {
  struct Case {
    std::string response, header, body;
    bool complete;
  };
  for (const Case& c : {
           // In the third case CR LF CR is followed by CR, and the next CR LF by LF, so the marker
           // starts only at offset 8 and the eight bytes before it are header.
           Case{"HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody\r\n\r\nmore", "HTTP/1.0 200 OK\r\nA: b",
                "body\r\n\r\nmore", true},
           Case{"\r\n\r\nbody", "", "body", true},
           Case{"H\r\r\n\r\r\n\n\r\n\r\n", "H\r\r\n\r\r\n\n", "", true},
           Case{"HTTP/1.0 200 OK\r\n\r\r\n\r\nb", "HTTP/1.0 200 OK\r\n\r", "b", true},
           Case{"HTTP/1.0 200 OK\r\nno end\r\n\r", "HTTP/1.0 200 OK\r\nno end\r\n\r", "", false},
           Case{"", "", "", false},
       }) {
    const std::string& r = c.response;
    // The two cuts may coincide or lie at either end, so empty blocks are fed too.
    for (size_t a = 0; a <= r.size(); ++a) {
      for (size_t b = a; b <= r.size(); ++b) {
        Split got = FeedInPieces(r, {a, b});
        ASSERT_EQ(c.header, got.header) << "cuts " << a << "," << b << " of " << r;
        ASSERT_EQ(c.body, got.body) << "cuts " << a << "," << b;
        ASSERT_EQ(c.complete, got.complete);
      }
    }
    std::vector<size_t> everyByte;
    for (size_t i = 1; i < r.size(); ++i) everyByte.push_back(i);
    EXPECT_EQ(c.header, FeedInPieces(r, everyByte).header);
  }
}

TEST(ResponseSplitter, KeepsTheHeaderForItsStatusAndLength) {
  ResponseSplitter splitter;
  // The block ends on the first CR of the marker, which must not stay in Header() once the next
  // block completes it.
  splitter.Feed("HTTP/1.1 404 Not Found\r\nContent-Length: 12\r");
  splitter.Feed("\n\r\n0123");
  EXPECT_EQ("HTTP/1.1 404 Not Found\r\nContent-Length: 12", splitter.Header());
  EXPECT_EQ(404, ResponseStatus(splitter.Header()));
  EXPECT_EQ(12u, ResponseContentLength(splitter.Header()));
  EXPECT_EQ(4u, splitter.BodyBytes());
}

TEST(ResponseStatus, StatusLineForms) {
  struct Case {
    const char* header;
    std::optional<int> status;
  };
  for (const Case& c : {
           // The code needs exactly three digits after a major.minor version, while the reason
           // phrase may be absent.
           Case{"HTTP/1.0 200 OK", 200},
           Case{"HTTP/1.1 404", 404},
           Case{"HTTP/1.0 301 Moved\r\nLocation: /", 301},
           Case{"HTTP/2.0 500 x", 500},
           Case{"HTTP/1.0 20 OK", std::nullopt},
           Case{"HTTP/1.0 2000 OK", std::nullopt},
           Case{"HTTP/1 200 OK", std::nullopt},
           Case{"http/1.0 200 OK", std::nullopt},
           Case{"<html>", std::nullopt},
           Case{"", std::nullopt},
           Case{"HTTP/1.0 ", std::nullopt},
       }) {
    EXPECT_EQ(c.status, ResponseStatus(c.header)) << c.header;
  }
}

TEST(ResponseContentLength, FoundWithoutRegardToCaseAndOnlyWhenValid) {
  struct Case {
    const char* header;
    std::optional<uint64_t> length;
  };
  // Blanks around the number are allowed, trailing text is not, and a number past the range of
  // uint64_t gives no length instead of a wrapped one.
  for (const Case& c : {
           Case{"HTTP/1.0 200 OK\r\nContent-Length: 42", 42},
           Case{"HTTP/1.0 200 OK\r\ncontent-length:7 \r\nX: y", 7},
           Case{"HTTP/1.0 200 OK\r\nContent-Length: ten", std::nullopt},
           Case{"HTTP/1.0 200 OK\r\nContent-Length: 12x", std::nullopt},
           Case{"HTTP/1.0 200 OK\r\nX-Content-Length: 5", std::nullopt},
           Case{"HTTP/1.0 200 OK", std::nullopt},
           Case{"HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999", std::nullopt},
       }) {
    EXPECT_EQ(c.length, ResponseContentLength(c.header)) << c.header;
  }
}

TEST(ResponseSplitter, HeaderOver64KiBIsTooLongWhereverTheBlocksSplitItsEnd) {
  constexpr size_t kLimit = 64 * 1024;
  struct Case {
    size_t headerBytes;
    bool withEnd;
    bool tooLong;
  };
  for (const Case& c : {
           Case{kLimit, true, false},
           Case{kLimit, false, false},
           Case{kLimit + 1, true, true},
           Case{kLimit + 1, false, true},
       }) {
    // The header ends in CR, so its last byte could start the marker.
    std::string response = std::string(c.headerBytes - 1, 'h') + "\r";
    if (c.withEnd) response += "\r\n\r\nbody";
    // With the marker present the cut runs from 65532 to 65542, past the last marker byte of both
    // header sizes.
    for (size_t cut = kLimit - 4; cut <= std::min(response.size(), kLimit + 6); ++cut) {
      ResponseSplitter splitter;
      std::string header = splitter.Feed(std::string_view(response).substr(0, cut)).header;
      header += splitter.Feed(std::string_view(response).substr(cut)).header;
      header += splitter.Finish();  // a CR held back at the end is header after all
      EXPECT_EQ(c.tooLong, splitter.HeaderTooLong())
          << c.headerBytes << (c.withEnd ? " with end" : "") << ", cut at " << cut;
      // Only the kept copy is capped: the pieces still hand on all 65537 bytes of the longer
      // header.
      EXPECT_LE(splitter.Header().size(), kLimit);
      if (c.withEnd) {
        EXPECT_EQ(c.headerBytes, header.size()) << "cut at " << cut;
      }
    }
  }
}

}  // namespace
}  // namespace velquin::trailnet
