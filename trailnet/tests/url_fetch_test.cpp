// The URL fetch exports of libtrailnet.so against the nginx sites of
// remote_sites.h: http and https on any port and over IPv6, redirects,
// certificates, proxies, compressed bodies, the pump, stop and the limits.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/launch.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temp_dir.h"
#include "trailnet/testing/remote_sites.h"
#include "trailnet/tests/trailnet_library.h"

namespace velquin::trailnet {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::gPump;
using testing::gPumpCalls;
using testing::RunPump;
using testing::TrailnetLibrary;
using velquin::testing::RemoteSites;
using velquin::testing::Reply;
using velquin::testing::RunProgram;
using velquin::testing::TempDir;

// Put into the message buffer before a fetch; finding it there afterwards shows that the library
// wrote no message.
constexpr char kUntouched[] = "(untouched)";
const std::string kPage = "<html><body><a href=\"next.html\">next</a></body></html>\n";

// What one fetch left behind. A result of 1 is success and 0 failure; status stays 0 when no HTTP
// answer was received.
struct Outcome {
  int16_t result;
  std::string message;
  std::string file;
  int32_t status;
  std::string finalUrl;
};

// An environment variable set for one scope.
class ScopedVariable {
 public:
  // Only the pointer to name is kept, so the name must outlive the object; the tests pass
  // literals. The old value is copied before setenv, which may invalidate what getenv returned.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_.empty())
      ::unsetenv(name_);
    else
      ::setenv(name_, old_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string old_;
};

// Each test gets its own library handle and download folder, but the web sites are shared. Run
// makes one fetch and collects everything it left, so a test compares one Outcome instead of
// calling the exports one by one.
class UrlFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests never call through
    // pointers of a library that did not load.
    ASSERT_EQ("", sites_.Error());
    ASSERT_NE(nullptr, lib_.handle) << lib_.loadError;
    ASSERT_NE(nullptr, lib_.getUrl);
    sitesDir_ = sites_.SiteRoot() + "fetch/";
    std::filesystem::create_directories(sitesDir_);
    Write("page.html", kPage);
    // The pump and its counter are globals that outlive a test, so both start afresh here, and
    // every library setting the tests change is put back to a known value.
    gPump = nullptr;
    gPumpCalls = 0;
    lib_.setMessagePump(&RunPump);
    lib_.setTimeOut(10);
    // With zero for both limits, the document of 300,000 bytes further down still arrives whole.
    lib_.setTransferLimit(0);
    lib_.setMaxDocumentSize(0);
    lib_.setCertificateFile(sites_.CertificateAuthorityFile().c_str());
  }
  // The pumps set by tests capture locals of the test body by reference, and those are gone by
  // now, so a later call would touch dead objects.
  void TearDown() override { gPump = nullptr; }

  void Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // server is asked for the page. Binary mode keeps the bytes as given.
    std::ofstream(sitesDir_ + name, std::ios::binary) << bytes;
  }

  Outcome Get(const std::string& url, int32_t messageBytes = TRAILNET_REASON_BUFFER) {
    return Run(lib_.getUrl, url, messageBytes);
  }
  Outcome Head(const std::string& url) {
    return Run(lib_.getUrlHeader, url, TRAILNET_REASON_BUFFER);
  }
  // The document and header exports have the same signature, so one function serves both.
  Outcome Run(TRAILGET_GetUrl_t fetch, const std::string& url, int32_t messageBytes) {
    char message[TRAILNET_REASON_BUFFER];
    std::strcpy(message, kUntouched);
    std::string file = local_.Path() + "copy.html";
    int16_t result = fetch(url.c_str(), file.c_str(), message, messageBytes);
    // Final URL and status are asked for right after the fetch, because a further fetch would
    // replace them.
    char finalUrl[1024] = "";
    lib_.getFinalUrl(finalUrl, sizeof finalUrl);
    return {result, message, local_.Read("copy.html"), lib_.getFinalStatus(), finalUrl};
  }

  RemoteSites& sites_ = RemoteSites::Shared();
  std::string sitesDir_;
  TempDir local_;
  TrailnetLibrary lib_;
};

TEST_F(UrlFetch, DocumentsArriveOverHttpAndHttpsOnAnyPortAndOverIpv6) {
  for (const char* url : {
           "http://good.test/fetch/page.html",
           "https://good.test/fetch/page.html",
           "http://www.good.test:8080/fetch/page.html",
           "https://other.test:8443/fetch/page.html#part",
           "https://v6.test/fetch/page.html",
           "http://[::1]:8080/fetch/page.html",
           "https://127.0.0.1/fetch/page.html",
       }) {
    Outcome got = Get(url);
    EXPECT_EQ(1, got.result) << url << ": " << got.message;
    EXPECT_EQ(kUntouched, got.message) << url;
    EXPECT_EQ(kPage, got.file) << url;
    EXPECT_EQ(200, got.status) << url;
    // The fragment is not part of the final URL. Without a '#', find gives npos and substr keeps
    // the whole URL.
    EXPECT_EQ(std::string(url).substr(0, std::string(url).find('#')), got.finalUrl);
  }
  EXPECT_GT(gPumpCalls, 0);
  EXPECT_GE(lib_.getBytesTransferred(), kPage.size());

  Outcome plain = Head("http://good.test/fetch/page.html");
  EXPECT_EQ(1, plain.result) << plain.message;
  EXPECT_TRUE(plain.file.starts_with("HTTP/1.1 200 OK\r\n")) << plain.file;
  EXPECT_NE(std::string::npos, plain.file.find("\r\nContent-Type: text/html\r\n"));
  // The blank line that ends the header is not stored, nor is the line break of the last field.
  EXPECT_FALSE(plain.file.ends_with("\r\n"));
  Outcome secure = Head("https://good.test/fetch/page.html");
  EXPECT_EQ(1, secure.result) << secure.message;
  // HTTP/2 has no reason phrase, so the comparison stops at the code.
  EXPECT_TRUE(secure.file.starts_with("HTTP/2 200")) << secure.file;
}

TEST_F(UrlFetch, RedirectsAreFollowedUpToTenAndALoopIsAnError) {
  struct Case {
    std::string url;
    int16_t result;
    std::string message;
    std::string finalUrl;
    std::string file;
  };
  // /chain/10 reaches /chain/0 with its tenth redirect, the last one allowed; /chain/11 would need
  // an eleventh. The next two cases cross from http to https and from https to http on another
  // host.
  for (const Case& c : {
           Case{"http://good.test/chain/10", 1, kUntouched, "http://good.test/chain/0",
                "<html>end of the chain</html>\n"},
           Case{"http://good.test/secure/", 1, kUntouched, "https://good.test/secure/",
                "<html><body>secure</body></html>\n"},
           Case{"https://good.test/moved/fetch/page.html", 1, kUntouched,
                "http://other.test/fetch/page.html", kPage},
           Case{"http://good.test/chain/11", 0, "more than 10 redirects", "", ""},
           Case{"https://good.test/loop/a", 0, "redirect loop", "https://good.test/loop/a", ""},
       }) {
    Outcome got = Get(c.url);
    EXPECT_EQ(c.result, got.result) << c.url << ": " << got.message;
    EXPECT_EQ(c.message, got.message) << c.url;
    // An empty finalUrl in the table means that it is not compared, as for /chain/11.
    if (!c.finalUrl.empty()) {
      EXPECT_EQ(c.finalUrl, got.finalUrl) << c.url;
    }
    EXPECT_EQ(c.file, got.file) << c.url;  // the redirects' own bodies are not kept
  }
  // When the limit is hit, the status remains that of the last redirect received.
  EXPECT_EQ(301, Get("http://good.test/chain/11").status);
}

TEST_F(UrlFetch, ErrorStatusesFailWithTheirReasonAndTheErrorPageIsKept) {
  struct Case {
    const char* url;
    int status;
    const char* message;
  };
  // The https answers come over HTTP/2, whose status line carries no reason phrase, so the text in
  // the message cannot be taken from that line.
  for (const Case& c : {
           Case{"https://good.test/fetch/missing.html", 404, "404 Not Found"},
           Case{"http://good.test/gone/page.html", 410, "410 Gone"},
           Case{"https://good.test/error/page.html", 500, "500 Internal Server Error"},
           Case{"http://good.test/busy/page.html", 429, "429 Too Many Requests"},
       }) {
    Outcome got = Get(c.url);
    EXPECT_EQ(0, got.result) << c.url;
    EXPECT_EQ(c.message, got.message) << c.url;
    EXPECT_EQ(c.status, got.status) << c.url;
    // A failed result does not mean an empty file: the server's error page, which names the code,
    // was stored.
    EXPECT_NE(std::string::npos, got.file.find(std::to_string(c.status))) << got.file;
    Outcome header = Head(c.url);
    EXPECT_EQ(c.message, header.message) << c.url;
    // The leading blank matches the code in both "HTTP/1.1 404" and "HTTP/2 404".
    EXPECT_NE(std::string::npos, header.file.find(" " + std::to_string(c.status))) << header.file;
  }
}

TEST_F(UrlFetch, CertificatesAreVerifiedAgainstTheStoreOrTheGivenAuthority) {
  struct Case {
    const char* url;
    const char* message;
  };
  // Verification fails before a request is sent, hence no status and no file content.
  for (const Case& c : {
           Case{"https://expired.test/fetch/page.html", "certificate has expired"},
           Case{"https://wronghost.test/fetch/page.html", "certificate is for another host"},
       }) {
    Outcome got = Get(c.url);
    EXPECT_EQ(0, got.result) << c.url;
    EXPECT_EQ(c.message, got.message) << c.url;
    EXPECT_EQ("", got.file) << c.url;
    EXPECT_EQ(0, got.status) << c.url;
  }
  // The system's store does not know the test authority.
  lib_.setCertificateFile(nullptr);
  Outcome untrusted = Get("https://good.test/fetch/page.html");
  EXPECT_EQ(0, untrusted.result);
  EXPECT_EQ("certificate is not trusted", untrusted.message);
  {
    // The variable is set long after the library was loaded, so it has to be honoured at the time
    // of the fetch. It is gone again at the end of the block, and the last fetch is refused like
    // the first.
    ScopedVariable variable("SSL_CERT_FILE", sites_.CertificateAuthorityFile());
    EXPECT_EQ(kPage, Get("https://good.test/fetch/page.html").file);
  }
  lib_.setCertificateFile("");
  EXPECT_EQ("certificate is not trusted", Get("https://good.test/fetch/page.html").message);
}

// The file is trusted besides the system's store, whose folder of hashed
// authorities stays: a private copy of that folder holds the test authority
// here, and a file naming another authority does not hide it.
TEST_F(UrlFetch, TheCertificateFileAddsToTheSystemsStore) {
  const std::string openssl = FindProgramOnPath("openssl");
  ASSERT_FALSE(openssl.empty());
  const std::string folder = local_.Path() + "certs/";
  const std::string other = local_.Path() + "other.pem";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(sites_.CertificateAuthorityFile(), folder + "test-authority.pem");
  // OpenSSL finds an authority in a folder by a file name made from the hash of its subject.
  // Without the links that rehash creates, the copied file would go unnoticed.
  ASSERT_EQ(0, RunProgram({openssl, "rehash", folder}).status);
  // A self-signed certificate that did not sign any of the test sites, so trusting it alone could
  // not make the fetch succeed.
  ASSERT_EQ(0, RunProgram({openssl, "req", "-x509", "-newkey", "ec", "-pkeyopt",
                           "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                           local_.Path() + "other.key", "-out", other, "-days", "1", "-subj",
                           "/CN=Another Authority"})
                   .status);
  // The bind mount needs the right to mount and hides the system's folder from every process in
  // this mount namespace. Nothing between here and the umount may leave the test early, which is
  // why the outcome is checked only after it.
  ASSERT_EQ(0, ::mount(folder.c_str(), "/etc/ssl/certs", nullptr, MS_BIND, nullptr))
      << std::strerror(errno);
  lib_.setCertificateFile(other.c_str());
  Outcome got = Get("https://good.test/fetch/page.html");
  ::umount("/etc/ssl/certs");
  EXPECT_EQ(1, got.result) << got.message;
  EXPECT_EQ(kPage, got.file);
}

TEST_F(UrlFetch, UrlsThatCannotBeFetchedAndServersThatCannotBeReached) {
  struct Case {
    std::string url;
    const char* message;
  };
  // A URL with a foreign scheme is told apart from one with no scheme at all, and port 99999 is
  // above the highest port, 65535. The last case speaks TLS to a port that serves plain http.
  for (const Case& c : {
           Case{"ftp://good.test/page.html", "not an http or https URL"},
           Case{"mailto:someone@good.test", "not an http or https URL"},
           Case{"page.html", "bad URL"},
           Case{"", "bad URL"},
           Case{"http://good.test:99999/", "bad URL"},
           Case{"http://nowhere.test/page.html", "host not found"},
           Case{"http://127.0.0.3/page.html", "connection refused"},
           Case{"https://127.0.0.1:8080/page.html", "TLS handshake failed"},
       }) {
    Outcome got = Get(c.url);
    EXPECT_EQ(0, got.result) << c.url;
    EXPECT_EQ(c.message, got.message) << c.url;
    EXPECT_EQ(0, got.status) << c.url;
  }
  // Nothing written beyond the caller's buffer, and the reason cut to fit.
  char small[8];
  std::memset(small, 'x', sizeof small);
  std::string file = local_.Path() + "copy.html";
  // The library is told of 5 bytes while the array has 8, so a write past the limit would show in
  // small[5] and still stay inside the array. "host not found" is cut to four characters plus the
  // terminating zero.
  EXPECT_EQ(0, lib_.getUrl("http://nowhere.test/", file.c_str(), small, 5));
  EXPECT_STREQ("host", small);
  EXPECT_EQ('x', small[5]);
  // The local file that cannot be created.
  char message[TRAILNET_REASON_BUFFER] = "";
  EXPECT_EQ(0, lib_.getUrl("http://good.test/fetch/page.html", "/no/such/folder/copy.html", message,
                           sizeof message));
  EXPECT_STREQ("cannot create the local file: No such file or directory", message);
}

TEST_F(UrlFetch, BlanksAndControlBytesInTheUrlArePercentEncoded) {
  sites_.Scripted().Route("/echo%20me/a%0D%0AX-Injected:%201", Reply::Echo());
  // Sent raw, the CR LF would end the request line and make the rest a header field of its own.
  // Encoded, it stays in the path; the fragment is not sent.
  Outcome got = Get("http://scripted.test/echo me/a\r\nX-Injected: 1#frag");
  EXPECT_EQ(1, got.result) << got.message;
  // The scripted route echoes the request as the body, so the stored file shows what went over the
  // wire.
  EXPECT_TRUE(got.file.starts_with("GET /echo%20me/a%0D%0AX-Injected:%201 HTTP/1.1\r\n"))
      << got.file;
  EXPECT_EQ(std::string::npos, got.file.find("\r\nX-Injected"));
}

TEST_F(UrlFetch, CompressedBodiesAreStoredDecoded) {
  std::string text;
  // Only 50 different lines repeat until 300,000 bytes are reached, so the text compresses well
  // and still has a size worth decoding in several steps.
  for (int i = 0; text.size() < 300 * 1000; ++i) text += "line " + std::to_string(i % 50) + "\n";
  Write("long.txt", text);
  Outcome got = Get("https://good.test/fetch/long.txt");
  ASSERT_EQ(1, got.result) << got.message;
  EXPECT_EQ(text, got.file);
  // It did come compressed.
  Outcome header = Head("https://good.test/fetch/long.txt");
  // HTTP/2 field names are sent in lower case, unlike the Content-Type found in the HTTP/1.1
  // header above.
  EXPECT_NE(std::string::npos, header.file.find("\r\ncontent-encoding: gzip")) << header.file;
}

TEST_F(UrlFetch, ProxiesComeFromTheEnvironment) {
  // A client sends a proxy the whole URL in the request line, so the route is the URL and not just
  // its path.
  sites_.Scripted().Route("http://good.test/fetch/page.html", Reply::Echo());
  {
    ScopedVariable proxy("http_proxy", "http://scripted.test:80");
    Outcome got = Get("http://good.test/fetch/page.html");
    EXPECT_EQ(1, got.result) << got.message;
    EXPECT_TRUE(got.file.starts_with("GET http://good.test/fetch/page.html HTTP/1.1\r\n"))
        << got.file;
    // http_proxy is still set here; getting the real page instead of the echo shows that no_proxy
    // wins for this host.
    ScopedVariable bypass("no_proxy", "good.test");
    EXPECT_EQ(kPage, Get("http://good.test/fetch/page.html").file);
  }
  {
    // The scripted server refuses the tunnel that https asks of a proxy.
    sites_.Scripted().Route("good.test:443", Reply::Page(403, "no tunnels"));
    ScopedVariable proxy("https_proxy", "http://scripted.test:80");
    Outcome got = Get("https://good.test/fetch/page.html");
    EXPECT_EQ(0, got.result);
    // For https the proxy first sees only a CONNECT with host and port, which is also the key of
    // the route above.
    EXPECT_TRUE(sites_.Scripted().LastRequest().starts_with("CONNECT good.test:443 HTTP/1.1\r\n"))
        << sites_.Scripted().LastRequest();
  }
  // Both scopes have ended and restored the environment, so this fetch goes straight to the site.
  EXPECT_EQ(kPage, Get("https://good.test/fetch/page.html").file);
}

TEST_F(UrlFetch, TimeOutTransferLimitAndStopWhileThePumpRuns) {
  // The page answers after 3 s: the time-out came first.
  lib_.setTimeOut(1);
  Outcome slow = Get("https://good.test/slow/page.html");
  EXPECT_EQ(0, slow.result);
  EXPECT_EQ("timed out after 1 s", slow.message);
  // One second in slices of 50 ms makes about 20 calls; asking for 10 leaves room for a slow
  // machine.
  EXPECT_GE(gPumpCalls, 10);  // slices of at most 50 ms

  lib_.setTimeOut(10);
  lib_.setTransferLimit(1);
  // Forty bytes at 200 ms each take about 8 s, so data keeps arriving and it is the 1 s transfer
  // limit, not the 10 s time-out, that ends the fetch. The two have different messages.
  sites_.Scripted().Route("/trickle", Reply::Trickle(std::string(40, 't'), 1, 200ms));
  Outcome trickle = Get("http://scripted.test/trickle");
  EXPECT_EQ(0, trickle.result);
  EXPECT_EQ("transfer timed out (1 s)", trickle.message);
  // What arrived before the limit stays in the file.
  EXPECT_GT(trickle.file.size(), 0u);
  EXPECT_LT(trickle.file.size(), 40u);

  lib_.setTransferLimit(0);
  // The fetches above have already raised the counter, so without this reset the pump would stop
  // the next one at its first call.
  gPumpCalls = 0;
  gPump = [&] {
    if (gPumpCalls >= 5) lib_.stopRemoteFileTransfer();
  };
  Outcome stopped = Get("https://good.test/slow/page.html");
  // A stop asked for by the caller counts as success: the result is 1 and no message is written.
  EXPECT_EQ(1, stopped.result);
  EXPECT_EQ(kUntouched, stopped.message);
  EXPECT_EQ("", stopped.file) << "stopped before the answer came";
}

TEST_F(UrlFetch, OneFetchAtATimeWhicheverExportStartsIt) {
  sites_.Scripted().Route("/trickle", Reply::Trickle(std::string(10, 't'), 1, 20ms));
  std::string nestedMessage;
  int16_t nestedResult = -1;
  // The pump runs inside the outer fetch, so the call made here starts while that one is in
  // progress.
  gPump = [&] {
    // -1 is neither result of a fetch and marks that the nested call has not returned yet; later
    // pump calls then do nothing.
    if (nestedResult != -1) return;
    char message[TRAILNET_REASON_BUFFER] = "";
    std::string nested = local_.Path() + "nested.html";
    nestedResult =
        lib_.getUrl("http://good.test/fetch/page.html", nested.c_str(), message, sizeof message);
    nestedMessage = message;
  };
  char message[TRAILNET_MESSAGE_BUFFER] = "";
  std::string file = local_.Path() + "old.html";
  // The outer transfer uses the older export and the nested one getUrl, so the refusal shows that
  // both share one busy state. The outer transfer still succeeds.
  EXPECT_EQ(1, lib_.getRemoteFile("scripted.test", "/trickle", file.c_str(), message)) << message;
  EXPECT_EQ(0, nestedResult);
  EXPECT_EQ("File Transfer already in progress.", nestedMessage);
}

TEST_F(UrlFetch, ConnectionResetAndDocumentsOverTheCap) {
  // The header promises 100000 bytes but only 3000 follow before the reset, so the document cannot
  // pass for complete.
  sites_.Scripted().Route("/reset",
                          Reply::ResetAfter("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" +
                                            std::string(3000, 'r')));
  gPump = [] { std::this_thread::sleep_for(1ms); };
  Outcome reset = Get("http://scripted.test/reset");
  EXPECT_EQ(0, reset.result);
  EXPECT_EQ("connection reset", reset.message);

  const std::string big(5000, 'b');
  Write("big.bin", big);
  // 1388 is the chunk size in hexadecimal, 5000 bytes, the length of big. A chunked answer
  // announces no total length, so the cap must be applied while the bytes arrive.
  sites_.Scripted().Route("/chunked",
                          Reply::Bytes("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n"
                                       "\r\n1388\r\n" +
                                       big + "\r\n0\r\n\r\n"));
  lib_.setMaxDocumentSize(1000);
  for (const char* url : {"https://good.test/fetch/big.bin", "http://scripted.test/chunked"}) {
    Outcome got = Get(url);
    EXPECT_EQ(0, got.result) << url;
    EXPECT_EQ("document over 1000 bytes", got.message) << url;
    // The file is cut exactly at the cap, even if a received block reaches beyond it.
    EXPECT_EQ(big.substr(0, 1000), got.file) << url;
  }
  // The cap is inclusive: 5000 bytes pass under a limit of 5000. For the chunked answer only the
  // decoded bytes count, not the chunk sizes and line breaks around them.
  lib_.setMaxDocumentSize(5000);
  EXPECT_EQ(big, Get("https://good.test/fetch/big.bin").file);
  EXPECT_EQ(big, Get("http://scripted.test/chunked").file);
}

}  // namespace
}  // namespace velquin::trailnet
