#include "trailnet/http_request.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "trailnet/fetch_messages.h"
#include "trailnet/host_address.h"
#include "trailnet/transfer_state.h"

namespace velquin::trailnet {
namespace {

TEST(EncodeRequestPath, ControlBytesBlanksAndHighBytesAreEncoded) {
  struct Case {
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
  EXPECT_EQ("GET /a%20b HTTP/1.0\r\nHost: www.site.test\r\nAccept: */*\r\n\r\n",
            BuildHttpRequest("GET", "www.site.test", "/a b"));
  EXPECT_EQ("HEAD / HTTP/1.0\r\nHost: 10.0.0.1\r\nAccept: */*\r\n\r\n",
            BuildHttpRequest("HEAD", "10.0.0.1", "/"));
}

TEST(HostAddress, PlainTextOnlyAndDottedAddresses) {
  EXPECT_TRUE(IsPlainHostText("www.site-1.test"));
  for (const char* host : {"a b", "a\rb", "a\nb", "a\tb", "\x7f", "h\xc3\xa9"})
    EXPECT_FALSE(IsPlainHostText(host)) << host;
  EXPECT_EQ(htonl(0x7f000001), ResolveHost("127.0.0.1").s_addr);
  EXPECT_EQ(htonl(0x0a000102), ResolveHost("10.0.1.2").s_addr);
  EXPECT_EQ(INADDR_NONE, ResolveHost("127.0.0.1\r\nX: y").s_addr);
  EXPECT_EQ(INADDR_NONE, ResolveHost("").s_addr);
}

TEST(FetchMessages, EveryMessageFitsTheCallersBufferWithItsNul) {
  char buffer[64];
  auto fits = [&](int length) { return length >= 0 && length < int(kMessageBufferBytes); };
  const int largeErrno = 4095;  // the kernel's highest error number
  EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, "%s", kAlreadyInProgress)));
  EXPECT_EQ(34u, std::string(kAlreadyInProgress).size());
  for (const char* format : {kSocketFailed, kConnectFailed, kSendFailed, kRecvFailed, kWriteFailed})
    EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, format, largeErrno))) << format;
  for (const char* format :
       {kLookupTimedOut, kConnectTimedOut, kSendTimedOut, kRecvTimedOut, kTransferTimedOut})
    EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, format, INT_MAX))) << format;
  EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, kBadStatus, 999)));
  // Up to 10 TB cut off.
  EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, kBodyCutOff, 9999999999999ULL)));
  for (const char* text : {kNoResponse, kBadResponse, kHeaderCutOff, kHeaderTooLong})
    EXPECT_TRUE(fits(std::snprintf(buffer, sizeof buffer, "%s", text))) << text;
}

TEST(TransferState, CountGoesPast4GiBAndTheExportWrapsAsItsTypeDoes) {
  struct Case {
    uint64_t added;
    uint32_t exported;
  };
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
