#pragma once
// Web sites for tests of remote fetches and remote link checks, on the
// private loopback of private_network.h only: nginx serving http and https
// under several host names with certificates of a test authority made here
// (openssl), and the scripted HttpTestServer for what nginx cannot play.
//
// Start: call EnterPrivateNetwork() first (test_main.cpp does), then
//
//   RemoteSites& sites = RemoteSites::Shared();  // started on first use
//   ASSERT_EQ("", sites.Error());
//
// Shared() starts the sites once per program, in well under a second, and
// stops them at exit; a program of its own (a bench) may instead make a
// RemoteSites with other Options and Start() it. nginx ends with the
// program, also when it dies.
//
// Host names (in the private /etc/hosts; CertificateAuthorityFile() trusts
// their certificates):
//   good.test, www.good.test, other.test   127.0.0.1 (and ::1 for v6.test):
//                     http on ports 80 and 8080, https (HTTP/2) on 443 and 8443
//   v6.test           ::1 only, the same ports and routes
//   expired.test      https whose certificate expired in 2020
//   wronghost.test    https with the certificate of good.test
//   scripted.test     127.0.0.2, http on port 80: Scripted(), HTTP/1.0
//   siteN.bench.test  N = 1 .. Options::benchHosts: every answer after
//                     Options::delayMs, http and https
//   nowhere.test      does not resolve ("host not found")
//
// Routes on good.test, www.good.test, other.test, v6.test, expired.test and
// wronghost.test (http and https alike):
//   /FILE              files under SiteRoot() (a test writes its own there);
//                      text, HTML and JSON go gzip-compressed to clients that
//                      ask; a missing file is 404
//   /gone/...          410            /error/...      500
//   /busy/...          429 with "Retry-After: 1"
//   /unavailable/...   503 without Retry-After
//   /nohead/...        405 to HEAD, 200 "<html>nohead</html>" to GET
//   /headfails/...     501 to HEAD, 200 to GET
//   /chain/N           301 to /chain/N-1 (N = 1 .. 12); /chain/0 is 200
//   /loop/a, /loop/b   301 to each other
//   /moved/PATH        301 to http://other.test/PATH
//   /secure/PATH       http: 301 to https://HOST/PATH; https: the file
//   /slow/...          200 "slow" after 3 s
//   /query/...         200 with a query "id=..." in the URL, 404 without
//   /unless/...        410 with a query "gone=..." in the URL, 200 without
// Routes on siteN.bench.test, each answered after Options::delayMs:
//   /ok/...  200 "ok"    /missing/...  404    /redirect/X  301 to /ok/X
//   /query/...  200 "ok" with a query "id=..." in the URL, 404 at once without
//
// Every request nginx answered is in Requests(), with its connection, so
// that a test or bench counts connections and requests at once per host.

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "trailnet/testing/http_test_server.h"

namespace velquin::testing {

struct LoggedRequest {
  double start = 0, end = 0;  // seconds since the epoch, to the millisecond
  std::string host;           // as the request named it
  std::string method;
  std::string target;  // the request target as sent
  int status = 0;
  long connection = 0;  // nginx's serial number of the connection
  int port = 0;
};

class RemoteSites {
 public:
  struct Options {
    int benchHosts = 3;
    int delayMs = 20;
  };

  // The sites of this program, started on the first call.
  static RemoteSites& Shared();

  RemoteSites();
  ~RemoteSites();  // stops
  RemoteSites(const RemoteSites&) = delete;
  RemoteSites& operator=(const RemoteSites&) = delete;

  // Makes the certificates, maps the host names and starts nginx and the
  // scripted server. False with Error() when something could not be done.
  bool Start(const Options& options);
  void Stop();
  const std::string& Error() const { return error_; }

  // The PEM file of the test authority that signed every certificate.
  std::string CertificateAuthorityFile() const;
  // The folder nginx serves files from; ends with "/".
  std::string SiteRoot() const;
  // The server behind scripted.test.
  HttpTestServer& Scripted() { return scripted_; }
  const Options& Settings() const { return options_; }

  // The requests nginx answered so far, in the order they ended.
  std::vector<LoggedRequest> Requests() const;
  // The same with every request whose answer has come before the call:
  // nginx writes a request's line after its answer has gone, so the last
  // lines of a run may come a moment after the client has its answers. It
  // asks nginx for a page of its own and waits for that line.
  std::vector<LoggedRequest> SettledRequests() const;

 private:
  bool MakeCertificates();
  bool WriteServerConfiguration();
  bool StartServer();
  bool MapHostNames();
  bool Fail(const std::string& what);

  Options options_;
  std::string work_;  // ends with "/"
  std::string error_;
  pid_t nginx_ = -1;
  HttpTestServer scripted_;
};

}  // namespace velquin::testing
