// A remote node expanded in "Remote" mode through libtrailnet.so, loaded by
// name, from the loopback server of a private network.
#include <gtest/gtest.h>

#include <limits>

#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "trailnet/testing/http_test_server.h"
#include "webtrail/engine/remote/temp_directory.h"
#include "webtrail/engine/remote/trailnet_binding.h"
#include "webtrail/engine/traversal/traversal.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::HttpTestServer;
using velquin::testing::Reply;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

class RemoteExpansionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ("", velquin::testing::MapHostName("www.example.test", "127.0.0.1"));
    remote.write("docs/index.html", "<a href=\"guide.htm\">g</a> <img src=\"/img/logo.gif\">");
    remote.write("docs/guide.htm", "<a href=\"index.html\">back</a>");
    server = std::make_unique<HttpTestServer>(remote.path());
    ASSERT_TRUE(server->start()) << server->error();
    traversal.SetDataDirectory(site.path());
  }
  void TearDown() override { RemoveTempDirectory(); }

  TempDir site, remote;
  std::unique_ptr<HttpTestServer> server;
  ScriptedInteraction ui;
  LinkTable table;
  OutlineRows rows;
  TrailnetFetcher fetcher{ui, 5};
  LinkTraversal traversal{ui, table, rows, fetcher};
};

TEST_F(RemoteExpansionTest, CapitalSchemeIsFetchedAndTheCopyIsRead) {
  site.write("index.htm", "<a href=\"HTTP://www.example.test/docs/\">remote</a>");
  traversal.TraverseLinks("index.htm", kLocalMode);
  ASSERT_EQ(2, rows.RowCount());
  EXPECT_EQ("[<default>]", rows.Text(1));
  EXPECT_TRUE(server->requests().empty()) << "automatic traversal never fetches";

  traversal.ExpandNode(1, kRemoteMode);
  ASSERT_EQ(1u, server->requests().size());
  const std::string request = server->requests()[0];
  EXPECT_EQ(0u, request.find("GET /docs/ HTTP/1.0\r\n")) << request;
  EXPECT_NE(std::string::npos, request.find("Host: www.example.test\r\n")) << request;
  const LinkRecord& node = table[rows.Node(1)];
  EXPECT_EQ(Validation::Valid, node.Validated);
  EXPECT_TRUE(node.Parsed);
  ASSERT_EQ(4, rows.RowCount());
  EXPECT_EQ("[guide.htm]", rows.Text(2));
  EXPECT_EQ("[logo.gif]", rows.Text(3));
  EXPECT_EQ("/docs/", table[rows.Node(2)].Location);
  EXPECT_EQ("/img/", table[rows.Node(3)].Location);
  EXPECT_EQ("Remote File retrieved successfully", ui.statuses[ui.statuses.size() - 2]);
  EXPECT_EQ("Parsing Link file...", ui.lastStatus());

  // A remote child expands through the same library.
  traversal.ExpandNode(2, kRemoteMode);
  EXPECT_EQ(2u, server->requests().size());
  EXPECT_EQ(0u, server->requests()[1].find("GET /docs/guide.htm HTTP/1.0\r\n"));
  EXPECT_EQ("[index.html]", rows.Text(3));
}

TEST_F(RemoteExpansionTest, NotFoundPageIsAFailedFetch) {
  site.write("index.htm", "<a href=\"http://www.example.test/gone.htm\">gone</a>");
  traversal.TraverseLinks("index.htm", kLocalMode);
  ui.acknowledge("Error Getting Remote File!");
  traversal.ExpandNode(1, kRemoteMode);
  EXPECT_EQ(Validation::Unchecked, table[rows.Node(1)].Validated);
  EXPECT_EQ(2, rows.RowCount());
  EXPECT_EQ("Error Getting the Remote File.", ui.lastStatus());
}

TEST_F(RemoteExpansionTest, StopDuringASlowFetchLeavesTheNodeUnread) {
  server->route("/slow.htm", Reply::Trickle("<a href=\"a.htm\">a</a>" + std::string(4000, ' '), 200,
                                            std::chrono::milliseconds(20)));
  site.write("index.htm", "<a href=\"http://www.example.test/slow.htm\">slow</a>");
  traversal.TraverseLinks("index.htm", kLocalMode);
  long yieldsBefore = ui.yields;
  ui.onYield = [this, yieldsBefore] {
    if (ui.yields > yieldsBefore + 10) traversal.RequestStop();
  };
  traversal.ExpandNode(1, kRemoteMode);
  EXPECT_EQ(Validation::Unchecked, table[rows.Node(1)].Validated);
  EXPECT_EQ(2, rows.RowCount()) << "a stopped fetch is not read";
  EXPECT_GT(ui.yields, yieldsBefore + 10) << "the library ran the pump while it waited";
}

TEST_F(RemoteExpansionTest, ATrickleEndsAfterTenLinkTimeOuts) {
  using Clock = std::chrono::steady_clock;
  // A byte every 200 ms: no single wait reaches the one-second time-out.
  server->route("/drip.htm",
                Reply::Trickle(std::string(100, 'd'), 1, std::chrono::milliseconds(200)));
  const std::string copy = site.path() + "drip.htm";
  // A time-out below 1, as a view file may hold, counts as one second.
  for (int timeOut : {1, 0}) {
    TrailnetFetcher fetcher{ui, timeOut};
    std::string message;
    Clock::time_point started = Clock::now();
    EXPECT_EQ(0, fetcher.GetRemoteFile("www.example.test", "/drip.htm", copy, message)) << timeOut;
    EXPECT_EQ("transfer timed out (10 s)", message) << timeOut;
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(15)) << timeOut;
  }
}

TEST(TransferLimit, TenTimeOutsWithinTheIntRange) {
  struct Case {
    int timeOut;
    int limit;
  } cases[] = {
      {60, 600},
      {4, 40},
      {1, 10},
      {0, 10},
      {-5, 10},
      // 999999999 is the most the preferences' box takes; the spin goes on to the int's end.
      {999999999, std::numeric_limits<int>::max()},
      {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.limit, TrailnetFetcher::TransferLimitSeconds(c.timeOut)) << c.timeOut;
  }
}

void StopTheFetch() { TrailnetLibrary::Instance().StopRemoteFileTransfer(); }

TEST_F(RemoteExpansionTest, BindingSetsTheTransferLimitAndStopsFromThePump) {
  using Clock = std::chrono::steady_clock;
  server->route("/drip.htm",
                Reply::Trickle(std::string(100, 'd'), 1, std::chrono::milliseconds(200)));
  TrailnetLibrary& library = TrailnetLibrary::Instance();
  const std::string copy = site.path() + "drip.htm";
  std::string message;
  ASSERT_TRUE(library.SetTimeOut(5));
  ASSERT_TRUE(library.SetTransferLimit(1));
  EXPECT_EQ(0, library.GetRemoteFile("www.example.test", "/drip.htm", copy, message));
  EXPECT_EQ("transfer timed out (1 s)", message);

  ASSERT_TRUE(library.SetTransferLimit(0));
  ASSERT_TRUE(library.SetMessagePump(&StopTheFetch));
  Clock::time_point started = Clock::now();
  EXPECT_EQ(1, library.GetRemoteFile("www.example.test", "/drip.htm", copy, message));
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
  library.SetMessagePump(nullptr);
}

}  // namespace
}  // namespace velquin::webtrail
