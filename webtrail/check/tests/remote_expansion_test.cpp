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

// Two folders play two parts: site_ is the local site that the traversal reads, and remote_ is the
// document root of the HTTP server. A file written to the wrong one is simply not found.
class RemoteExpansionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Maps the name to the loopback, so that links can carry an ordinary host name. An empty
    // string means that it worked.
    ASSERT_EQ("", velquin::testing::MapHostName("www.example.test", "127.0.0.1"));
    remote_.Write("docs/index.html", "<a href=\"guide.htm\">g</a> <img src=\"/img/logo.gif\">");
    remote_.Write("docs/guide.htm", "<a href=\"index.html\">back</a>");
    // Built here and not as a plain member, so that the pages are written before the server starts
    // and a failed start ends the test with its error.
    server_ = std::make_unique<HttpTestServer>(remote_.Path());
    ASSERT_TRUE(server_->Start()) << server_->Error();
    traversal_.SetDataDirectory(site_.Path());
  }
  void TearDown() override { RemoveTempDirectory(); }

  // The order counts: the fetcher and the traversal keep references to members declared above
  // them, which are built earlier and destroyed later.
  TempDir site_, remote_;
  std::unique_ptr<HttpTestServer> server_;
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  TrailnetFetcher fetcher_{ui_, 5};
  LinkTraversal traversal_{ui_, table_, rows_, fetcher_};
};

TEST_F(RemoteExpansionTest, CapitalSchemeIsFetchedAndTheCopyIsRead) {
  // The scheme is in capitals and the URL ends in a folder, so the node has no file name and shows
  // as "<default>", while the server is asked for "/docs/" as written.
  site_.Write("index.htm", "<a href=\"HTTP://www.example.test/docs/\">remote</a>");
  traversal_.TraverseLinks("index.htm", TraversalMode::Local);
  ASSERT_EQ(2, rows_.RowCount());
  EXPECT_EQ("[<default>]", rows_.Text(1));
  EXPECT_TRUE(server_->Requests().empty()) << "automatic traversal never fetches";

  traversal_.ExpandNode(1, TraversalMode::Remote);
  ASSERT_EQ(1u, server_->Requests().size());
  const std::string request = server_->Requests()[0];
  EXPECT_EQ(0u, request.find("GET /docs/ HTTP/1.0\r\n")) << request;
  EXPECT_NE(std::string::npos, request.find("Host: www.example.test\r\n")) << request;
  const LinkRecord& node = table_[rows_.Node(1)];
  EXPECT_EQ(Validation::Valid, node.Validated);
  EXPECT_TRUE(node.Parsed);
  ASSERT_EQ(4, rows_.RowCount());
  EXPECT_EQ("[guide.htm]", rows_.Text(2));
  EXPECT_EQ("[logo.gif]", rows_.Text(3));
  // The relative link takes the folder of the remote page, and the one that starts with a slash
  // begins again at the root of the host.
  EXPECT_EQ("/docs/", table_[rows_.Node(2)].Location);
  EXPECT_EQ("/img/", table_[rows_.Node(3)].Location);
  // The last status but one belongs to the fetch and the last to the parsing, which shows that the
  // copy was complete before it was read.
  EXPECT_EQ("Remote File retrieved successfully", ui_.statuses[ui_.statuses.size() - 2]);
  EXPECT_EQ("Parsing Link file...", ui_.LastStatus());

  // A remote child expands through the same library.
  traversal_.ExpandNode(2, TraversalMode::Remote);
  EXPECT_EQ(2u, server_->Requests().size());
  EXPECT_EQ(0u, server_->Requests()[1].find("GET /docs/guide.htm HTTP/1.0\r\n"));
  // The new child goes in directly below its parent in row 2 and pushes logo.gif down from row 3.
  EXPECT_EQ("[index.html]", rows_.Text(3));
}

TEST_F(RemoteExpansionTest, NotFoundPageIsAFailedFetch) {
  site_.Write("index.htm", "<a href=\"http://www.example.test/gone.htm\">gone</a>");
  traversal_.TraverseLinks("index.htm", TraversalMode::Local);
  ui_.Acknowledge("Error Getting Remote File!");
  traversal_.ExpandNode(1, TraversalMode::Remote);
  // The server's error page is not parsed as if it were the document, so no row is added, and the
  // node stays unchecked and not broken.
  EXPECT_EQ(Validation::Unchecked, table_[rows_.Node(1)].Validated);
  EXPECT_EQ(2, rows_.RowCount());
  EXPECT_EQ("Error Getting the Remote File.", ui_.LastStatus());
}

TEST_F(RemoteExpansionTest, StopDuringASlowFetchLeavesTheNodeUnread) {
  // Sends 200 bytes every 20 ms, so about 4000 bytes take some 0.4 s, time enough to stop. The
  // link stands at the very start, so a partial copy would already give a child if it were read.
  server_->Route("/slow.htm", Reply::Trickle("<a href=\"a.htm\">a</a>" + std::string(4000, ' '),
                                             200, std::chrono::milliseconds(20)));
  site_.Write("index.htm", "<a href=\"http://www.example.test/slow.htm\">slow</a>");
  traversal_.TraverseLinks("index.htm", TraversalMode::Local);
  long yieldsBefore = ui_.yields;
  // The stop comes from inside the pump, as a click in the window would, and only after more than
  // ten yields, when the transfer is under way.
  ui_.onYield = [this, yieldsBefore] {
    if (ui_.yields > yieldsBefore + 10) traversal_.RequestStop();
  };
  traversal_.ExpandNode(1, TraversalMode::Remote);
  EXPECT_EQ(Validation::Unchecked, table_[rows_.Node(1)].Validated);
  EXPECT_EQ(2, rows_.RowCount()) << "a stopped fetch is not read";
  EXPECT_GT(ui_.yields, yieldsBefore + 10) << "the library ran the pump while it waited";
}

TEST_F(RemoteExpansionTest, ATrickleEndsAfterTenLinkTimeOuts) {
  // A byte every 200 ms: no single wait reaches the one-second time-out,
  // and the whole document would take 20 s.
  server_->Route("/drip.htm",
                 Reply::Trickle(std::string(100, 'd'), 1, std::chrono::milliseconds(200)));
  const std::string copy = site_.Path() + "drip.htm";
  // A time-out below 1, as a view file may hold, counts as one second.
  for (int timeOut : {1, 0}) {
    TrailnetFetcher fetcher{ui_, timeOut};
    std::string message;
    // A return of 0 is a failed fetch. At five bytes a second, about 50 of the 100 bytes have come
    // when the limit of 10 s ends it.
    EXPECT_EQ(0, fetcher.GetRemoteFile("www.example.test", "/drip.htm", copy, message)) << timeOut;
    EXPECT_EQ("transfer timed out (10 s)", message) << timeOut;
    EXPECT_LT(site_.Read("drip.htm").size(), 100u) << timeOut;
  }
}

// The time-out is raised to at least 1, multiplied by ten and held at the largest int: -5 gives
// 10, and 999999999 would give 9999999990, which an int of 32 bits cannot hold.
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

// A free function without arguments, as the pump is set as a plain function pointer and has no
// object to work on. It reaches the library through its single instance.
void StopTheFetch() { TrailnetLibrary::Instance().StopRemoteFileTransfer(); }

TEST_F(RemoteExpansionTest, BindingSetsTheTransferLimitAndStopsFromThePump) {
  server_->Route("/drip.htm",
                 Reply::Trickle(std::string(100, 'd'), 1, std::chrono::milliseconds(200)));
  TrailnetLibrary& library = TrailnetLibrary::Instance();
  const std::string copy = site_.Path() + "drip.htm";
  std::string message;
  ASSERT_TRUE(library.SetTimeOut(5));
  // Below the time-out of 5 s on purpose: each wait of 200 ms stays well within that, so the
  // message can only name the limit.
  ASSERT_TRUE(library.SetTransferLimit(1));
  EXPECT_EQ(0, library.GetRemoteFile("www.example.test", "/drip.htm", copy, message));
  EXPECT_EQ("transfer timed out (1 s)", message);

  ASSERT_TRUE(library.SetTransferLimit(0));
  ASSERT_TRUE(library.SetMessagePump(&StopTheFetch));
  // A stopped transfer returns 1 where the timed out one returned 0, so a caller cannot take 1 to
  // mean that the whole document arrived; the size of the copy shows that it did not.
  EXPECT_EQ(1, library.GetRemoteFile("www.example.test", "/drip.htm", copy, message));
  EXPECT_LT(site_.Read("drip.htm").size(), 100u) << "stopped, not run to its end";
  // The library is one instance for the whole process, so a pump left in place would stop the
  // fetches of later tests as well.
  library.SetMessagePump(nullptr);
}

}  // namespace
}  // namespace velquin::webtrail
