// The fetch exports of libtrailnet.so against the loopback test server_.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "trailnet/testing/http_test_server.h"
#include "trailnet/tests/trailnet_library.h"

namespace velquin::trailnet {
namespace {

using namespace std::chrono_literals;
using testing::gPump;
using testing::gPumpCalls;
using testing::RunPump;
using testing::TrailnetLibrary;
using velquin::testing::HttpTestServer;
using velquin::testing::MapHostName;
using velquin::testing::Reply;
using velquin::testing::TempDir;

// Runs the library's fetch exports against a loopback HTTP server and checks four things per
// fetch: the result code, the message buffer, the local file, and the request the server saw. A
// test registers a canned reply on a route, may install a pump function, then calls Get or Head,
// both of which go through Run to fill an Outcome. The pump runs on the fetch's own call path, so
// tests use it to watch the byte count, slow the caller, stop the transfer or try a second fetch.
// Settings and the byte count live in the library and outlast a fetch, so SetUp resets the
// settings.
constexpr char kUntouched[] = "(untouched)";
const std::string kPage = "<html><body><a href=\"next.htm\">next</a></body></html>\n";

// What a caller can observe after a fetch. A file can hold data although result is 0, because
// failed transfers keep what arrived, and a stopped fetch gives result 1 with a partial or empty
// file, so tests compare all three fields.
struct Outcome {
  int16_t result;
  std::string message;
  std::string file;
};

class RemoteFetch : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so the tests can call through lib_
  // without checking the handle again. The pump globals are cleared before RunPump is registered,
  // so each test counts its pump calls from 0.
  void SetUp() override {
    ASSERT_NE(nullptr, lib_.handle) << lib_.loadError;
    ASSERT_NE(nullptr, lib_.setMessagePump);
    site_.Write("docs/page.htm", kPage);
    ASSERT_TRUE(server_.Start()) << server_.Error();
    gPump = nullptr;
    gPumpCalls = 0;
    lib_.setMessagePump(&RunPump);
    lib_.setTimeOut(10);
    // The library stays loaded between tests: its settings too.
    lib_.setTransferLimit(0);
    // For the document size, 0 selects the default cap of 64 MiB, whereas 0 as the transfer limit
    // means no limit at all.
    lib_.setMaxDocumentSize(0);
  }
  // The pump functions capture locals of the test body by reference. Clearing gPump here, also
  // after a fatal assertion has left the body early, keeps a later pump call from reaching
  // variables that no longer exist.
  void TearDown() override { gPump = nullptr; }

  Outcome Get(const std::string& path, const std::string& host = "127.0.0.1") {
    return Run(lib_.getRemoteFile, host, path);
  }
  Outcome Head(const std::string& path, const std::string& host = "127.0.0.1") {
    return Run(lib_.getRemoteFileHeader, host, path);
  }
  // Only forwards to the pointer overload, which must exist separately because a std::string
  // cannot represent the null path that one test passes.
  Outcome Run(TRAILGET_GetRemoteFile_t fetch, const std::string& host, const std::string& path) {
    return Run(fetch, host, path.c_str());
  }
  // path may be null.
  Outcome Run(TRAILGET_GetRemoteFile_t fetch, const std::string& host, const char* path) {
    char message[TRAILNET_MESSAGE_BUFFER];
    // The marker shows whether the fetch wrote a message at all. Successful and stopped fetches
    // must leave it as it is, so an empty message would count as a change too.
    std::strcpy(message, kUntouched);
    // Every fetch of a test goes to the same file, so a loop over cases also proves that each
    // fetch replaces the previous contents: leftovers of a longer document would break the
    // comparison.
    std::string file = local_.Path() + "copy.htm";
    int16_t result = fetch(host.c_str(), path, file.c_str(), message);
    // The message, with its terminating null, must fit the size the header promises to callers.
    // The fetch gets no length for this buffer, so the constant is the whole contract.
    EXPECT_LT(std::strlen(message), sizeof message);
    return {result, message, local_.Read("copy.htm")};
  }

  TempDir site_, local_;
  // Built from site_.Path(), so site_ must stay declared above it: members are initialised in the
  // order of declaration.
  HttpTestServer server_{site_.Path()};
  TrailnetLibrary lib_;
};

TEST_F(RemoteFetch, DocumentArrivesWithoutItsHeaderAndTheRequestNamesTheHost) {
  Outcome got = Get("/docs/page.htm");
  EXPECT_EQ(1, got.result);
  EXPECT_EQ(kUntouched, got.message);
  EXPECT_EQ(kPage, got.file);
  EXPECT_EQ("GET /docs/page.htm HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n",
            server_.LastRequest());
  // The count takes the header too.
  EXPECT_GT(lib_.getBytesTransferred(), kPage.size() + 40);
  // No pump function is installed here, so this expects RunPump to count its calls even when gPump
  // is empty.
  EXPECT_GT(gPumpCalls, 0);
}

// The pump samples the byte count at every call, and equal neighbouring samples are folded into
// runs. The step from one run to the next is then the size of one received block, and the length
// of a run tells how many check points the fetch passed between two receives.
TEST_F(RemoteFetch, DataMovesInBlocksOfAtMost1024BytesAndThePumpRunsAtEveryCheckPoint) {
  const Reply page = Reply::Page(200, std::string(10000, 'z'));
  server_.Route("/blocks", page);
  std::vector<uint32_t> seen;
  gPump = [&] { seen.push_back(lib_.getBytesTransferred()); };
  Outcome got = Get("/blocks");
  ASSERT_EQ(1, got.result) << got.message;
  EXPECT_EQ(std::string(10000, 'z'), got.file);

  // The count as the pump saw it: runs of one value, from the reset to 0 on.
  seen.erase(seen.begin(), std::find(seen.begin(), seen.end(), 0u));
  std::vector<std::pair<uint32_t, int>> runs;
  for (uint32_t count : seen) {
    if (runs.empty() || runs.back().first != count) runs.push_back({count, 0});
    ++runs.back().second;
  }
  // 10000 body bytes plus a header need at least 10 blocks of 1024 bytes (9 blocks hold only
  // 9216), and the run of zeros at the start makes 11.
  ASSERT_GE(runs.size(), 11u);
  EXPECT_EQ(page.bytes.size(), runs.back().first);
  bool fullBlock = false;
  // Starts at 1 because runs[0] is the count of 0 before any data, which has no block before it to
  // measure against.
  for (size_t i = 1; i < runs.size(); ++i) {
    uint32_t block = runs[i].first - runs[i - 1].first;
    EXPECT_GT(block, 0u) << i;
    EXPECT_LE(block, 1024u) << i;
    fullBlock = fullBlock || block == 1024;
    // After the count, before and after the write, and before the next receive.
    EXPECT_GE(runs[i].second, 4) << i;
  }
  EXPECT_TRUE(fullBlock);
}

TEST_F(RemoteFetch, HostNameGoesIntoTheHostLineSoVirtualHostsServeTheRightSite) {
  TempDir other;
  other.Write("docs/page.htm", "the other site");
  // Both names lead to the same loopback address, so only the Host line can make the server choose
  // between the two sites. An empty string means that the mapping succeeded.
  ASSERT_EQ("", MapHostName("www.other.test", "127.0.0.1"));
  server_.AddVirtualHost("www.other.test", other.Path());
  EXPECT_EQ("the other site", Get("/docs/page.htm", "www.other.test").file);
  EXPECT_NE(std::string::npos, server_.LastRequest().find("\r\nHost: www.other.test\r\n"));
  // A name without a virtual host of its own gets the default site, which shows that the first
  // answer came from the name and not from the path.
  EXPECT_EQ(kPage, Get("/docs/page.htm", "localhost").file);
}

// The port must serve two purposes: it selects the server to connect to, and it stays in the Host
// line exactly as the caller wrote it, brackets of an IPv6 address included. Each case keeps a
// reference to the server it expects, and both servers outlive the loop.
TEST_F(RemoteFetch, HostWithAPortConnectsToThatPortOverIpv4AndIpv6) {
  HttpTestServer v4(site_.Path()), v6(site_.Path());
  ASSERT_TRUE(v4.Start("127.0.0.1", 8765)) << v4.Error();
  ASSERT_TRUE(v6.Start("::1", 8080)) << v6.Error();
  ASSERT_EQ("", MapHostName("ported.test", "127.0.0.1"));
  struct Case {
    const char* host;
    const HttpTestServer& server;
  };
  for (const Case& c :
       {Case{"127.0.0.1:8765", v4}, Case{"ported.test:8765", v4}, Case{"[::1]:8080", v6}}) {
    Outcome got = Get("/docs/page.htm", c.host);
    EXPECT_EQ(1, got.result) << c.host << ": " << got.message;
    EXPECT_EQ(kPage, got.file) << c.host;
    EXPECT_NE(std::string::npos,
              c.server.LastRequest().find("\r\nHost: " + std::string(c.host) + "\r\n"))
        << c.server.LastRequest();
    Outcome header = Head("/docs/page.htm", c.host);
    EXPECT_TRUE(header.file.starts_with("HTTP/1.0 200 OK\r\n")) << c.host;
  }
  EXPECT_EQ(0u, server_.Requests().size());  // nothing went to port 80
  // Ports just outside the usable range on either side (0 and 65536), a port that is no number,
  // and a bracket that is never closed. All must fail as connection errors rather than fall back
  // to port 80.
  for (const char* host : {"127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:http", "[::1"}) {
    Outcome got = Get("/docs/page.htm", host);
    EXPECT_EQ(0, got.result) << host;
    EXPECT_TRUE(got.message.starts_with("connect() failed: ")) << host << ": " << got.message;
  }
}

TEST_F(RemoteFetch, HeaderOfAnyLengthIsStrippedWhereverTheBlocksSplitIt) {
  const std::string body = "<html>" + std::string(5000, 'b') + "</html>";
  struct Case {
    const char* what;
    std::string response;
  };
  // Ends without a line break, so that the loop below can append one more header line and choose
  // where the header stops.
  std::string shortHeader = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size());
  // The marker starts at each position around the first block boundary.
  std::vector<Case> cases = {
      {"header of 3000 bytes", Reply::LongHeader(3000, body).bytes},
      {"header of 20000 bytes", Reply::LongHeader(20000, body).bytes},
  };
  // With blocks of 1024 bytes, a marker at 1020 ends exactly with the first block, at 1021 to 1023
  // it is split 3+1, 2+2 and 1+3, and at 1024 it opens the second block. A search that looks at
  // one block at a time would miss the split ones.
  for (size_t markerAt = 1019; markerAt <= 1025; ++markerAt) {
    std::string header = shortHeader + "\r\nX-Pad: ";
    // Pads the header to exactly markerAt bytes. The text so far is 46 bytes long, so markerAt
    // 1019 takes 973 bytes of padding. The subtraction is unsigned: markerAt must not be smaller
    // than the text before it.
    header += std::string(markerAt - header.size(), 'p');
    cases.push_back({"marker across the first block", header + "\r\n\r\n" + body});
  }
  for (const Case& c : cases) {
    server_.Route("/doc", Reply::Bytes(c.response));
    Outcome got = Get("/doc");
    EXPECT_EQ(1, got.result) << c.what << ": " << got.message;
    EXPECT_EQ(body, got.file) << c.what;
    EXPECT_EQ(c.response.size(), lib_.getBytesTransferred()) << c.what;
  }
}

TEST_F(RemoteFetch, HeaderFetchWritesExactlyTheHeaderBeforeTheBlankLine) {
  std::string header = "HTTP/1.0 200 OK\r\nServer: x\r\nContent-Length: 4";
  // The reply carries a body even to a HEAD request, so the test also shows that bytes after the
  // blank line stay out of the file.
  server_.Route("/small", Reply::Bytes(header + "\r\n\r\nbody"));
  Reply longHeader = Reply::LongHeader(3000, "body");
  server_.Route("/long", longHeader);

  Outcome small = Head("/small");
  EXPECT_EQ(1, small.result) << small.message;
  EXPECT_EQ(header, small.file);
  EXPECT_TRUE(server_.LastRequest().starts_with("HEAD /small HTTP/1.0\r\nHost: 127.0.0.1\r\n"));

  Outcome spanning = Head("/long");
  EXPECT_EQ(1, spanning.result) << spanning.message;
  // LongHeader returns the whole response, so the expected text is cut at the first blank line. At
  // 3000 bytes the header cannot fit one block and has to be collected over several.
  EXPECT_EQ(longHeader.bytes.substr(0, longHeader.bytes.find("\r\n\r\n")), spanning.file);
  // Every block of the header counts, not only the last.
  EXPECT_GE(lib_.getBytesTransferred(), spanning.file.size() + 4);

  Outcome served = Head("/docs/page.htm");
  EXPECT_EQ(1, served.result);
  EXPECT_TRUE(served.file.starts_with("HTTP/1.0 200 OK\r\n")) << served.file;
  // The line break of the last header line is the first half of the blank-line marker, so it is
  // dropped with it.
  EXPECT_FALSE(served.file.ends_with("\r\n"));
}

// Each reply is fetched twice, as a document and as a header, because the two can end differently.
// For /short the header is complete, so Head gives 1, while Get received 4 of the 10 announced
// bytes and gives 0. An error status still leaves the body of the error page in the file.
TEST_F(RemoteFetch, FailedAndCutOffTransfersGiveZeroAndKeepWhatArrived) {
  struct Case {
    const char* path;
    Reply reply;
    const char* message;
    std::string file;
    // The header fetch of the same reply.
    int16_t headResult;
    const char* headMessage;
  };
  const std::string notFound = velquin::testing::NotFoundPage();
  for (const Case& c : {
           Case{"/missing.htm", Reply::File(), "HTTP status 404",
                notFound.substr(notFound.find("\r\n\r\n") + 4), 0, "HTTP status 404"},
           Case{"/closed", Reply::CloseAtOnce(), "no HTTP response", "", 0, "no HTTP response"},
           Case{"/short", Reply::Bytes("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nhalf"),
                "cut off after 4 bytes", "half", 1, kUntouched},
           Case{"/headless", Reply::Bytes("HTTP/1.0 200 OK\r\nContent-Le"), "HTTP header cut off",
                "", 0, "HTTP header cut off"},
           Case{"/garbage", Reply::Bytes("<html>no status line</html>"), "bad HTTP response", "", 0,
                "bad HTTP response"},
           Case{"/moved", Reply::Page(302, "moved", "Location: /x\r\n"), "HTTP status 302", "moved",
                0, "HTTP status 302"},
       }) {
    server_.Route(c.path, c.reply);
    Outcome got = Get(c.path);
    EXPECT_EQ(0, got.result) << c.path;
    EXPECT_EQ(c.message, got.message) << c.path;
    EXPECT_EQ(c.file, got.file) << c.path;

    // A reply of kind File has no bytes of its own here; what the server sends for the missing
    // file is its 404 page.
    const std::string& sent = c.reply.kind == Reply::Kind::File ? notFound : c.reply.bytes;
    Outcome header = Head(c.path);
    EXPECT_EQ(c.headResult, header.result) << c.path;
    EXPECT_EQ(c.headMessage, header.message) << c.path;
    // Where a reply has no blank line, find gives npos and substr returns all of it. So for
    // /headless and /garbage the header file must hold every byte that was sent, although the
    // result is 0.
    EXPECT_EQ(sent.substr(0, sent.find("\r\n\r\n")), header.file) << c.path;
  }
}

TEST_F(RemoteFetch, ChunkedBodiesLoseTheirFramingAndBytesPastTheLengthAreDropped) {
  // Three runs of different letters, 700, 900 and 1500 bytes long, which are 2BC, 384 and 5dc in
  // the hexadecimal of the chunk sizes. A chunk that is lost, doubled or misplaced changes the
  // letters as well as the length.
  const std::string big = std::string(700, 'a') + std::string(900, 'b') + std::string(1500, 'c');
  const std::string chunkedHeader = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* what;
    std::string response;
    size_t pieces;  // sent in pieces of this size, so that the framing is split anywhere
    int16_t result;
    std::string message;
    std::string file;
  };
  // The cut-off message counts decoded bytes only: a chunk of 3 and then 2 of the 16 bytes
  // announced by "10" give 5. The extension and the trailer have separate bounds, since 65000
  // bytes of each in one response pass although together they exceed 64 KiB.
  for (const Case& c : {
           Case{"chunks with an extension and a trailer",
                chunkedHeader + "5\r\nhello\r\n6;name=value\r\n world\r\n0\r\nX-Sum: 1\r\n\r\n", 0,
                1, kUntouched, "hello world"},
           Case{"upper-case sizes, bare line feeds, split in pieces of 3 bytes",
                chunkedHeader + "2BC\n" + big.substr(0, 700) + "\n384\r\n" + big.substr(700, 900) +
                    "\r\n5dc\r\n" + big.substr(1600) + "\r\n0\r\n\r\n",
                3, 1, kUntouched, big},
           Case{"bytes after the last chunk",
                chunkedHeader + "3\r\nabc\r\n0\r\n\r\nHTTP/1.1 200 OK\r\n", 0, 1, kUntouched,
                "abc"},
           Case{"a size that is no number", chunkedHeader + "3\r\nabc\r\nzz\r\n", 0, 0,
                "bad chunked framing", "abc"},
           Case{"no line end after the data", chunkedHeader + "3\r\nabcdef\r\n", 0, 0,
                "bad chunked framing", "abc"},
           Case{"closed before the last chunk", chunkedHeader + "3\r\nabc\r\n10\r\nxy", 0, 0,
                "cut off after 5 bytes", "abcxy"},
           // What the framing does not keep is read up to a bound, then the fetch fails.
           Case{"an extension with no end",
                chunkedHeader + "3\r\nabc\r\n5;" + std::string(70000, 'x'), 1000, 0,
                "chunk extension over 64 KiB", "abc"},
           Case{"a trailer line with no end",
                chunkedHeader + "3\r\nabc\r\n0\r\nX-Sum: " + std::string(70000, 'x'), 1000, 0,
                "chunked trailer over 64 KiB", "abc"},
           Case{"trailer lines with no end",
                chunkedHeader + "3\r\nabc\r\n0\r\n" +
                    [] {
                      std::string lines;
                      // Each line is short and only their sum passes 65536 bytes, so the bound has
                      // to cover the whole trailer and not just a single line.
                      while (lines.size() < 70000)
                        lines += "X-Filler: " + std::to_string(lines.size()) + "\r\n";
                      return lines;
                    }(),
                1000, 0, "chunked trailer over 64 KiB", "abc"},
           Case{"an extension and a trailer just within the bound",
                chunkedHeader + "3;" + std::string(65000, 'e') +
                    "\r\nabc\r\n0\r\nX: " + std::string(65000, 't') + "\r\n\r\n",
                1000, 1, kUntouched, "abc"},
           Case{"bytes past Content-Length",
                "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA BYTES", 0, 1, kUntouched,
                "hello"},
           Case{"no length: up to the close", "HTTP/1.0 200 OK\r\n\r\nup to the close", 0, 1,
                kUntouched, "up to the close"},
       }) {
    Reply reply = Reply::Bytes(c.response);
    reply.chunkBytes = c.pieces;
    server_.Route("/framed", reply);
    Outcome got = Get("/framed");
    EXPECT_EQ(c.result, got.result) << c.what << ": " << got.message;
    EXPECT_EQ(c.message, got.message) << c.what;
    EXPECT_EQ(c.file, got.file) << c.what;
  }
}

TEST_F(RemoteFetch, DocumentsAreCappedBySizeByDefaultAndAsSet) {
  ASSERT_NE(nullptr, lib_.setMaxDocumentSize);
  const std::string body(5000, 'd');
  server_.Route("/sized", Reply::Page(200, body));
  // Without a Content-Length nothing announces the size, so the cap can only take effect on the
  // bytes as they arrive. The file must still end at exactly 1000 bytes.
  server_.Route("/unsized", Reply::Bytes("HTTP/1.0 200 OK\r\n\r\n" + body));
  lib_.setMaxDocumentSize(1000);
  for (const char* path : {"/sized", "/unsized"}) {
    Outcome got = Get(path);
    EXPECT_EQ(0, got.result) << path;
    EXPECT_EQ("document over 1000 bytes", got.message) << path;
    EXPECT_EQ(body.substr(0, 1000), got.file) << path;
  }
  // The cap is inclusive: a document of exactly 5000 bytes passes a cap of 5000.
  lib_.setMaxDocumentSize(5000);
  EXPECT_EQ(body, Get("/unsized").file);
  // The largest cap still fits the message buffer.
  lib_.setMaxDocumentSize(INT64_MAX);
  EXPECT_EQ(body, Get("/sized").file);

  // By default: 64 MiB, and not a byte more.
  lib_.setMaxDocumentSize(0);
  // 4096 bytes more than the default cap of 64 * 1024 * 1024 = 67108864, so the file size below
  // shows that the excess is cut at the exact byte.
  server_.Route("/huge", Reply::Bytes("HTTP/1.0 200 OK\r\n\r\n" +
                                      std::string(TRAILNET_DEFAULT_MAX_DOCUMENT_SIZE + 4096, 'h')));
  Outcome huge = Get("/huge");
  EXPECT_EQ(0, huge.result);
  EXPECT_EQ("document over 67108864 bytes", huge.message);
  EXPECT_EQ(size_t{TRAILNET_DEFAULT_MAX_DOCUMENT_SIZE}, huge.file.size());
}

TEST_F(RemoteFetch, ConnectionResetIsAReceiveFailure) {
  // The header arrives first, the reset later: the fetch has started writing.
  server_.Route("/reset", Reply::ResetAfter("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" +
                                            std::string(3000, 'r')));
  gPump = [&] { std::this_thread::sleep_for(1ms); };
  Outcome got = Get("/reset");
  EXPECT_EQ(0, got.result);
  EXPECT_EQ("recv() failed: " + std::to_string(ECONNRESET), got.message);
  // How much arrives before the reset depends on timing, so only the content is compared: whatever
  // is in the file must be body bytes, with no header text among them. An empty file would pass as
  // well.
  EXPECT_EQ(std::string(got.file.size(), 'r'), got.file);  // what arrived is kept
}

TEST_F(RemoteFetch, ServerThatClosesAtOnceLeavesAnEmptyFileAndCountsNothing) {
  server_.Route("/closed", Reply::CloseAtOnce());
  // Old contents make the empty file below meaningful: the fetch must have emptied it even though
  // no byte was received.
  local_.Write("copy.htm", "old contents");
  Outcome got = Get("/closed");
  EXPECT_EQ(0, got.result);
  EXPECT_EQ("no HTTP response", got.message);
  EXPECT_EQ("", got.file);
  EXPECT_EQ(0u, lib_.getBytesTransferred());
}

TEST_F(RemoteFetch, TricklingServerKeepsThePumpRunningAndStopGivesAPartialFile) {
  const std::string body(40 * 512, 'x');
  // 20480 bytes in 40 pieces with pauses of 20 ms take roughly 0.8 s, which leaves ample time for
  // the stop to land in the middle.
  server_.Route("/slow", Reply::Trickle(body, 512, 20ms));
  std::vector<uint32_t> counts;
  gPump = [&] {
    uint32_t count = lib_.getBytesTransferred();
    if (counts.empty() || counts.back() != count) counts.push_back(count);
    // Still true at every later pump call, so stop may be requested several times within one
    // fetch. The count includes the header, so the file holds somewhat less than the count.
    if (count >= 4096) lib_.stopRemoteFileTransfer();
  };
  Outcome got = Get("/slow");
  EXPECT_EQ(1, got.result);
  EXPECT_EQ(kUntouched, got.message);
  EXPECT_GT(got.file.size(), 0u);
  EXPECT_LT(got.file.size(), body.size());
  EXPECT_EQ(body.substr(0, got.file.size()), got.file);
  EXPECT_GE(counts.size(), 4u);  // the count moved while the pump ran
  EXPECT_GT(gPumpCalls, 20);

  // A stop while idle changes nothing; the next fetch runs whole.
  EXPECT_EQ(1, lib_.stopRemoteFileTransfer());
  gPump = nullptr;
  EXPECT_EQ(kPage, Get("/docs/page.htm").file);
}

TEST_F(RemoteFetch, SecondFetchFromInsideThePumpIsRefusedAndTheFirstGoesOn) {
  const std::string body(10 * 256, 'y');
  server_.Route("/slow", Reply::Trickle(body, 256, 10ms));
  std::string nestedMessage;
  int16_t nestedResult = -1;
  std::string nestedFile = local_.Path() + "nested.htm";
  gPump = [&] {
    // Only the first pump call starts a nested fetch; -1 is a value that neither outcome of a
    // fetch produces.
    if (nestedResult != -1) return;
    char message[TRAILNET_MESSAGE_BUFFER] = "";
    nestedResult = lib_.getRemoteFile("127.0.0.1", "/docs/page.htm", nestedFile.c_str(), message);
    nestedMessage = message;
  };
  Outcome got = Get("/slow");
  EXPECT_EQ(0, nestedResult);
  EXPECT_EQ("File Transfer already in progress.", nestedMessage);
  EXPECT_EQ(1, got.result) << got.message;
  EXPECT_EQ(body, got.file);
  // The refused fetch must not reach the network either: the only request is that of the outer
  // fetch.
  EXPECT_EQ(1u, server_.Requests().size());
  EXPECT_NE(0, ::access(nestedFile.c_str(), F_OK));  // never created
}

// Control bytes or blanks in a host would add lines to the request or garble the Host line, so
// such a host must be refused before anything is sent. The caller sees the same kind of failure as
// for an unknown name.
TEST_F(RemoteFetch, UnknownOrUnsafeHostEndsInTheConnectionFailure) {
  for (const char* host :
       {"no-such-host.invalid", "", "127.0.0.1\r\nX-Injected: 1", "127.0.0.1 extra"}) {
    Outcome got = Get("/docs/page.htm", host);
    EXPECT_EQ(0, got.result) << host;
    EXPECT_TRUE(got.message.starts_with("connect() failed: ")) << got.message;
    // This message ends with a line feed, unlike the time-out message of the same step, and
    // callers see it exactly so.
    EXPECT_TRUE(got.message.ends_with("\n")) << got.message;
  }
  EXPECT_EQ(0u, server_.Requests().size());
  // Nothing listens on 127.0.0.2: refused.
  EXPECT_EQ("connect() failed: " + std::to_string(ECONNREFUSED) + "\n",
            Get("/docs/page.htm", "127.0.0.2").message);
}

TEST_F(RemoteFetch, SilentServerTimesOutWhileThePumpRuns) {
  server_.Route("/silent", Reply::Silent());
  lib_.setTimeOut(1);
  auto started = std::chrono::steady_clock::now();
  Outcome got = Get("/silent");
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(0, got.result);
  EXPECT_EQ("recv() timed out (1 s)", got.message);
  EXPECT_GE(took, 1s);
  // Waiting 1 s in slices of 50 ms gives about 20 pump calls; asking for 10 leaves room for a
  // loaded machine.
  EXPECT_GE(gPumpCalls, 10);  // slices of at most 50 ms

  Outcome header = Head("/silent");
  EXPECT_EQ("recv() timed out (1 s)", header.message);

  // A stop ends the wait, with result 1: the server never answers, and the
  // time-out would give 0.
  lib_.setTimeOut(30);
  // The two fetches before have already counted well past 5. Without the reset the stop would come
  // at the first pump call and not during the wait.
  gPumpCalls = 0;
  gPump = [&] {
    if (gPumpCalls >= 5) lib_.stopRemoteFileTransfer();
  };
  Outcome stopped = Get("/silent");
  EXPECT_EQ(1, stopped.result);
  EXPECT_EQ(kUntouched, stopped.message);
}

TEST_F(RemoteFetch, ConnectionThatIsNeverAcceptedTimesOut) {
  // A listener whose backlog is full drops further connection requests.
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Hosts without a port are fetched from port 80, so the listener has to sit there, on a loopback
  // address of its own that does not collide with the test server.
  address.sin_port = htons(80);
  ::inet_pton(AF_INET, "127.0.0.9", &address.sin_addr);
  ASSERT_EQ(0, ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address));
  ASSERT_EQ(0, ::listen(listener, 0));
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) {
    // Non-blocking, because once the queue is full a blocking connect would hang the test itself.
    // The descriptors stay open until the end so that the queue stays full for both fetches.
    int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers.push_back(filler);
  }
  // Gives the kernel time to finish the handshakes that fill the queue before the fetch tries its
  // own.
  std::this_thread::sleep_for(100ms);
  lib_.setTimeOut(1);
  Outcome got = Get("/docs/page.htm", "127.0.0.9");
  EXPECT_EQ(0, got.result);
  EXPECT_EQ("connect() timed out (1 s)", got.message);
  EXPECT_GE(gPumpCalls, 10);

  // Stopped while connecting: the file is emptied, the result is 1.
  local_.Write("copy.htm", "old");
  gPump = [&] { lib_.stopRemoteFileTransfer(); };
  Outcome stopped = Get("/docs/page.htm", "127.0.0.9");
  EXPECT_EQ(1, stopped.result);
  EXPECT_EQ("", stopped.file);
  for (int fd : fillers) ::close(fd);
  ::close(listener);
}

TEST_F(RemoteFetch, PathWithControlBytesAndBlanksIsEncodedAndLongPathsGoWhole) {
  server_.SetDefaultReply(Reply::Echo());
  // Blanks, control bytes and bytes from 0x7f up become percent escapes, so the line breaks cannot
  // end the request line. The %20 already present stays as it is and does not turn into %2520.
  Get("/a b/c\r\nX-Injected: 1\r\n\r\nd\te\x7f\xc3\xa9.htm?q=1%20");
  EXPECT_EQ(
      "GET /a%20b/c%0D%0AX-Injected:%201%0D%0A%0D%0Ad%09e%7F%C3%A9.htm?q=1%20 HTTP/1.0\r\n"
      "Host: 127.0.0.1\r\nAccept: */*\r\n\r\n",
      server_.LastRequest());

  // 3005 bytes, several times the size of a receive block, so a request built in a buffer of that
  // size would be cut. The echo reply returns the request as the document, which makes the file
  // the request itself.
  std::string longPath = "/" + std::string(3000, 'L') + ".htm";
  Outcome got = Get(longPath);
  EXPECT_EQ(1, got.result);
  EXPECT_EQ("GET " + longPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n", got.file);
}

TEST_F(RemoteFetch, EmptyRelativeAndFragmentPathsAreMadeWholeInTheRequestLine) {
  server_.SetDefaultReply(Reply::Echo());
  struct Case {
    const char* path;
    const char* target;
  };
  // The path is cut at the first # and given a leading slash if it lacks one, so
  // "page.htm?q=1#x#y" becomes "/page.htm?q=1". An escaped %23 is ordinary path text and survives.
  for (const Case& c : {
           Case{nullptr, "/"},
           Case{"", "/"},
           Case{"#top", "/"},
           Case{"docs/page.htm", "/docs/page.htm"},
           Case{"/docs/page.htm#part-2", "/docs/page.htm"},
           Case{"page.htm?q=1#x#y", "/page.htm?q=1"},
           Case{"?q=a b", "/?q=a%20b"},
           Case{"/%23not-a-fragment.htm", "/%23not-a-fragment.htm"},
       }) {
    const std::string shown = c.path ? c.path : "(null)";
    Outcome got = Run(lib_.getRemoteFile, "127.0.0.1", c.path);
    EXPECT_EQ(1, got.result) << shown << ": " << got.message;
    const std::string line = std::string("GET ") + c.target + " HTTP/1.0\r\n";
    EXPECT_TRUE(got.file.starts_with(line)) << shown << " sent " << got.file;
    Run(lib_.getRemoteFileHeader, "127.0.0.1", c.path);
    EXPECT_TRUE(
        server_.LastRequest().starts_with(std::string("HEAD ") + c.target + " HTTP/1.0\r\n"))
        << shown << " sent " << server_.LastRequest();
  }
}

// An exact header of headerBytes bytes before its blank line.
std::string HeaderOfLength(size_t headerBytes) {
  std::string header = "HTTP/1.0 200 OK\r\nX-Pad: ";
  // The fixed text is 24 bytes long, so 65536 takes 65512 bytes of padding. A headerBytes below 24
  // would wrap the unsigned subtraction and ask for an enormous string.
  return header + std::string(headerBytes - header.size(), 'p');
}

TEST_F(RemoteFetch, HeaderOver64KiBFailsAndIsNeverReadOrWrittenWithoutBound) {
  constexpr size_t kLimit = 64 * 1024;
  const std::string body = "<html>after the header</html>";
  struct Case {
    const char* what;
    std::string response;
    bool taken;
  };
  // The endless header: far more than the limit, and no blank line at all.
  std::string endless = "HTTP/1.0 200 OK\r\n";
  while (endless.size() < 4 * 1024 * 1024) endless += "X-More: " + std::string(70, 'm') + "\r\n";
  // The limit counts the header without the 4 bytes of the blank line: 65536 bytes before it still
  // pass, 65537 do not. The endless case shows that the fetch gives up by itself and does not wait
  // for a marker.
  for (const Case& c : {
           Case{"64 KiB exactly", HeaderOfLength(kLimit) + "\r\n\r\n" + body, true},
           Case{"one byte more", HeaderOfLength(kLimit + 1) + "\r\n\r\n" + body, false},
           Case{"endless", endless, false},
       }) {
    server_.Route("/long", Reply::Bytes(c.response));
    // The endless response has no blank line, so header becomes the whole response, and the prefix
    // check further down still works.
    const std::string header = c.response.substr(0, c.response.find("\r\n\r\n"));

    Outcome got = Get("/long");
    if (c.taken) {
      EXPECT_EQ(1, got.result) << c.what << ": " << got.message;
      EXPECT_EQ(body, got.file) << c.what;
    } else {
      EXPECT_EQ(0, got.result) << c.what;
      EXPECT_EQ("HTTP header too long", got.message) << c.what;
      EXPECT_EQ("", got.file) << c.what;  // header bytes never go into a document
      // Two blocks of slack over the limit, 67584 bytes in all, against the more than 4 MiB that
      // the endless response offers.
      EXPECT_LE(lib_.getBytesTransferred(), kLimit + 2 * 1024) << c.what;
    }

    Outcome head = Head("/long");
    if (c.taken) {
      EXPECT_EQ(1, head.result) << c.what << ": " << head.message;
      EXPECT_EQ(header, head.file) << c.what;
    } else {
      EXPECT_EQ(0, head.result) << c.what;
      EXPECT_EQ("HTTP header too long", head.message) << c.what;
      // What had arrived, and no more than one block past the limit.
      EXPECT_GT(head.file.size(), kLimit) << c.what;
      EXPECT_LE(head.file.size(), kLimit + 1024) << c.what;
      EXPECT_TRUE(header.starts_with(head.file)) << c.what;
      EXPECT_LE(lib_.getBytesTransferred(), kLimit + 2 * 1024) << c.what;
    }
  }
}

TEST_F(RemoteFetch, TransferLimitCutsServersThatNeverLetAWaitTimeOut) {
  using Clock = std::chrono::steady_clock;
  // The wait time-out is longer than the transfer limit and than every pause of the servers, so
  // only the limit can end these fetches after 1 s.
  lib_.setTimeOut(3);
  lib_.setTransferLimit(1);
  const std::string body(40, 'b');
  const std::string header = "HTTP/1.0 200 OK\r\nContent-Length: 40";
  Reply headerByteByByte = Reply::Bytes(header + "\r\n\r\n" + body);
  headerByteByByte.chunkBytes = 1;
  headerByteByByte.pause = 150ms;
  server_.Route("/trickle", Reply::Trickle(body, 1, 300ms));
  server_.Route("/header", headerByteByByte);
  // At 1024 bytes a block this is over 19500 blocks, and the pump sleeps 1 ms several times for
  // each. The fetch would run for more than a minute, although data is waiting at almost every
  // receive.
  server_.Route("/busy", Reply::Page(200, std::string(20 * 1000 * 1000, 'f')));
  struct Case {
    const char* what;
    TRAILGET_GetRemoteFile_t fetch;
    const char* path;
    std::string sent;  // what the file holds a prefix of
    int pumpSleepMs;   // a slow caller: the data never makes the fetch wait
  };
  for (const Case& c : {
           Case{"body byte by byte", lib_.getRemoteFile, "/trickle", body, 0},
           Case{"header byte by byte", lib_.getRemoteFileHeader, "/header", header, 0},
           Case{"fast server, slow pump", lib_.getRemoteFile, "/busy", std::string(), 1},
       }) {
    gPump = [&] {
      if (c.pumpSleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(c.pumpSleepMs));
    };
    Clock::time_point started = Clock::now();
    Outcome got = Run(c.fetch, "127.0.0.1", c.path);
    auto took = Clock::now() - started;
    EXPECT_EQ(0, got.result) << c.what;
    // The message shows the limit fired, the file that it cut the transfer
    // short: each would take seconds more.
    EXPECT_EQ("transfer timed out (1 s)", got.message) << c.what;
    EXPECT_GE(took, 1s) << c.what;
    EXPECT_GT(got.file.size(), 0u) << c.what;  // what had arrived stays
    // The /busy case leaves sent empty to avoid a second copy of 20 MB and is compared with a run
    // of f of the same length instead.
    if (!c.sent.empty()) {
      EXPECT_TRUE(c.sent.starts_with(got.file)) << c.what << ": " << got.file;
      EXPECT_LT(got.file.size(), c.sent.size()) << c.what;
    } else {
      EXPECT_EQ(std::string(got.file.size(), 'f'), got.file) << c.what;
      EXPECT_LT(got.file.size(), 20u * 1000 * 1000) << c.what;
    }
  }

  // Without a limit only each wait is timed: a trickle whose pauses stay
  // under the time-out runs to its end.
  gPump = nullptr;
  lib_.setTimeOut(1);
  lib_.setTransferLimit(0);
  // Seven single bytes 250 ms apart take longer in total than the 1 s time-out, while no single
  // wait comes near it.
  server_.Route("/steady", Reply::Trickle("0123456", 1, 250ms));
  Outcome steady = Get("/steady");
  EXPECT_EQ(1, steady.result) << steady.message;
  EXPECT_EQ("0123456", steady.file);
  // A negative limit is no limit either, not one that has already run out.
  lib_.setTransferLimit(-1);
  EXPECT_EQ(kPage, Get("/docs/page.htm").file);
}

TEST_F(RemoteFetch, StopFromThePumpEndsASlowTrickleAtTheNextCheckPoint) {
  const std::string body(30, 's');
  server_.Route("/slow", Reply::Trickle(body, 1, 1000ms));
  std::optional<uint32_t> bytesAtStop;
  // Builds the same reply a second time and subtracts the body, which gives the header size
  // without spelling the header out here. A count above it means that the first body byte has
  // arrived.
  const uint32_t headerBytes =
      static_cast<uint32_t>(Reply::Trickle(body, 1, 1000ms).bytes.size() - body.size());
  gPump = [&] {
    if (!bytesAtStop && lib_.getBytesTransferred() > headerBytes) {
      bytesAtStop = lib_.getBytesTransferred();
      lib_.stopRemoteFileTransfer();
    }
  };
  Outcome got = Get("/slow");
  // Without this a fetch that never reached the body would leave the optional empty, and reading
  // it below would be undefined.
  ASSERT_TRUE(bytesAtStop);
  EXPECT_EQ(1, got.result);
  EXPECT_EQ(kUntouched, got.message);
  EXPECT_EQ(body.substr(0, got.file.size()), got.file);
  // The stop comes with the first body byte and the next is a second away; up to two bytes are
  // tolerated in the file.
  EXPECT_LT(got.file.size(), 3u);
  // It ended before the next byte, a second later, could come.
  EXPECT_EQ(*bytesAtStop, lib_.getBytesTransferred());
}

TEST_F(RemoteFetch, LocalFileThatCannotBeWritten) {
  char message[TRAILNET_MESSAGE_BUFFER];
  std::strcpy(message, kUntouched);
  std::string missingFolder = local_.Path() + "no/such/folder/copy.htm";
  // Calls the export directly, since Get fixes the file name. Opening the file fails here, while
  // the next case opens its file and fails at the write.
  EXPECT_EQ(0, lib_.getRemoteFile("127.0.0.1", "/docs/page.htm", missingFolder.c_str(), message));
  EXPECT_STREQ(kUntouched, message);  // no message for a file that cannot be opened

  // /dev/full is a Linux device that opens normally and fails every write with ENOSPC, which
  // imitates a full disk without filling one.
  EXPECT_EQ(0, lib_.getRemoteFile("127.0.0.1", "/docs/page.htm", "/dev/full", message));
  EXPECT_EQ("write() failed: " + std::to_string(ENOSPC), std::string(message));
}

}  // namespace
}  // namespace velquin::trailnet
