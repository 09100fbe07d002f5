/*
 * Runs test web sites on the loopback: an nginx child process that answers http and https for
 * several names, and a scripted server on an address of its own. Start builds everything in a
 * fresh work folder, in the order certificates, nginx.conf, host names, servers, and ends at the
 * first step that fails, with the reason in error_. nginx logs the requests it answers to a file
 * there, which Requests parses and SettledRequests reads once a marker request has shown up in it.
 * Stop ends both servers and deletes the folder, so read the log and the certificate files before
 * calling it.
 */
#include "trailnet/testing/remote_sites.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/directories.h"
#include "platform/launch.h"
#include "trailnet/testing/private_network.h"

namespace velquin::testing {
namespace {

constexpr char kNginxEchoModule[] = "/usr/lib/nginx/modules/ngx_http_echo_module.so";
constexpr char kScriptedAddress[] = "127.0.0.2";

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Starts argv with its output into log; the child ends with this thread.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& log) {
  // Built before the fork, so the child need not allocate memory. The pointers borrow from argv's
  // strings, and execv wants them non-const and ended by a null.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  // Taken by the parent, and also when fork fails: callers then see a negative pid.
  if (pid != 0) return pid;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A parent that died between fork and prctl would never trigger the death signal; the child
  // notices by its changed parent and leaves.
  if (::getppid() != parent) ::_exit(127);
  // Appending lets several openssl runs and nginx share one log. Close-on-exec drops these
  // descriptors at execv, while the copies made by dup2 stay open as the program's standard
  // streams.
  int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  if (in >= 0) ::dup2(in, 0);
  ::execv(args[0], args.data());
  ::_exit(127);
}

// Runs argv to its end; true when it exited with 0.
bool RunToEnd(const std::vector<std::string>& argv, const std::string& log) {
  pid_t pid = Spawn(argv, log);
  if (pid < 0) return false;
  int status = 0;
  // A signal can interrupt the wait; without the retry, status would be read before the child has
  // ended.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program that could not be executed also counts as failed, because Spawn's child then exits
  // with 127.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Tells whether something listens at address:port by connecting and closing again, without sending
// a byte. The address must be numeric.
bool Accepts(const char* address, uint16_t port) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  auto* in = reinterpret_cast<sockaddr_in*>(&storage);
  auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
  // Text such as "::1" is no IPv4 address, so it falls through to the IPv6 branch. The length
  // passed to connect has to match the family chosen here.
  if (::inet_pton(AF_INET, address, &in->sin_addr) == 1) {
    in->sin_family = AF_INET;
    in->sin_port = htons(port);
    length = sizeof *in;
  } else {
    ::inet_pton(AF_INET6, address, &in6->sin6_addr);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    length = sizeof *in6;
  }
  int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&storage), length) == 0;
  if (fd >= 0) ::close(fd);
  return ok;
}

// BenchHost(3) is "site3.bench.test". The single label before bench.test is what the certificate's
// wildcard *.bench.test can match.
std::string BenchHost(int n) { return "site" + std::to_string(n) + ".bench.test"; }

// The requests SettledRequests sends to mark how far the log has come;
// Requests() leaves them out.
constexpr char kLogMark[] = "/.log-mark";

// Asks nginx for the mark target over HTTP/1.0 and reads the answer to the
// close; false when no answer came.
bool AskForMark(const std::string& target) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(80);
  ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Ten seconds for each blocking send or receive, so a stuck server cannot hang the caller for
  // good.
  timeval wait{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  // HTTP/1.0 without keep-alive makes nginx close the connection after its answer, and that close
  // ends the receive loop below.
  const std::string request = "GET " + target + " HTTP/1.0\r\nHost: good.test\r\n\r\n";
  bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                      static_cast<ssize_t>(request.size());
  char buffer[512];
  ssize_t got = 0;
  bool any = false;
  while (answered && (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0) any = true;
  ::close(fd);
  // got is 0 only after an orderly close; a time-out or a reset leaves -1 and counts as no answer.
  return answered && any && got == 0;
}

// The routes every named site serves, http and https alike.
std::string SiteRoutes() {
  // Pasted into several server blocks. Retry-After needs "always" because nginx otherwise omits
  // added headers on a 429. In /unless/, nginx takes an empty value or "0" as false, so ?gone=1
  // gives 410 and ?gone=0 gives the page. The mark's exact location still matches with a query,
  // which nginx leaves out of location matching.
  std::string routes = R"(
    location / { }
    location /gone/ { return 410; }
    location /error/ { return 500; }
    location /busy/ { add_header Retry-After 1 always; return 429; }
    location /unavailable/ { return 503; }
    location /nohead/ {
      if ($request_method = HEAD) { return 405; }
      return 200 "<html>nohead</html>\n";
    }
    location /headfails/ {
      if ($request_method = HEAD) { return 501; }
      return 200 "<html>headfails</html>\n";
    }
    location = /chain/0 { return 200 "<html>end of the chain</html>\n"; }
    location = /loop/a { return 301 /loop/b; }
    location = /loop/b { return 301 /loop/a; }
    location ~ ^/moved/(.*)$ { return 301 http://other.test/$1; }
    location /secure/ {
      if ($scheme = http) { return 301 https://$host$request_uri; }
    }
    location /slow/ { echo_sleep 3; echo "slow"; }
    location /query/ {
      if ($arg_id = "") { return 404; }
      return 200 "<html>page $arg_id</html>\n";
    }
    location /unless/ {
      if ($arg_gone) { return 410; }
      return 200 "<html>here</html>\n";
    }
    location = /.log-mark { return 204; }
)";
  // Each link redirects to the one below: /chain/3 takes three redirects, by way of 2 and 1, to
  // reach the page at /chain/0. The longest chain has twelve.
  for (int n = 1; n <= 12; ++n)
    routes += "    location = /chain/" + std::to_string(n) + " { return 301 /chain/" +
              std::to_string(n - 1) + "; }\n";
  return routes;
}

}  // namespace

RemoteSites& RemoteSites::Shared() {
  // The initializer runs once, even with several threads calling. The object is never deleted, so
  // its destructor does not run and the exit handler does the clean-up. A failed Start is not
  // returned here; its message stays in error_.
  static RemoteSites* sites = [] {
    auto* started = new RemoteSites;
    started->Start(Options{});
    // Stopped at exit; nginx also ends with this thread.
    std::atexit([] { Shared().Stop(); });
    return started;
  }();
  return *sites;
}

RemoteSites::RemoteSites() = default;

RemoteSites::~RemoteSites() { Stop(); }

// Returns false in every case, so that a step can end with "return Fail(...)". The output of
// openssl and nginx collected in output.log is appended, which means the work folder must still
// exist.
bool RemoteSites::Fail(const std::string& what) {
  error_ = what;
  std::ifstream log(work_ + "output.log");
  std::stringstream text;
  text << log.rdbuf();
  if (!text.str().empty()) error_ += "\n" + text.str();
  return false;
}

std::string RemoteSites::CertificateAuthorityFile() const { return work_ + "ca.pem"; }

std::string RemoteSites::SiteRoot() const { return work_ + "site/"; }

bool RemoteSites::Start(const Options& options) {
  // Ends an earlier run first: its nginx would still hold the ports, and work_ is about to be
  // overwritten.
  Stop();
  options_ = options;
  error_.clear();
  work_ = SystemTempDirectory() + "velquin-sites-XXXXXX";
  // mkdtemp replaces the six X's inside the string's own buffer and needs them at the very end, so
  // the slash that the other paths rely on is added only afterwards.
  if (!::mkdtemp(work_.data())) return Fail("cannot make a work folder");
  work_ += "/";
  MakeDirectories(SiteRoot() + "secure");
  WriteText(SiteRoot() + "index.html", "<html><body>good</body></html>\n");
  WriteText(SiteRoot() + "secure/index.html", "<html><body>secure</body></html>\n");
  // The order matters: nginx reads its certificates and configuration as it starts, so both must
  // be on disk before StartServer.
  return MakeCertificates() && WriteServerConfiguration() && MapHostNames() && StartServer();
}

void RemoteSites::Stop() {
  // The check makes a second Stop harmless and keeps kill away from -1, which would signal every
  // process we may signal.
  if (nginx_ > 0) {
    ::kill(nginx_, SIGTERM);
    int status = 0;
    // Waiting reaps the child and makes sure it has let go of its ports and log files before the
    // folder goes or a new Start binds again.
    while (::waitpid(nginx_, &status, 0) < 0 && errno == EINTR) {
    }
    nginx_ = -1;
  }
  scripted_.Stop();
  if (!work_.empty()) {
    // With an error code remove_all reports failure without throwing, which matters because the
    // destructor calls Stop.
    std::error_code ignored;
    std::filesystem::remove_all(work_, ignored);
    work_.clear();
  }
}

// Makes an authority of our own, then two server certificates signed by it. Clients accept the
// sites only if they trust ca.pem, the file CertificateAuthorityFile names.
bool RemoteSites::MakeCertificates() {
  const std::string openssl = FindProgramOnPath("openssl");
  if (openssl.empty()) return Fail("openssl is not installed");
  const std::string log = work_ + "output.log";
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), openssl);
    return RunToEnd(args, log);
  };
  // -nodes leaves the private keys unencrypted, so nginx can load them without asking for a
  // passphrase.
  const std::vector<std::string> newKey = {"-newkey", "ec", "-pkeyopt",
                                           "ec_paramgen_curve:prime256v1", "-nodes"};
  std::vector<std::string> ca = {"req", "-x509"};
  ca.insert(ca.end(), newKey.begin(), newKey.end());
  ca.insert(ca.end(),
            {"-keyout", work_ + "ca.key", "-out", work_ + "ca.pem", "-days", "3650", "-subj",
             "/CN=Velquin Test Authority", "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
  if (!run(ca)) return Fail("openssl could not make the test authority");

  // A certificate for names, signed by the authority, valid from start to end.
  auto signedFor = [&](const std::string& name, const std::string& altNames,
                       const std::string& start, const std::string& end) {
    std::vector<std::string> request = {"req", "-new"};
    request.insert(request.end(), newKey.begin(), newKey.end());
    request.insert(request.end(), {"-keyout", work_ + name + ".key", "-out", work_ + name + ".csr",
                                   "-subj", "/CN=" + name});
    if (!run(request)) return false;
    // "openssl ca" takes explicit start and end dates, which makes an already expired certificate
    // possible. It works from a small database, so each name gets its own configuration, index and
    // serial file. The alternative names come from the [server] section here, not from the signing
    // request.
    const std::string config = work_ + name + ".cnf";
    WriteText(work_ + name + ".index", "");
    WriteText(config, "[ca]\ndefault_ca = authority\n[authority]\ndatabase = " + work_ + name +
                          ".index\nnew_certs_dir = " + work_ + "\nserial = " + work_ + name +
                          ".serial\ndefault_md = sha256\npolicy = any\n"
                          "unique_subject = no\nx509_extensions = server\n"
                          "[any]\ncommonName = supplied\n"
                          "[server]\nbasicConstraints = CA:FALSE\n"
                          "extendedKeyUsage = serverAuth\nsubjectAltName = " +
                          altNames + "\n");
    WriteText(work_ + name + ".serial", "01\n");
    return run({"ca", "-batch", "-notext", "-config", config, "-cert", work_ + "ca.pem", "-keyfile",
                work_ + "ca.key", "-in", work_ + name + ".csr", "-out", work_ + name + ".pem",
                "-startdate", start, "-enddate", end});
  };
  // wronghost.test is missing from this list although its server block presents this certificate,
  // so a client that checks names must refuse it. expired.test has a certificate of its own.
  const std::string sites =
      "DNS:good.test,DNS:www.good.test,DNS:other.test,DNS:v6.test,DNS:*.bench.test,"
      "IP:127.0.0.1,IP:::1";
  if (!signedFor("good.test", sites, "20200101000000Z", "20991231000000Z"))
    return Fail("openssl could not make the certificate of the sites");
  // The name is right and the authority is the same; only the dates, which end on 1 February 2020,
  // make it invalid.
  if (!signedFor("expired.test", "DNS:expired.test", "20200101000000Z", "20200201000000Z"))
    return Fail("openssl could not make the expired certificate");
  return true;
}

bool RemoteSites::WriteServerConfiguration() {
  const std::string w = work_;
  std::string benchNames;
  // Every name brings its own leading space, since the list is put straight after "server_name".
  for (int n = 1; n <= options_.benchHosts; ++n) benchNames += " " + BenchHost(n);
  // echo_sleep takes seconds with at most three decimals.
  char delay[32];
  // A delayMs of 250 becomes "0.250".
  std::snprintf(delay, sizeof delay, "%.3f", options_.delayMs / 1000.0);
  auto listen = [](const std::string& port, const std::string& extra) {
    return "    listen 127.0.0.1:" + port + extra + ";\n    listen [::1]:" + port + extra + ";\n";
  };
  const std::string allPorts = listen("80", "") + listen("8080", "") + listen("443", " ssl http2") +
                               listen("8443", " ssl http2");
  // The expired and wrong-host sites listen on the TLS ports only. Plain http to these names
  // reaches the first server block for that port, the one of good.test.
  const std::string tlsPorts = listen("443", " ssl http2") + listen("8443", " ssl http2");
  auto certificate = [&](const std::string& name) {
    return "    ssl_certificate " + w + name + ".pem;\n    ssl_certificate_key " + w + name +
           ".key;\n";
  };
  // One process: the log's lines come in the order the answers went, which
  // SettledRequests counts on.
  std::string config =
      std::string("load_module ") + kNginxEchoModule + ";\n" +
      "daemon off;\nmaster_process off;\nuser root root;\n"
      "worker_rlimit_nofile 20000;\n"
      "pid " +
      w + "nginx.pid;\nerror_log " + w + "error.log warn;\n" +
      "events { worker_connections 16384; }\n"
      "http {\n"
      "  log_format requests '$msec $request_time $connection $server_port "
      "$status $request_method $host \"$request\"';\n"
      "  access_log " +
      w + "access.log requests;\n" + "  client_body_temp_path " + w + "body;\n  proxy_temp_path " +
      w + "proxy;\n  fastcgi_temp_path " + w + "fastcgi;\n  uwsgi_temp_path " + w +
      "uwsgi;\n  scgi_temp_path " + w + "scgi;\n" +
      "  types { text/html html htm; text/plain txt; application/json json; }\n"
      "  default_type application/octet-stream;\n"
      "  keepalive_requests 100000;\n  keepalive_timeout 60s;\n"
      "  http2_max_requests 100000;\n"
      "  gzip on;\n  gzip_min_length 0;\n  gzip_types text/plain "
      "application/json;\n"
      "  root " +
      SiteRoot() + ";\n" + "  server {\n" + allPorts + certificate("good.test") +
      "    server_name good.test www.good.test other.test v6.test localhost;\n" + SiteRoutes() +
      "  }\n" + "  server {\n" + tlsPorts + certificate("expired.test") +
      "    server_name expired.test;\n" + SiteRoutes() + "  }\n" + "  server {\n" + tlsPorts +
      certificate("good.test") + "    server_name wronghost.test;\n" + SiteRoutes() + "  }\n";
  // Left out without bench hosts, because nginx rejects a server_name without a name. Each reply
  // here waits for the delay first, except the 404 for a /query/ without an id.
  if (options_.benchHosts > 0)
    config += "  server {\n" + allPorts + certificate("good.test") + "    server_name" +
              benchNames + ";\n    set $delay " + std::string(delay) + ";\n" +
              "    location /ok/ { echo_sleep $delay; echo ok; }\n"
              "    location /missing/ { echo_sleep $delay; echo_status 404; echo missing; }\n"
              "    location /query/ { if ($arg_id = \"\") { return 404; } echo_sleep $delay; "
              "echo ok; }\n"
              "    location ~ ^/redirect/(.*)$ { echo_sleep $delay; "
              "add_header Location /ok/$1 always; echo_status 301; echo moved; }\n"
              "  }\n";
  config += "}\n";
  return WriteText(w + "nginx.conf", config) || Fail("cannot write nginx.conf");
}

bool RemoteSites::MapHostNames() {
  std::vector<std::pair<std::string, std::string>> names = {
      {"good.test", "127.0.0.1"},          {"www.good.test", "127.0.0.1"},
      {"other.test", "127.0.0.1"},         {"v6.test", "::1"},
      {"expired.test", "127.0.0.1"},       {"wronghost.test", "127.0.0.1"},
      {"scripted.test", kScriptedAddress},
  };
  for (int n = 1; n <= options_.benchHosts; ++n) names.push_back({BenchHost(n), "127.0.0.1"});
  // Mapped once per program: a second set of sites finds them there.
  static std::vector<std::string> mapped;
  // MapHostName appends to the hosts file, so names already there are skipped. A later Start with
  // more bench hosts adds just the new ones, and a name that failed is tried again because it is
  // recorded only after success.
  for (const auto& [name, address] : names) {
    if (std::find(mapped.begin(), mapped.end(), name) != mapped.end()) continue;
    if (std::string error = MapHostName(name, address); !error.empty()) return Fail(error);
    mapped.push_back(name);
  }
  return true;
}

bool RemoteSites::StartServer() {
  if (!scripted_.Start(kScriptedAddress, 80)) return Fail("scripted.test: " + scripted_.Error());
  std::string nginx = FindProgramOnPath("nginx");
  // /usr/sbin is often not on an ordinary user's PATH.
  if (nginx.empty() && ::access("/usr/sbin/nginx", X_OK) == 0) nginx = "/usr/sbin/nginx";
  if (nginx.empty()) return Fail("nginx is not installed");
  // Checked up front to name the missing package; nginx itself would only fail on load_module.
  if (::access(kNginxEchoModule, R_OK) != 0)
    return Fail("nginx's echo module is not installed (libnginx-mod-http-echo)");
  // "daemon off" in the configuration keeps nginx as our direct child, so this pid stays the right
  // one to wait for and to signal.
  nginx_ = Spawn({nginx, "-p", work_, "-c", work_ + "nginx.conf", "-e", work_ + "error.log"},
                 work_ + "output.log");
  if (nginx_ < 0) return Fail("cannot start nginx");
  using Clock = std::chrono::steady_clock;
  for (Clock::time_point end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
    int status = 0;
    // Already reaped by this call, so the pid must be forgotten: Stop could otherwise signal an
    // unrelated process that got the same number.
    if (::waitpid(nginx_, &status, WNOHANG) == nginx_) {
      nginx_ = -1;
      std::ifstream log(work_ + "error.log");
      std::stringstream text;
      text << log.rdbuf();
      return Fail("nginx ended at once: " + text.str());
    }
    // One plain and one TLS port, over IPv4 and IPv6, stand for the whole set of listeners.
    if (Accepts("127.0.0.1", 80) && Accepts("::1", 8443)) return true;
  }
  return Fail("nginx did not listen within 10 s");
}

std::vector<LoggedRequest> RemoteSites::Requests() const {
  std::vector<LoggedRequest> requests;
  std::ifstream log(work_ + "access.log");
  std::string line;
  while (std::getline(log, line)) {
    std::istringstream fields(line);
    LoggedRequest request;
    double took = 0;
    // The order must match log_format in WriteServerConfiguration. nginx logs the time at the end
    // of a request and how long it took, so the start is worked out below.
    fields >> request.end >> took >> request.connection >> request.port >> request.status >>
        request.method >> request.host;
    // Whole milliseconds, so that one request's end and the next one's start
    // logged at the same moment compare equal.
    request.start = std::round((request.end - took) * 1000) / 1000;
    std::string rest;
    std::getline(fields, rest);
    // "METHOD TARGET PROTOCOL" in quotes
    size_t first = rest.find(' ', rest.find('"'));
    size_t last = rest.rfind(' ');
    if (first != std::string::npos && last > first)
      request.target = rest.substr(first + 1, last - first - 1);
    if (request.target.rfind(kLogMark, 0) == 0) continue;
    // Drops blank lines, but keeps a line cut short as long as its method could be read.
    if (fields || !request.method.empty()) requests.push_back(request);
  }
  return requests;
}

// nginx runs as one process: it writes a request's line after the answer's
// last bytes have gone and before it reads anything more. A request of its
// own sent now comes after every answer the caller has had, so once its
// line is in the log, theirs are too.
std::vector<LoggedRequest> RemoteSites::SettledRequests() const {
  // A new number for every call, so that the line of an earlier mark cannot end the wait too soon.
  static int marks = 0;
  const std::string mark = std::string(kLogMark) + "?" + std::to_string(++marks);
  if (AskForMark(mark)) {
    // The text after the number is part of the search: without it, mark 1 would also be found in
    // the line of mark 12.
    const std::string line = " \"GET " + mark + " HTTP/1.0\"";
    using Clock = std::chrono::steady_clock;
    for (const Clock::time_point end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;
         std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
      std::ifstream log(work_ + "access.log");
      std::stringstream text;
      text << log.rdbuf();
      if (text.str().find(line) != std::string::npos) break;
    }
  }
  // Also reached when the mark got no answer or its line did not appear in 10 s; the result is
  // then whatever the log holds by now.
  return Requests();
}

}  // namespace velquin::testing
