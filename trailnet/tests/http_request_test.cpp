/*
 * Checks the pieces of a fetch that can be tried without a server: encoding a path and building
 * the request text from it, turning a host string into a socket address, fitting messages into
 * their buffer, and counting bytes. Most tests walk a table of inputs and expected results and
 * print the input on a mismatch, so that the failing row can be found. The tests share no state,
 * and the address rows use numeric addresses or malformed text, not names to look up.
 */
#include "trailnet/http_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "trailnet/fetch_messages.h"
#include "trailnet/host_address.h"
#include "trailnet/transfer_state.h"

namespace velquin::trailnet {
namespace {

// Bytes up to the blank and from 0x7f upwards become a percent sign and two upper-case hex digits;
// the rest pass unchanged. The percent sign passes too, so a path that is already encoded is not
// encoded twice. With CR and LF encoded, a path cannot end the request line and start header
// lines.
TEST(EncodeRequestPath, ControlBytesBlanksAndHighBytesAreEncoded) {
  struct Case {
    // These are std::string so that a row can hold a NUL byte. That row gives its length, 5, since
    // a plain literal would end at the NUL.
    std::string path, encoded;
  };
  for (const Case& c : {
           Case{"/docs/index.htm", "/docs/index.htm"},
           Case{"/a b.htm", "/a%20b.htm"},
           Case{"/x\r\nHost: evil\r\n\r\n", "/x%0D%0AHost:%20evil%0D%0A%0D%0A"},
           Case{std::string("/n\0ul", 5), "/n%00ul"},
           Case{"/\x01\x1f!~\x7f\x80\xff", "/%01%1F!~%7F%80%FF"},
           Case{"/already%20encoded?q=a&b=%41#frag", "/already%20encoded?q=a&b=%41#frag"},
           Case{"", ""},
       }) {
    EXPECT_EQ(c.encoded, EncodeRequestPath(c.path)) << c.path;
  }
}

TEST(BuildHttpRequest, RequestLineThenHostThenAccept) {
  // The path is given with a blank and must arrive as %20, which shows that the builder encodes
  // it. The empty line at the end closes the header.
  EXPECT_EQ("GET /a%20b HTTP/1.0\r\nHost: www.site.test\r\nAccept: */*\r\n\r\n",
            BuildHttpRequest("GET", "www.site.test", "/a b"));
  EXPECT_EQ("HEAD / HTTP/1.0\r\nHost: 10.0.0.1\r\nAccept: */*\r\n\r\n",
            BuildHttpRequest("HEAD", "10.0.0.1", "/"));
}

TEST(HostAddress, PlainTextOnlyAndDottedAddresses) {
  EXPECT_TRUE(IsPlainHostText("www.site-1.test"));
  // Blanks, control bytes, DEL and bytes above 0x7f are each enough to refuse a host text.
  for (const char* host : {"a b", "a\rb", "a\nb", "a\tb", "\x7f", "h\xc3\xa9"})
    EXPECT_FALSE(IsPlainHostText(host)) << host;
  struct Case {
    const char* host;
    const char* address;  // as inet_ntop writes it
    uint16_t port;
  };
  for (const Case& c : {
           Case{"127.0.0.1", "127.0.0.1", 80},
           Case{"10.0.1.2", "10.0.1.2", 80},
           Case{"127.0.0.1:8765", "127.0.0.1", 8765},
           Case{"[::1]:8080", "::1", 8080},
           Case{"[::1]", "::1", 80},
           Case{"::1", "::1", 80},
           Case{"127.1", "127.0.0.1", 80},
           Case{"127.0.0.1\r\nX: y", "255.255.255.255", 80},
           Case{"", "255.255.255.255", 80},
           Case{"127.0.0.1:", "255.255.255.255", 80},
           Case{"127.0.0.1:0", "255.255.255.255", 80},
           Case{"127.0.0.1:65536", "255.255.255.255", 80},
           Case{"127.0.0.1:8x", "255.255.255.255", 80},
           Case{"[::1]8080", "255.255.255.255", 80},
           Case{"[::1", "255.255.255.255", 80},
       }) {
    ServerAddress server = ResolveHost(c.host);
    char text[INET6_ADDRSTRLEN] = "";
    uint16_t port = 0;
    // The family decides which structure the stored address is read as. The port is in network
    // byte order in both, hence ntohs.
    if (server.Family() == AF_INET) {
      auto* in = reinterpret_cast<const sockaddr_in*>(server.Get());
      ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
      port = ntohs(in->sin_port);
    } else {
      auto* in6 = reinterpret_cast<const sockaddr_in6*>(server.Get());
      ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
      port = ntohs(in6->sin6_port);
    }
    EXPECT_STREQ(c.address, text) << c.host;
    EXPECT_EQ(c.port, port) << c.host;
  }
}

TEST(FetchMessages, EveryMessageFitsTheCallersBufferWithItsNul) {
  char buffer[64];
  // snprintf returns the full length without the NUL, even if it had to cut the text. Strictly
  // less than the limit therefore leaves room for the NUL.
  auto fits = [&](int length) { return length >= 0 && length < int(kMessageBufferBytes); };
  const int largeErrno = 4095;  // the kernel's highest error number
  EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, "%s", kAlreadyInProgress)));
  EXPECT_EQ(34u, std::string(kAlreadyInProgress).size());
  for (const char* format : {kSocketFailed, kConnectFailed, kSendFailed, kRecvFailed, kWriteFailed})
    EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, format, largeErrno))) << format;
  // INT_MAX prints as ten digits, the widest a time-out that is not negative can be.
  for (const char* format :
       {kLookupTimedOut, kConnectTimedOut, kSendTimedOut, kRecvTimedOut, kTransferTimedOut})
    EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, format, INT_MAX))) << format;
  EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, kBadStatus, 999)));
  // Up to 10 TB cut off.
  EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, kBodyCutOff, 9999999999999ULL)));
  for (const char* text : {kNoResponse, kBadResponse, kHeaderCutOff, kHeaderTooLong, kBadChunks,
                           kChunkExtensionTooLong, kChunkTrailerTooLong})
    EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, "%s", text))) << text;
}

TEST(TransferState, CountGoesPast4GiBAndTheExportWrapsAsItsTypeDoes) {
  struct Case {
    uint64_t added;
    uint32_t exported;
  };
  // The export keeps the low 32 bits: 4 GiB plus 1024 gives 1024, and 5000000000 gives 705032704.
  for (const Case& c : {
           Case{0, 0},
           Case{0xffffffffull, 0xffffffffu},
           Case{0x100000000ull, 0},
           Case{0x100000000ull + 1024, 1024},
           Case{5ull * 1000 * 1000 * 1000, static_cast<uint32_t>(5000000000ull - 0x100000000ull)},
       }) {
    TransferState state;
    // In blocks, as a fetch adds them.
    for (uint64_t left = c.added; left > 0;) {
      // A block is at most 2 GiB, so 5000000000 goes in as two blocks of 2147483648 and one of
      // 705032704.
      uint64_t block = std::min<uint64_t>(left, 1ull << 31);
      state.bytesTransferred.fetch_add(block);
      left -= block;
    }
    EXPECT_EQ(c.added, state.bytesTransferred.load());
    EXPECT_EQ(c.exported, state.ExportedByteCount()) << c.added;
  }
}

}  // namespace
}  // namespace velquin::trailnet
