// The host name lookup of a fetch against a DNS server of the test's own:
// the caller's pump runs while the resolver waits, and the time-out, the
// transfer limit and a stop end the wait, also when the library is unloaded
// while a lookup it gave up is still running.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "trailnet/testing/dns_test_server.h"
#include "trailnet/testing/http_test_server.h"
#include "trailnet/tests/trailnet_library.h"

namespace velquin::trailnet {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::gPump;
using testing::gPumpCalls;
using testing::RunPump;
using testing::TrailnetLibrary;
using velquin::testing::DnsTestServer;
using velquin::testing::HttpTestServer;
using velquin::testing::TempDir;

constexpr char kResolver[] = "127.0.0.53";
constexpr char kSlowName[] = "slow.velquin.test";
constexpr char kHeldName[] = "held.velquin.test";
constexpr char kUntouched[] = "(untouched)";
const std::string kPage = "<html><body>served</body></html>\n";

// The threads of this process as the kernel counts them.
int ThreadCount() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("Threads:")) return std::stoi(line.substr(8));
  return -1;
}

bool WaitForThreadCount(int count, std::chrono::milliseconds timeout) {
  for (Clock::time_point end = Clock::now() + timeout; Clock::now() < end;
       std::this_thread::sleep_for(10ms))
    if (ThreadCount() == count) return true;
  return false;
}

struct Outcome {
  int16_t result;
  std::string message;
  std::string file;
  Clock::duration took;
};

class NameLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dns_.Start(kResolver)) << dns_.Error();
    ASSERT_EQ("", velquin::testing::UseResolver(kResolver));
    dns_.AddRecord(kSlowName, "127.0.0.1", 1500ms);
    dns_.AddRecord(kHeldName, "127.0.0.1", DnsTestServer::kHold);
    site_.Write("page.htm", kPage);
    ASSERT_TRUE(http_.Start()) << http_.Error();
    lib_ = std::make_unique<TrailnetLibrary>();
    ASSERT_NE(nullptr, lib_->handle) << lib_->loadError;
    gPump = nullptr;
    gPumpCalls = 0;
    lib_->setMessagePump(&RunPump);
    lib_->setTimeOut(10);
    lib_->setTransferLimit(0);
  }
  void TearDown() override { gPump = nullptr; }

  Outcome Get(const std::string& host) {
    char message[TRAILNET_MESSAGE_BUFFER];
    std::strcpy(message, kUntouched);
    std::string file = local_.Path() + "copy.htm";
    Clock::time_point started = Clock::now();
    int16_t result = lib_->getRemoteFile(host.c_str(), "/page.htm", file.c_str(), message);
    return {result, message, local_.Read("copy.htm"), Clock::now() - started};
  }

  DnsTestServer dns_;
  TempDir site_, local_;
  HttpTestServer http_{site_.Path()};
  std::unique_ptr<TrailnetLibrary> lib_;
};

TEST_F(NameLookup, SlowAnswerKeepsThePumpRunningAndTheFetchGoesOn) {
  int pumpedBeforeTheRequest = 0;
  gPump = [&] {
    if (http_.Requests().empty()) ++pumpedBeforeTheRequest;
  };
  Outcome got = Get(kSlowName);
  EXPECT_EQ(1, got.result) << got.message;
  EXPECT_EQ(kUntouched, got.message);
  EXPECT_EQ(kPage, got.file);
  EXPECT_EQ(std::vector<std::string>{kSlowName}, dns_.Queries());
  EXPECT_GE(got.took, 1400ms);
  // Slices of at most 50 ms through the 1.5 s of waiting.
  EXPECT_GE(pumpedBeforeTheRequest, 20);
  EXPECT_NE(std::string::npos, http_.LastRequest().find("\r\nHost: slow.velquin.test\r\n"));
}

TEST_F(NameLookup, LookupWithoutAnswerEndsByTimeOutTransferLimitOrStop) {
  struct Case {
    const char* what;
    int timeOut;
    int transferLimit;
    int stopAtPumpCall;  // 0: never
    int16_t result;
    const char* message;
    const char* file;  // a failure before the receive step leaves the file alone
    Clock::duration atLeast;
  };
  for (const Case& c : {
           Case{"time-out", 1, 0, 0, 0, "lookup timed out (1 s)", "an older copy", 1s},
           Case{"transfer limit", 10, 1, 0, 0, "transfer timed out (1 s)", "an older copy", 1s},
           Case{"stop", 10, 0, 5, 1, kUntouched, "", 0s},
       }) {
    lib_->setTimeOut(c.timeOut);
    lib_->setTransferLimit(c.transferLimit);
    gPumpCalls = 0;
    gPump = [&] {
      if (gPumpCalls == c.stopAtPumpCall) lib_->stopRemoteFileTransfer();
    };
    local_.Write("copy.htm", "an older copy");
    const size_t asked = dns_.Queries().size();
    const int threadsBefore = ThreadCount();
    Outcome got = Get(kHeldName);
    EXPECT_EQ(c.result, got.result) << c.what;
    EXPECT_EQ(c.message, got.message) << c.what;
    EXPECT_EQ(c.file, got.file) << c.what;
    EXPECT_GE(got.took, c.atLeast) << c.what;
    // The lookup, never answered, still waits on its thread: the fetch did
    // not wait for the resolver to give up.
    EXPECT_GT(ThreadCount(), threadsBefore) << c.what;
    EXPECT_GE(gPumpCalls, c.stopAtPumpCall ? c.stopAtPumpCall : 15) << c.what;
    EXPECT_EQ(asked + 1, dns_.Queries().size()) << c.what;  // the resolver was really asked

    // The lookup left behind does not hold up the next fetch.
    gPump = nullptr;
    lib_->setTransferLimit(0);
    Outcome next = Get("127.0.0.1");
    EXPECT_EQ(1, next.result) << c.what << ": " << next.message;
    EXPECT_EQ(kPage, next.file) << c.what;
  }
  // Only the fetches by address reached the server_.
  EXPECT_EQ(3u, http_.Requests().size());
}

TEST_F(NameLookup, LibraryUnloadedWhileAStoppedLookupStillWaits) {
  const int threadsBefore = ThreadCount();
  gPump = [&] {
    if (gPumpCalls == 3) lib_->stopRemoteFileTransfer();
  };
  Outcome got = Get(kHeldName);
  EXPECT_EQ(1, got.result);
  ASSERT_TRUE(dns_.WaitForQueries(1, 1s));
  lib_.reset();  // dlclose while the resolver still waits for its answer
  EXPECT_EQ(threadsBefore + 1, ThreadCount());

  // The lookup ends and its thread goes, in a process that is still running.
  dns_.Release();
  EXPECT_TRUE(WaitForThreadCount(threadsBefore, 5s)) << ThreadCount() << " threads";
  EXPECT_EQ(1u, dns_.AnswersSent());
  EXPECT_TRUE(http_.Requests().empty());  // a lookup given up connects nowhere
}

// libcurl's own lookups: a name that gets no answer ends by the time-out or a
// stop as promptly as the lookups above, in the URL fetch and in the link
// check, whose other targets meanwhile go on.
TEST_F(NameLookup, UrlFetchAndLinkCheckEndPromptlyWhileALookupGetsNoAnswer) {
  const std::string held = std::string("http://") + kHeldName + "/page.htm";
  const std::string file = local_.Path() + "copy.htm";
  struct Case {
    const char* what;
    int timeOut;
    int stopAtPumpCall;  // 0: never
    int16_t result;
    const char* message;
  };
  for (const Case& c : {
           Case{"time-out", 1, 0, 0, "timed out after 1 s"},
           Case{"stop", 10, 5, 1, kUntouched},
       }) {
    lib_->setTimeOut(c.timeOut);
    gPumpCalls = 0;
    gPump = [&] {
      if (gPumpCalls == c.stopAtPumpCall) lib_->stopRemoteFileTransfer();
    };
    char message[TRAILNET_REASON_BUFFER];
    std::strcpy(message, kUntouched);
    const int threadsBefore = ThreadCount();
    EXPECT_EQ(c.result, lib_->getUrl(held.c_str(), file.c_str(), message, sizeof message))
        << c.what;
    EXPECT_STREQ(c.message, message) << c.what;
    EXPECT_GT(ThreadCount(), threadsBefore) << c.what << ": libcurl's lookup still waits";
    EXPECT_GE(gPumpCalls, c.stopAtPumpCall ? c.stopAtPumpCall : 15) << c.what;
  }
  gPump = nullptr;

  auto create = reinterpret_cast<TRAILCHECK_Create_t>(::dlsym(lib_->handle, "TRAILCHECK_Create"));
  auto add = reinterpret_cast<TRAILCHECK_AddUrl_t>(::dlsym(lib_->handle, "TRAILCHECK_AddUrl"));
  auto setTimeOut =
      reinterpret_cast<TRAILCHECK_SetTimeOut_t>(::dlsym(lib_->handle, "TRAILCHECK_SetTimeOut"));
  auto run = reinterpret_cast<TRAILCHECK_Run_t>(::dlsym(lib_->handle, "TRAILCHECK_Run"));
  auto stop = reinterpret_cast<TRAILCHECK_Stop_t>(::dlsym(lib_->handle, "TRAILCHECK_Stop"));
  auto destroy =
      reinterpret_cast<TRAILCHECK_Destroy_t>(::dlsym(lib_->handle, "TRAILCHECK_Destroy"));
  ASSERT_TRUE(create && add && setTimeOut && run && stop && destroy);
  struct Run {
    TRAILCHECK_Check* check;
    TRAILCHECK_Stop_t stop;
    bool stopWhenOneIsDone;
    bool stopped = false;
    std::vector<std::string> reasons = std::vector<std::string>(2);
  };
  for (bool stopWhenOneIsDone : {false, true}) {
    Run r{create(), stop, stopWhenOneIsDone};
    add(r.check, held.c_str());
    add(r.check, "http://127.0.0.1/page.htm");
    // Stopped, the run would outlast no time-out.
    setTimeOut(r.check, stopWhenOneIsDone ? 24 * 3600 : 1);
    const int threadsBefore = ThreadCount();
    const int16_t complete = run(
        r.check,
        [](void* context, int32_t index, int16_t, int32_t, const char*, const char* reason) {
          static_cast<Run*>(context)->reasons[index] = reason;
        },
        [](void* context, int32_t done, int32_t) {
          auto* r = static_cast<Run*>(context);
          if (r->stopWhenOneIsDone && done >= 1 && !r->stopped) {
            r->stopped = true;
            r->stop(r->check);
          }
        },
        &r);
    EXPECT_GT(ThreadCount(), threadsBefore) << "the lookup still waits";
    destroy(r.check);
    EXPECT_EQ("200 OK", r.reasons[1]);
    if (stopWhenOneIsDone) {
      EXPECT_EQ(0, complete);
      EXPECT_EQ("stopped", r.reasons[0]);
    } else {
      EXPECT_EQ(1, complete);
      EXPECT_EQ("timed out after 1 s", r.reasons[0]);
    }
  }
}

}  // namespace
}  // namespace velquin::trailnet
