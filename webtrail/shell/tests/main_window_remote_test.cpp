// Remote expansion in the window with the real library against the loopback
// server: a trickling fetch stopped with the Stop button, while the window
// goes on answering.
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "trailnet/testing/http_test_server.h"
#include "webtrail/dialogs/remote_fetch_call.h"
#include "webtrail/engine/remote/temp_directory.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/shell/tests/main_window_fixture.h"

namespace velquin::webtrail::testing {
namespace {

using velquin::testing::HttpTestServer;
using velquin::testing::Reply;

class MainWindowRemote : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_EQ("", velquin::testing::MapHostName("www.example.test", "127.0.0.1"));
    remote_.Write("news.htm", "<a href=\"today.htm\">today</a>");
    server_ = std::make_unique<HttpTestServer>(remote_.Path());
    ASSERT_TRUE(server_->Start()) << server_->Error();
    StartWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    OpenRootDocument("index.htm");
    ASSERT_EQ(kFixtureRows, RowTexts());
    window_->setLevelMode(false);
  }
  velquin::testing::TempDir remote_;
  std::unique_ptr<HttpTestServer> server_;
};

TEST_F(MainWindowRemote, ExpansionReadsTheRemoteDocument) {
  DoubleClickRow(5);
  EXPECT_EQ("Link traversal complete", window_->statusText());
  EXPECT_TRUE(HadStatus("Remote File retrieved successfully"));
  ASSERT_EQ(kFixtureRows.size() + 1, RowTexts().size());
  EXPECT_EQ("[today.htm]", RowTexts()[6]);
  // The document read just now shows its new child; the next double click
  // folds the row, as for any read row.
  EXPECT_TRUE(window_->rows().IsVisible(6));
  DoubleClickRow(5);
  EXPECT_FALSE(window_->rows().IsVisible(6));
  EXPECT_EQ(1u, server_->Requests().size()) << "a read node is not fetched again";
}

TEST_F(MainWindowRemote, StopDuringATricklingFetchEndsItAndTheWindowAnswers) {
  // 400 pieces 50 ms apart: 20 s if nothing stopped it.
  const std::string news = "<a href=\"today.htm\">t</a>" + std::string(4000, ' ');
  server_->Route("/news.htm", Reply::Trickle(news, 10, std::chrono::milliseconds(50)));
  auto* stop = Control<QToolButton>("cmdStop");
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(20);
  bool pressed = false;
  QTimer::singleShot(500, [&] {
    EXPECT_TRUE(stop->isVisible());
    EXPECT_TRUE(window_->isBusy());
    pressed = true;
    QTest::mouseClick(stop, Qt::LeftButton);
  });
  DoubleClickRow(5);
  ASSERT_TRUE(pressed) << "the window's events ran during the fetch";
  EXPECT_GT(ticks, 0);
  std::ifstream copy(GetTempDirectory() + "news.htm", std::ios::binary | std::ios::ate);
  EXPECT_LT(static_cast<size_t>(copy.tellg()), news.size()) << "the fetch ended when stopped";
  EXPECT_TRUE(HadStatus("Stopping..."));
  EXPECT_EQ("Parsing Link File Interrupted...", window_->statusText());
  EXPECT_FALSE(window_->traversal().StopRequested());
  EXPECT_EQ(kFixtureRows, RowTexts()) << "a stopped fetch is not read";
  EXPECT_EQ(Validation::Unchecked, window_->table()[window_->rows().Node(5)].Validated);
  EXPECT_FALSE(stop->isVisible());
  EXPECT_FALSE(window_->isBusy());

  // The node can be expanded again once the server answers at once.
  server_->Route("/news.htm", Reply::File());
  DoubleClickRow(5);
  EXPECT_EQ("[today.htm]", RowTexts()[6]);
}

}  // namespace
}  // namespace velquin::webtrail::testing
