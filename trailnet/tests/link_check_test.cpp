// The remote link check exports of libtrailnet.so against the nginx sites
// of remote_sites.h: outcomes and reasons, HEAD then GET, redirects,
// retries, politeness and reused connections, the address policy and stop.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "trailnet/testing/remote_sites.h"
#include "trailnet/tests/trailnet_library.h"

namespace velquin::trailnet {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using velquin::testing::LoggedRequest;
using velquin::testing::RemoteSites;
using velquin::testing::Reply;

// What the callback reported for one URL. A URL looked up without ever being reported gets these
// defaults, and its calls of 0 gives it away.
struct Result {
  int16_t outcome = -1;
  int32_t status = -1;
  std::string finalUrl, reason;
  int calls = 0;
};

// The check's exports, bound by name as a caller binds them.
struct CheckExports {
  // Looks up every export the tests use. A name that is not found goes into missing instead of
  // failing here, and SetUp stops the test if there is one, before a null pointer could be called.
  explicit CheckExports(void* handle) {
    Bind(handle, "TRAILCHECK_Create", create);
    Bind(handle, "TRAILCHECK_Destroy", destroy);
    Bind(handle, "TRAILCHECK_AddUrl", addUrl);
    Bind(handle, "TRAILCHECK_SetMaxConcurrency", setMaxConcurrency);
    Bind(handle, "TRAILCHECK_SetHostConcurrency", setHostConcurrency);
    Bind(handle, "TRAILCHECK_SetHostInterval", setHostInterval);
    Bind(handle, "TRAILCHECK_SetTimeOut", setTimeOut);
    Bind(handle, "TRAILCHECK_SetRetries", setRetries);
    Bind(handle, "TRAILCHECK_SetAccept", setAccept);
    Bind(handle, "TRAILCHECK_SetUserAgent", setUserAgent);
    Bind(handle, "TRAILCHECK_SetCertificateFile", setCertificateFile);
    Bind(handle, "TRAILCHECK_SetAddressPolicy", setAddressPolicy);
    Bind(handle, "TRAILCHECK_Run", run);
    Bind(handle, "TRAILCHECK_Stop", stop);
    Bind(handle, "TRAILCHECK_GetUrlCount", getUrlCount);
    Bind(handle, "TRAILCHECK_GetDoneCount", getDoneCount);
    Bind(handle, "TRAILCHECK_GetRequestCount", getRequestCount);
    Bind(handle, "TRAILCHECK_GetConnectionCount", getConnectionCount);
  }
  // Function is deduced from the member passed in, so the void* from dlsym is cast to that
  // member's own type and no call site has to name it.
  template <typename Function>
  void Bind(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!function) missing.push_back(name);
  }
  std::vector<std::string> missing;
  TRAILCHECK_Create_t create;
  TRAILCHECK_Destroy_t destroy;
  TRAILCHECK_AddUrl_t addUrl;
  TRAILCHECK_SetMaxConcurrency_t setMaxConcurrency;
  TRAILCHECK_SetHostConcurrency_t setHostConcurrency;
  TRAILCHECK_SetHostInterval_t setHostInterval;
  TRAILCHECK_SetTimeOut_t setTimeOut;
  TRAILCHECK_SetRetries_t setRetries;
  TRAILCHECK_SetAccept_t setAccept;
  TRAILCHECK_SetUserAgent_t setUserAgent;
  TRAILCHECK_SetCertificateFile_t setCertificateFile;
  TRAILCHECK_SetAddressPolicy_t setAddressPolicy;
  TRAILCHECK_Run_t run;
  TRAILCHECK_Stop_t stop;
  TRAILCHECK_GetUrlCount_t getUrlCount;
  TRAILCHECK_GetDoneCount_t getDoneCount;
  TRAILCHECK_GetRequestCount_t getRequestCount;
  TRAILCHECK_GetConnectionCount_t getConnectionCount;
};

// Gives each test a check handle of its own, while the sites behind it are shared. The sites'
// request log therefore holds entries of earlier tests and runs, and a test that counts requests
// notes the log's size first and looks only at what came after.
class LinkCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ("", sites_.Error());
    ASSERT_NE(nullptr, lib_.handle) << lib_.loadError;
    ASSERT_TRUE(api_.missing.empty()) << api_.missing.front();
    check_ = api_.create();
    ASSERT_NE(nullptr, check_);
    // The https sites are signed by the tests' own authority, so the check has to be given that
    // authority's certificate before it runs.
    api_.setCertificateFile(check_, sites_.CertificateAuthorityFile().c_str());
  }
  void TearDown() override { api_.destroy(check_); }

  // Adds a link and remembers its URL under the index returned, because the result callback gets
  // only the index. A negative index means that the link was refused, and it is not remembered.
  int32_t Add(const std::string& url) {
    int32_t index = api_.addUrl(check_, url.c_str());
    if (index >= 0) urls_[index] = url;
    return index;
  }

  // Runs the check; the results by URL.
  std::map<std::string, Result> RunCheck(int16_t expected = 1) {
    // Results and progress start afresh while the links stay, so a test can run the same links
    // again under other settings.
    results_.clear();
    progressCalls_ = 0;
    // The exports take plain function pointers, so the lambdas capture nothing and reach the
    // fixture through the pointer passed to run.
    auto onResult = [](void* self, int32_t index, int16_t outcome, int32_t status,
                       const char* finalUrl, const char* reason) {
      auto* test = static_cast<LinkCheck*>(self);
      Result& result = test->results_[test->urls_[index]];
      // The old count is read before the assignment replaces the whole result, so a second report
      // for the same URL leaves calls at 2 and the tests can see it. The texts are copied into
      // strings here, so they outlive the callback.
      result = {outcome, status, finalUrl, reason, result.calls + 1};
    };
    auto onProgress = [](void* self, int32_t done, int32_t total) {
      auto* test = static_cast<LinkCheck*>(self);
      ++test->progressCalls_;
      EXPECT_LE(done, total);
      if (test->onProgress_) test->onProgress_(done);
    };
    // By default a run is expected to return 1; a test that stops its run passes 0.
    EXPECT_EQ(expected, api_.run(check_, onResult, onProgress, this));
    return results_;
  }

  RemoteSites& sites_ = RemoteSites::Shared();
  testing::TrailnetLibrary lib_;
  // Members are initialised in the order they are declared, so this must stay below lib_, whose
  // handle it uses.
  CheckExports api_{lib_.handle};
  TRAILCHECK_Check* check_ = nullptr;
  std::map<int32_t, std::string> urls_;
  std::map<std::string, Result> results_;
  int progressCalls_ = 0;
  // A hook for tests that act in the middle of a run. It is called after progressCalls_ has gone
  // up, so it sees the number of the current call.
  std::function<void(int done)> onProgress_;
};

TEST_F(LinkCheck, EachTargetGetsItsOutcomeStatusFinalUrlAndReason) {
  // The reply breaks off inside a header line, after the status line has arrived. That is why the
  // row for it expects a broken link with status 200.
  sites_.Scripted().Route("/reset", Reply::ResetAfter("HTTP/1.0 200 OK\r\nContent-Le"));
  struct Case {
    std::string url;
    int16_t outcome;
    int32_t status;
    std::string reason;
    std::string finalUrl;  // empty: the URL itself
  };
  // Some rows show limits. From /chain/11 ten redirects lead to /chain/1, whose own redirect would
  // be the eleventh, so that is the final URL and 301 the status. A status of 0 stands where no
  // answer came, as with a refused connection, a bad certificate or a time-out. Too many requests
  // and an unavailable service leave a link unchecked, not broken.
  const std::vector<Case> cases = {
      {"https://good.test/index.html", TRAILCHECK_GOOD, 200, "200 OK", ""},
      {"http://v6.test:8080/index.html", TRAILCHECK_GOOD, 200, "200 OK", ""},
      {"http://good.test/chain/3", TRAILCHECK_GOOD, 200, "redirected to http://good.test/chain/0",
       "http://good.test/chain/0"},
      {"http://www.good.test/secure/", TRAILCHECK_GOOD, 200,
       "redirected to https://www.good.test/secure/", "https://www.good.test/secure/"},
      {"https://good.test/nohead/page.html", TRAILCHECK_GOOD, 200, "200 OK", ""},
      {"https://other.test/headfails/page.html", TRAILCHECK_GOOD, 200, "200 OK", ""},
      {"https://good.test/missing.html", TRAILCHECK_BROKEN, 404, "404 Not Found", ""},
      {"http://good.test/moved/missing.html", TRAILCHECK_BROKEN, 404,
       "404 Not Found (redirected to http://other.test/missing.html)",
       "http://other.test/missing.html"},
      {"http://good.test/gone/page.html", TRAILCHECK_BROKEN, 410, "410 Gone", ""},
      {"https://good.test/error/page.html", TRAILCHECK_BROKEN, 500, "500 Internal Server Error",
       ""},
      {"http://good.test/loop/a", TRAILCHECK_BROKEN, 301, "redirect loop",
       "http://good.test/loop/a"},
      {"http://good.test/chain/11", TRAILCHECK_BROKEN, 301, "more than 10 redirects",
       "http://good.test/chain/1"},
      {"https://expired.test/index.html", TRAILCHECK_BROKEN, 0, "certificate has expired", ""},
      {"https://wronghost.test/index.html", TRAILCHECK_BROKEN, 0, "certificate is for another host",
       ""},
      {"http://nowhere.test/index.html", TRAILCHECK_BROKEN, 0, "host not found", ""},
      {"http://127.0.0.3/index.html", TRAILCHECK_BROKEN, 0, "connection refused", ""},
      {"https://good.test/slow/page.html", TRAILCHECK_BROKEN, 0, "timed out after 1 s", ""},
      {"http://scripted.test/reset", TRAILCHECK_BROKEN, 200, "connection reset", ""},
      {"http://good.test/busy/page.html", TRAILCHECK_UNCHECKED, 429, "429 Too Many Requests", ""},
      {"https://good.test/unavailable/page.html", TRAILCHECK_UNCHECKED, 503,
       "503 Service Unavailable", ""},
      {"http://good.test:99999/", TRAILCHECK_BROKEN, 0, "bad URL", "-"},
  };
  for (const Case& c : cases) EXPECT_GE(Add(c.url), 0) << c.url;
  // Links of other schemes are refused when they are added, unlike the malformed http URL in the
  // table, which is taken and then reported as a bad URL.
  EXPECT_EQ(-1, Add("mailto:someone@good.test"));
  EXPECT_EQ(-1, Add("ftp://good.test/"));
  // One second, which the slow page's expected reason repeats.
  api_.setTimeOut(check_, 1);
  api_.setRetries(check_, 1);
  // Where this run's entries will begin in the shared log.
  const size_t logged = sites_.SettledRequests().size();
  std::map<std::string, Result> got = RunCheck();
  // Both counts equal the number of rows, so the two refused links do not count.
  EXPECT_EQ(int32_t(cases.size()), api_.getDoneCount(check_));
  EXPECT_EQ(int32_t(cases.size()), api_.getUrlCount(check_));
  EXPECT_GT(progressCalls_, 0);
  for (const Case& c : cases) {
    const Result& r = got[c.url];
    EXPECT_EQ(1, r.calls) << c.url;
    EXPECT_EQ(c.outcome, r.outcome) << c.url << ": " << r.reason;
    EXPECT_EQ(c.status, r.status) << c.url;
    EXPECT_EQ(c.reason, r.reason) << c.url;
    // An empty field expects the URL itself, and "-" expects an empty final URL, as for the bad
    // URL, which was never requested.
    const std::string finalUrl = c.finalUrl.empty() ? c.url : c.finalUrl == "-" ? "" : c.finalUrl;
    EXPECT_EQ(finalUrl, r.finalUrl) << c.url;
  }
  // HEAD first; GET only where HEAD was refused or failed.
  std::map<std::string, std::vector<std::string>> methods;
  // The key is host and path without the scheme, so http and https requests for the same page
  // would fall under one entry, in the order of the log.
  std::vector<LoggedRequest> requests = sites_.SettledRequests();
  for (size_t i = logged; i < requests.size(); ++i)
    methods[requests[i].host + requests[i].target].push_back(requests[i].method);
  EXPECT_EQ(std::vector<std::string>{"HEAD"}, methods["good.test/index.html"]);
  EXPECT_EQ((std::vector<std::string>{"HEAD", "GET"}), methods["good.test/nohead/page.html"]);
  // A 404 to HEAD is not yet believed: GET has to confirm it before the link is called broken.
  EXPECT_EQ((std::vector<std::string>{"HEAD", "GET"}), methods["good.test/missing.html"]);
  // Asked once more after the Retry-After, then left unchecked.
  EXPECT_EQ((std::vector<std::string>{"HEAD", "HEAD"}), methods["good.test/busy/page.html"]);
}

TEST_F(LinkCheck, RetryAfterIsWaitedForAndTheAcceptListDecidesWhatIsGood) {
  // The first request gets 429 with a wait of one second, the next one the page.
  sites_.Scripted().RouteSequence(
      "/patience", {Reply::Page(429, "wait", "Retry-After: 1\r\n"), Reply::Page(200, "ok")});
  sites_.Scripted().Route("/forbidden", Reply::Page(403, "no"));
  Add("http://scripted.test/patience");
  Add("http://scripted.test/forbidden");
  // An open range and a word are both refused with 0. The list that is taken comes last and holds
  // 403, so the forbidden page counts as good while its reason still names the status.
  EXPECT_EQ(0, api_.setAccept(check_, "200-"));
  EXPECT_EQ(0, api_.setAccept(check_, "abc"));
  EXPECT_EQ(1, api_.setAccept(check_, "200-299, 403"));
  Clock::time_point started = Clock::now();
  std::map<std::string, Result> got = RunCheck();
  // The run cannot be shorter than the wait the server asked for.
  EXPECT_GE(Clock::now() - started, 1s);
  EXPECT_EQ(TRAILCHECK_GOOD, got["http://scripted.test/patience"].outcome);
  EXPECT_EQ(200, got["http://scripted.test/patience"].status);
  EXPECT_EQ(TRAILCHECK_GOOD, got["http://scripted.test/forbidden"].outcome);
  EXPECT_EQ("403 Forbidden", got["http://scripted.test/forbidden"].reason);
  EXPECT_EQ(3, api_.getRequestCount(check_));  // HEAD 429, HEAD 200, HEAD 403
}

// The User-Agent is one header line: a text with a line break or another
// control byte would start lines of its own, so it is not taken.
TEST_F(LinkCheck, AUserAgentWithAControlByteIsNotTaken) {
  sites_.Scripted().Route("/agent", Reply::Page(200, "ok"));
  Add("http://scripted.test/agent");
  // A good agent is set first, so the request below shows that each refused text left it in place
  // and did not clear it.
  api_.setUserAgent(check_, "SiteCheck/2.0");
  for (const char* bad :
       {"Evil/1\r\nX-Injected: 1", "Evil/1\nX-Injected: 1", "Evil\t1", "Evil\x7f"})
    api_.setUserAgent(check_, bad);
  RunCheck();
  const std::string request = sites_.Scripted().LastRequest();
  EXPECT_NE(std::string::npos, request.find("\r\nUser-Agent: SiteCheck/2.0\r\n")) << request;
  EXPECT_EQ(std::string::npos, request.find("Evil")) << request;
  // NULL or empty sends none.
  api_.setUserAgent(check_, "");
  // The second run uses the same link and handle, so the agent is the only thing that differs.
  RunCheck();
  EXPECT_EQ(std::string::npos, sites_.Scripted().LastRequest().find("User-Agent"))
      << sites_.Scripted().LastRequest();
}

// A host's request that gets no answer for a long time holds back none of
// the host's others: over http each slot has a connection of its own at
// once, over https the others wait only for the handshake and then go on
// the one HTTP/2 connection.
TEST_F(LinkCheck, ASlowRequestHoldsBackNoOtherRequestOfItsHost) {
  // A route that accepts the request and never answers, next to one that answers at once on the
  // same host.
  sites_.Scripted().Route("/quiet", Reply::Silent());
  sites_.Scripted().Route("/quick", Reply::Page(200, "ok"));
  for (const char* url : {"http://scripted.test/quiet", "http://scripted.test/quick",
                          "https://good.test/slow/page.html", "https://good.test/index.html"})
    Add(url);
  // Two slots for each host: the unanswered request holds one, and the other link has to get
  // through on the second.
  api_.setHostConcurrency(check_, 2);
  api_.setTimeOut(check_, 2);
  std::map<std::string, Result> got = RunCheck();
  // The reasons are the proof. If the quick links had been held up behind the slow ones, they
  // would have timed out as well.
  EXPECT_EQ("timed out after 2 s", got["http://scripted.test/quiet"].reason);
  EXPECT_EQ("200 OK", got["http://scripted.test/quick"].reason);
  EXPECT_EQ("timed out after 2 s", got["https://good.test/slow/page.html"].reason);
  EXPECT_EQ("200 OK", got["https://good.test/index.html"].reason);
}

// The connections that carried the requests given. Over HTTP/1.1 a
// connection carries one request at a time, so no more requests were under
// way at one moment than there were connections: a count that, unlike
// times in the log, does not hang on how the machine was loaded.
size_t ConnectionsOf(const std::vector<LoggedRequest>& requests) {
  // A set counts each connection once, however many of the requests it carried.
  std::set<long> connections;
  for (const LoggedRequest& r : requests) connections.insert(r.connection);
  return connections.size();
}

TEST_F(LinkCheck, PoliteToEachHostOverConnectionsThatAreReused) {
  const int perHost = 2;
  const int links = 30;
  for (const char* host : {"site1.bench.test", "site2.bench.test"})
    for (int i = 0; i < links; ++i) Add("http://" + std::string(host) + "/ok/" + std::to_string(i));
  // A third host with just two links, one missing and one redirected, checked alongside the two
  // busy ones.
  Add("http://site3.bench.test/missing/1");
  Add("http://site3.bench.test/redirect/7");
  api_.setHostConcurrency(check_, perHost);
  const size_t logged = sites_.SettledRequests().size();
  Clock::time_point started = Clock::now();
  std::map<std::string, Result> got = RunCheck();
  const auto took = Clock::now() - started;
  // Each host's links one after another, two at a time, 20 ms each.
  EXPECT_GE(took, std::chrono::milliseconds(links * sites_.Settings().delayMs / perHost));
  EXPECT_EQ(TRAILCHECK_BROKEN, got["http://site3.bench.test/missing/1"].outcome);
  EXPECT_EQ("redirected to http://site3.bench.test/ok/7",
            got["http://site3.bench.test/redirect/7"].reason);
  std::vector<LoggedRequest> all = sites_.SettledRequests();
  std::map<std::string, std::vector<LoggedRequest>> byHost;
  // Only entries from this run on, grouped by the host that was asked.
  for (size_t i = logged; i < all.size(); ++i) byHost[all[i].host].push_back(all[i]);
  for (const char* host : {"site1.bench.test", "site2.bench.test"}) {
    // Exactly one request for each link: HEAD was enough, with no GET and no retry.
    EXPECT_EQ(size_t(links), byHost[host].size()) << host;
    // So at most perHost at a time, each connection kept for the next.
    EXPECT_LE(ConnectionsOf(byHost[host]), size_t(perHost)) << host;
    for (int i = 0; i < links; ++i)
      EXPECT_EQ(TRAILCHECK_GOOD,
                got["http://" + std::string(host) + "/ok/" + std::to_string(i)].outcome);
  }
  // At most 2 * 2 + 2 = 6: two for each busy host and two for the third.
  EXPECT_LE(api_.getConnectionCount(check_), 2 * perHost + 2);

  // An interval between the starts of a host's requests: the fifth starts
  // four intervals after the first at the earliest, where four at a time
  // without one take a request's time twice.
  TRAILCHECK_Check* spaced = api_.create();
  for (int i = 0; i < 5; ++i)
    api_.addUrl(spaced, ("http://site1.bench.test/ok/spaced" + std::to_string(i)).c_str());
  // Five requests have four gaps of 100 ms between their starts, hence the 400 ms below.
  api_.setHostInterval(spaced, 100);
  const size_t before = all.size();
  started = Clock::now();
  // The callbacks may be null: the run still completes and returns 1.
  EXPECT_EQ(1, api_.run(spaced, nullptr, nullptr, nullptr));
  EXPECT_GE(Clock::now() - started, 400ms);
  api_.destroy(spaced);
  std::vector<LoggedRequest> spacedRequests = sites_.SettledRequests();
  EXPECT_EQ(before + 5, spacedRequests.size());
}

TEST_F(LinkCheck, EachRunKeepsToTheConcurrencySetForIt) {
  for (int i = 0; i < 24; ++i) Add("http://site1.bench.test/ok/again" + std::to_string(i));
  api_.setHostConcurrency(check_, 8);
  // The order matters. Connections left over from the run with eight would show up in the run with
  // two, which may use no more than two. The host concurrency of 8 is never the tighter limit, so
  // the overall one is what gets measured.
  for (int most : {8, 2}) {
    api_.setMaxConcurrency(check_, most);
    const size_t logged = sites_.SettledRequests().size();
    RunCheck();
    std::vector<LoggedRequest> requests = sites_.SettledRequests();
    // Drops the entries of earlier runs, leaving this run's 24.
    requests.erase(requests.begin(), requests.begin() + logged);
    EXPECT_EQ(24u, requests.size()) << most;
    // A run opens connections of its own, one for each request under way.
    EXPECT_LE(ConnectionsOf(requests), size_t(most)) << most;
  }
}

TEST_F(LinkCheck, PrivateAddressesAreRefusedAfterTheNameIsResolved) {
  // Ordinary names mapped to private, link-local and unique local addresses, so nothing in the URL
  // itself gives them away and only the resolved address can decide.
  for (const auto& [name, address] :
       std::vector<std::pair<std::string, std::string>>{{"private.test", "10.1.2.3"},
                                                        {"home.test", "192.168.1.20"},
                                                        {"linklocal.test", "169.254.10.1"},
                                                        {"unique.test", "fd00::1"}})
    ASSERT_EQ("", velquin::testing::MapHostName(name, address));
  // A redirect from a host that is allowed to one that is not.
  sites_.Scripted().Route("/to-private",
                          Reply::Page(301, "moved", "Location: http://private.test/x\r\n"));
  // Besides the mapped names, these hold an address written out in the URL and a redirect, where
  // the first host may be asked but the one it points to may not.
  const std::vector<std::string> refused = {
      "http://private.test/", "https://home.test/", "http://linklocal.test/",
      "http://unique.test/",  "http://172.16.0.1/", "http://scripted.test/to-private"};
  for (const std::string& url : refused) Add(url);
  Add("https://good.test/index.html");
  Add("http://good.test/moved/index.html");

  // The test sites are on loopback addresses, so this policy lets them through while the private
  // ones stay refused.
  ASSERT_EQ(1, api_.setAddressPolicy(check_, TRAILCHECK_PUBLIC_AND_LOOPBACK));
  std::map<std::string, Result> got = RunCheck();
  for (const std::string& url : refused) {
    EXPECT_EQ(TRAILCHECK_UNCHECKED, got[url].outcome) << url;
    EXPECT_EQ("private address, not requested", got[url].reason) << url;
  }
  EXPECT_EQ(TRAILCHECK_GOOD, got["https://good.test/index.html"].outcome);
  EXPECT_EQ(TRAILCHECK_GOOD, got["http://good.test/moved/index.html"].outcome);

  // Without loopback the test sites are refused too, so every link, the two good ones included,
  // must now come back unchecked.
  ASSERT_EQ(1, api_.setAddressPolicy(check_, TRAILCHECK_PUBLIC_ONLY));
  got = RunCheck();
  for (const auto& [url, result] : got) {
    EXPECT_EQ(TRAILCHECK_UNCHECKED, result.outcome) << url;
    EXPECT_EQ("private address, not requested", result.reason) << url;
  }
  // The run before did connect, so zero shows both that nothing was opened this time and that the
  // count starts over with each run.
  EXPECT_EQ(0, api_.getConnectionCount(check_));
  // A number that is none of the policies is refused with 0.
  EXPECT_EQ(0, api_.setAddressPolicy(check_, 7));
}

// Servers that never answer, within a time-out longer than any test: the
// run ends because it was stopped, or not at all.
TEST_F(LinkCheck, StopEndsTheRunAndLeavesTheRestUnchecked) {
  // Unrouted targets on the scripted server now get no answer, which covers all twenty links.
  sites_.Scripted().SetDefaultReply(Reply::Silent());
  for (int i = 0; i < 20; ++i) Add("http://scripted.test/silent/" + std::to_string(i));
  api_.setHostConcurrency(check_, 2);
  api_.setTimeOut(check_, 24 * 3600);
  // Stops from inside the progress callback, on its third call. No link can finish here, so
  // progress has to be reported even while the done count stands still.
  onProgress_ = [&](int) {
    if (progressCalls_ == 3) api_.stop(check_);
  };
  // 0, as the run was stopped.
  std::map<std::string, Result> got = RunCheck(0);
  // The server is shared with other tests, so its default is put back at once, before an ASSERT
  // below can leave the test early.
  sites_.Scripted().SetDefaultReply(Reply::File());
  // Links that never got a slot are reported as well: two at a time were under way, yet all twenty
  // have a result, each exactly once.
  ASSERT_EQ(20u, got.size());
  for (const auto& [url, result] : got) {
    EXPECT_EQ(1, result.calls) << url;
    EXPECT_EQ(TRAILCHECK_UNCHECKED, result.outcome) << url;
    EXPECT_EQ("stopped", result.reason) << url;
  }
  // The handle runs again afterwards.
  onProgress_ = nullptr;
  api_.setTimeOut(check_, 1);
  // A slot for each of the twenty links, so the silent one does not keep the others waiting.
  api_.setHostConcurrency(check_, 20);
  sites_.Scripted().Route("/silent/0", Reply::Silent());
  sites_.Scripted().Route("/silent/1", Reply::Page(200, "ok"));
  // Expecting 1 shows that the earlier stop does not linger in the handle.
  got = RunCheck(1);
  EXPECT_EQ("timed out after 1 s", got["http://scripted.test/silent/0"].reason);
  EXPECT_EQ("200 OK", got["http://scripted.test/silent/1"].reason);
}

// Stop and the counts are for other threads too: a watcher that polls the
// counts stops the run, and stops that keep coming while runs start and end
// find each run's own state.
TEST_F(LinkCheck, StopAndTheCountsFromAnotherThread) {
  // One target that is never answered: the run ends by the watcher's stop.
  TRAILCHECK_Check* watched = api_.create();
  // These take the indexes 0 to 39, so the link added after them is number 40, which the callback
  // below looks for.
  for (int i = 0; i < 40; ++i)
    api_.addUrl(watched, ("http://site1.bench.test/ok/watched" + std::to_string(i)).c_str());
  sites_.Scripted().Route("/never", Reply::Silent());
  api_.addUrl(watched, "http://scripted.test/never");
  api_.setHostConcurrency(watched, 2);
  // A day, so a time-out cannot end the run in place of the stop.
  api_.setTimeOut(watched, 24 * 3600);
  // Written by the watcher and read here after the join.
  std::atomic<bool> backwards{false};
  std::thread watcher([&] {
    // Polls about every millisecond until ten links are done. The pause is the loop's step, so it
    // follows each reading.
    for (int32_t seen = 0; seen < 10; std::this_thread::sleep_for(1ms)) {
      const int32_t done = api_.getDoneCount(watched);
      // The done count must not fall, and each finished link took at least one request. The done
      // count is read first, so requests that start between the two readings can only widen the
      // gap in the allowed direction.
      backwards = backwards || done < seen || api_.getRequestCount(watched) < done;
      seen = done;
    }
    api_.stop(watched);
  });
  std::map<int32_t, int> calls;
  std::string neverReason;
  // The callback gets a single pointer, so this bundles references to the two things it fills in.
  struct Sink {
    std::map<int32_t, int>& calls;
    std::string& neverReason;
  } sink{calls, neverReason};
  // The call returns only after the watcher's stop, since the last link is never answered.
  EXPECT_EQ(0,
            api_.run(
                watched,
                [](void* self, int32_t index, int16_t, int32_t, const char*, const char* reason) {
                  auto* sink = static_cast<Sink*>(self);
                  ++sink->calls[index];
                  if (index == 40) sink->neverReason = reason;
                },
                nullptr, &sink));
  // The watcher uses the handle, so it must have ended before the handle is destroyed.
  watcher.join();
  api_.destroy(watched);
  EXPECT_FALSE(backwards);
  // Forty links and the unanswered one, each reported once although the run was cut short.
  ASSERT_EQ(41u, calls.size());
  for (const auto& [index, count] : calls) EXPECT_EQ(1, count) << index;
  EXPECT_EQ("stopped", neverReason);

  // The second part uses the fixture's handle. It calls run directly, because RunCheck expects one
  // certain return value and here a run may end either way.
  for (int i = 0; i < 40; ++i) Add("http://site1.bench.test/ok/watched" + std::to_string(i));
  api_.setHostConcurrency(check_, 2);

  // True from the start, so the other thread sends stops without a pause through all the runs
  // below.
  std::atomic<bool> stopping{true};
  std::thread stopper([&] {
    while (stopping) api_.stop(check_);
  });
  // Many short runs, so that stops also fall in the moments when a run is starting or ending.
  for (int run = 0; run < 200; ++run) {
    int resultCalls = 0;
    api_.run(
        check_,
        [](void* calls, int32_t, int16_t, int32_t, const char*, const char*) {
          ++*static_cast<int*>(calls);
        },
        nullptr, &resultCalls);
    // Whether a link was checked or stopped, it is reported once, so each run gives 40 calls
    // wherever the stop fell.
    EXPECT_EQ(40, resultCalls) << run;
  }
  // Cleared before the join, which would otherwise wait for a loop that does not end.
  stopping = false;
  stopper.join();
}

}  // namespace
}  // namespace velquin::trailnet
