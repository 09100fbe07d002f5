// The remote fetch call and frmRemote with the real libtrailnet.so against
// the loopback server of a private network: the result through the caption,
// the running flag, and Stop during a fetch.
#include "webtrail/dialogs/remote_fetch_call.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "trailnet/testing/http_test_server.h"
#include "webtrail/engine/remote/trailnet_binding.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::HttpTestServer;
using velquin::testing::Reply;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;
using namespace std::chrono_literals;

// The bytes come back unchanged, as the file is opened in binary mode. A file that cannot be
// opened gives an empty string, not an error.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class RemoteFetchCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests ask for pages by host name, so the name must lead to the loopback address before
    // the first fetch. If an assertion here fails, GoogleTest skips the test body.
    ASSERT_EQ("", velquin::testing::MapHostName("www.example.test", "127.0.0.1"));
    remote_.Write("page.htm", "<a href=\"next.htm\">next</a>");
    server_ = std::make_unique<HttpTestServer>(remote_.Path());
    ASSERT_TRUE(server_->Start()) << server_->Error();
  }

  TempDir remote_, local_;
  std::unique_ptr<HttpTestServer> server_;
  ScriptedInteraction ui_;
  // Built from ui_ and so declared after it: members are constructed in the order of their
  // declaration and destroyed in reverse.
  TrailnetFetcher library_{ui_, 5};
};

TEST_F(RemoteFetchCallTest, TheWindowPutsTheResultIntoItsCaption) {
  struct Case {
    const char* path;
    const char* caption;
  };
  // The caption becomes the result as a number with a blank in the place of the sign: 1 for the
  // served page, 0 for the page the server's folder does not have.
  for (const Case& c : {Case{"/page.htm", " 1"}, Case{"/missing.htm", " 0"}}) {
    RemoteFetchWindow window(library_,
                             {"www.example.test", c.path, local_.Path() + "copy.htm", {}});
    EXPECT_EQ("frmRemote", window.objectName());
    EXPECT_EQ("Form1", window.windowTitle());
    window.load();
    EXPECT_EQ(c.caption, window.windowTitle()) << c.path;
    EXPECT_FALSE(window.isVisible()) << "frmRemote is never shown";
  }
}

TEST_F(RemoteFetchCallTest, AFetchRunsWithTheFlagSetAndItsWindowLoaded) {
  RemoteFetchCall call(library_, ui_);
  bool sawWindowFetching = false;
  int flagLowWhileFetching = 0;
  // GetRemoteFile returns only once the fetch is over, so the state in between is looked at from
  // here, whenever ui_ is made to yield.
  ui_.onYield = [&] {
    if (!call.isRunning()) ++flagLowWhileFetching;
    // The null test comes first because the running flag is already set before the window exists.
    if (call.window() && call.window()->isFetching()) sawWindowFetching = true;
  };
  std::string message;
  EXPECT_EQ(
      1, call.GetRemoteFile("www.example.test", "/page.htm", local_.Path() + "copy.htm", message));
  EXPECT_EQ("<a href=\"next.htm\">next</a>", FileText(local_.Path() + "copy.htm"));
  EXPECT_EQ(0, flagLowWhileFetching);
  EXPECT_TRUE(sawWindowFetching) << "the library's pump runs while frmRemote fetches";
  EXPECT_FALSE(call.isRunning());
  EXPECT_EQ(nullptr, call.window()) << "released once its fetch returned";

  // The same call object is used a second time: a fetch that fails must clear the running flag as
  // well.
  EXPECT_EQ(0, call.GetRemoteFile("www.example.test", "/missing.htm", local_.Path() + "gone.htm",
                                  message));
  EXPECT_FALSE(call.isRunning());
  EXPECT_FALSE(call.stop()) << "nothing runs, nothing to stop";
}

TEST_F(RemoteFetchCallTest, StopDuringATrickleEndsTheFetchAndReleasesTheWindowAfterIt) {
  // 20,000 bytes in pieces of 100 make 200 pieces; at 30 ms each that gives 6 seconds, long enough
  // to stop the fetch midway.
  const std::string body(200 * 100, 'x');
  server_->Route("/slow.htm", Reply::Trickle(body, 100, 30ms));  // some six seconds in all
  int stopTransfers = 0;
  RemoteFetchCall call(library_, ui_, [&] {
    ++stopTransfers;
    EXPECT_TRUE(TrailnetLibrary::Instance().StopRemoteFileTransfer());
  });
  RemoteFetchWindow* windowAtStop = nullptr;
  bool windowGoneBeforeReturn = false;
  bool closeRefused = false;
  ui_.onYield = [&] {
    if (!call.window() || !call.window()->isFetching()) return;
    // Stops a single time, while windowAtStop is still null. More than 20 yields let the fetch get
    // under way, and no finished connection means that the reply is not complete yet.
    if (!windowAtStop && server_->FinishedConnections() == 0 && ui_.yields > 20) {
      windowAtStop = call.window();
      EXPECT_TRUE(call.stop());
      // A close request meanwhile (the window manager's) is refused too.
      closeRefused = !call.window()->close();
    } else if (windowAtStop && call.window() != windowAtStop) {
      windowGoneBeforeReturn = true;
    }
  };
  std::string message;
  const int result =
      call.GetRemoteFile("www.example.test", "/slow.htm", local_.Path() + "slow.htm", message);

  ASSERT_NE(nullptr, windowAtStop) << "the fetch ended before it could be stopped";
  EXPECT_EQ(0, result) << "a stopped fetch is no copy to read";
  EXPECT_EQ(1, stopTransfers);
  EXPECT_TRUE(closeRefused);
  EXPECT_FALSE(windowGoneBeforeReturn) << "released while its fetch still ran";
  EXPECT_EQ(nullptr, call.window());
  EXPECT_FALSE(call.isRunning());
  EXPECT_LT(FileText(local_.Path() + "slow.htm").size(), body.size())
      << "the library ended when stopped";
}

TEST_F(RemoteFetchCallTest, StopBeforeTheFetchStartsFetchesNothing) {
  RemoteFetchCall call(library_, ui_);
  ui_.onYield = [&] {
    // A set flag without a window marks the gap between the start of the call and the start of its
    // fetch. A stop in that gap must keep the request from reaching the server.
    if (call.isRunning() && !call.window()) call.stop();
  };
  std::string message;
  EXPECT_EQ(
      0, call.GetRemoteFile("www.example.test", "/page.htm", local_.Path() + "copy.htm", message));
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_FALSE(call.isRunning());
}

}  // namespace
}  // namespace velquin::webtrail
