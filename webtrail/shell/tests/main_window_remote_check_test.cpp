// The window's remote half with the real library against the nginx sites of
// trailnet/testing: https and ports fetched in Remote mode, the hint of a
// remote row in Local mode, and Links > Check Remote Links with its marks,
// detail texts, Find Broken and Stop.
#include <stdlib.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "trailnet/testing/remote_sites.h"
#include "webtrail/engine/broken/broken_links.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/shell/link_tree.h"
#include "webtrail/shell/link_tree_markers.h"
#include "webtrail/shell/tests/main_window_fixture.h"

namespace velquin::webtrail::testing {
namespace {

using velquin::testing::RemoteSites;
using velquin::testing::Reply;

// The rows of remote.htm below.
const std::vector<std::string> kRemoteRows = {
    "remote.htm",   "[index.html]", "[missing.html]", "[2]",
    "[index.html]", "[slow.html]",  "local.htm",      "[missing.html]",
};

class MainWindowRemoteCheck : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_EQ("", remoteSites_.Error());
    // The test authority stands in for the system's store.
    ::setenv("SSL_CERT_FILE", remoteSites_.CertificateAuthorityFile().c_str(), 1);
    std::ofstream(remoteSites_.SiteRoot() + "expand.html") << "<a href=\"index.html\">i</a>";
    sites_.Write("my site/remote.htm",
                 "<a href=\"https://good.test/index.html\">"
                 "<a href=\"https://good.test:8443/missing.html\">"
                 "<a href=\"http://good.test:8080/chain/2\">"
                 "<a href=\"https://expired.test/index.html\">"
                 "<a href=\"https://good.test/slow/slow.html\">"
                 "<a href=\"local.htm\">");
    sites_.Write("my site/local.htm", "<a href=\"https://good.test:8443/missing.html\">");
    sites_.Write(
        "my site/stop.htm",
        "<a href=\"http://scripted.test/never\"><a href=\"https://good.test/index.html\">");
    sites_.Write("my site/query.htm",
                 "<a href=\"http://good.test/query/page?id=3\">"
                 "<a href=\"https://good.test/unless/page?gone=1#top\">");
    sites_.Write(
        "my site/fetch.htm",
        "<a href=\"https://good.test/expand.html\"><a href=\"http://good.test:8080/expand.html\">");
    StartWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override { ::unsetenv("SSL_CERT_FILE"); }
  QAction* CheckRemoteItem() const { return window_->findChild<QAction*>("mnuCheckRemote"); }
  const LinkRecord& NodeOfRow(int32_t row) { return window_->table()[window_->rows().Node(row)]; }

  RemoteSites& remoteSites_ = RemoteSites::Shared();
};

TEST_F(MainWindowRemoteCheck, HttpsAndPortsAreFetchedAndTheirChildrenShown) {
  OpenRootDocument("fetch.htm");
  ASSERT_EQ((std::vector<std::string>{"fetch.htm", "[expand.html]", "[expand.html]"}), RowTexts());
  // In Local mode a remote row says how to fetch it.
  DoubleClickRow(1);
  EXPECT_EQ("Remote link: choose Links > Allow Remote, then double-click it to fetch it",
            window_->statusText());
  EXPECT_EQ(3u, RowTexts().size());

  window_->setLevelMode(false);
  DoubleClickRow(2);  // http on port 8080
  EXPECT_EQ("Link traversal complete", window_->statusText());
  ASSERT_EQ(
      (std::vector<std::string>{"fetch.htm", "[expand.html]", "[expand.html]", "[index.html]"}),
      RowTexts());
  EXPECT_TRUE(window_->rows().IsVisible(3)) << "the new child is shown";
  EXPECT_EQ("good.test:8080", NodeOfRow(3).Host);
  DoubleClickRow(1);  // https
  ASSERT_EQ(5u, RowTexts().size());
  EXPECT_EQ("[index.html]", RowTexts()[2]);
  EXPECT_TRUE(window_->rows().IsVisible(2));
  EXPECT_EQ("https", NodeOfRow(2).Protocol);
  // A second double click on a read row folds it, as before.
  DoubleClickRow(1);
  EXPECT_FALSE(window_->rows().IsVisible(2));
}

TEST_F(MainWindowRemoteCheck, CheckRemoteLinksMarksEachTargetAndShowsItsResult) {
  EXPECT_FALSE(CheckRemoteItem()->isEnabled()) << "off until a tree is shown";
  OpenRootDocument("remote.htm");
  ASSERT_EQ(kRemoteRows, RowTexts());
  ASSERT_TRUE(CheckRemoteItem()->isEnabled());
  CheckRemoteItem()->trigger();
  EXPECT_TRUE(HadStatus("Checking remote links: 0 of 5..."));
  EXPECT_EQ("Remote links checked: 3 good, 2 broken, 0 unchecked", window_->statusText());
  struct Row {
    int32_t row;
    Validation validated;
    std::string detailEnd;
  };
  // A good link not yet read stays unchecked, so that Remote mode reads it.
  for (const Row& r : {
           Row{1, Validation::Unchecked, "\n200 OK"},
           Row{2, Validation::Broken, "  *BROKEN*\n404 Not Found"},
           Row{3, Validation::Unchecked, "\nredirected to http://good.test:8080/chain/0"},
           Row{4, Validation::Broken, "  *BROKEN*\ncertificate has expired"},
           Row{5, Validation::Unchecked, "\n200 OK"},  // slow, but within the time-out
           Row{7, Validation::Broken, "  *BROKEN*\n404 Not Found"},
       }) {
    EXPECT_EQ(r.validated, NodeOfRow(r.row).Validated) << r.row;
    ClickRow(r.row);
    const std::string detail = Caption("lblDetailLocation");
    ASSERT_GE(detail.size(), r.detailEnd.size()) << detail;
    EXPECT_EQ(r.detailEnd, detail.substr(detail.size() - r.detailEnd.size())) << r.row;
  }
  // The broken marker shows beside each broken row, the remote ones too.
  std::vector<int> marked;
  for (const auto& marker : window_->linkTree().markerColumn(0)->markers())
    marked.push_back(marker.outlineRow);
  EXPECT_EQ((std::vector<int>{2, 4, 7}), marked);

  // Find Broken steps through the remote broken links too.
  struct Recorder : BrokenLinkSteps {
    std::vector<int32_t> rows;
    BrokenLinkAnswer showStep(const BrokenLinkStep& step) override {
      rows.push_back(step.row);
      return {!step.lastBrokenLink, false};
    }
  } steps;
  window_->rows().SetSelectedRow(0);
  FindBrokenLinks(BrokenLinkMode::Find, window_->rows(), window_->table(), steps, ui_);
  EXPECT_EQ((std::vector<int32_t>{2, 4, 7}), steps.rows);
}

// A link found good can still be fetched and read, as before the check.
TEST_F(MainWindowRemoteCheck, AGoodRemoteDocumentIsStillReadAfterTheCheck) {
  OpenRootDocument("fetch.htm");
  CheckRemoteItem()->trigger();
  ASSERT_EQ("Remote links checked: 2 good, 0 broken, 0 unchecked", window_->statusText());
  window_->setLevelMode(false);
  DoubleClickRow(1);
  EXPECT_EQ("Link traversal complete", window_->statusText());
  EXPECT_EQ(
      (std::vector<std::string>{"fetch.htm", "[expand.html]", "[index.html]", "[expand.html]"}),
      RowTexts());
  EXPECT_EQ(Validation::Valid, NodeOfRow(1).Validated);
  ClickRow(1);
  EXPECT_TRUE(Caption("lblDetailLocation").ends_with("\n200 OK")) << Caption("lblDetailLocation");
}

// The rows show the names without their queries; the check asks each link
// as written: /query/ is good only with its query, /unless/ broken only.
TEST_F(MainWindowRemoteCheck, CheckRemoteLinksAsksEachLinkWithItsQuery) {
  OpenRootDocument("query.htm");
  ASSERT_EQ((std::vector<std::string>{"query.htm", "[page]", "[page]"}), RowTexts());
  CheckRemoteItem()->trigger();
  EXPECT_EQ("Remote links checked: 1 good, 1 broken, 0 unchecked", window_->statusText());
  EXPECT_EQ(Validation::Unchecked, NodeOfRow(1).Validated);
  EXPECT_EQ(Validation::Broken, NodeOfRow(2).Validated);
  ClickRow(2);
  const std::string detail = Caption("lblDetailLocation");
  EXPECT_NE(std::string::npos, detail.find("  *BROKEN*\n410 Gone")) << detail;
  EXPECT_EQ("page", NodeOfRow(2).Name);
}

TEST_F(MainWindowRemoteCheck, StopEndsTheCheckAndWhatWasNotDoneStaysUnchecked) {
  // The first link is never answered: the check ends only by Stop, which is
  // pressed once the status line tells that the other one is done.
  remoteSites_.Scripted().Route("/never", Reply::Silent());
  OpenRootDocument("stop.htm");
  auto* stop = Control<QToolButton>("cmdStop");
  bool pressed = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (pressed || window_->statusText() != "Checking remote links: 1 of 2...") return;
    EXPECT_TRUE(stop->isVisible());
    // The status line tells the progress; no traversal's counter beside it.
    EXPECT_FALSE(Control<QLabel>("lblLinksRead")->isVisible());
    pressed = true;
    QTest::mouseClick(stop, Qt::LeftButton);
  });
  watch.start(5);
  CheckRemoteItem()->trigger();
  watch.stop();
  ASSERT_TRUE(pressed);
  EXPECT_EQ("Checking Remote Links Interrupted...", window_->statusText());
  EXPECT_EQ(Validation::Unchecked, NodeOfRow(1).Validated);
  EXPECT_EQ(Validation::Unchecked, NodeOfRow(2).Validated);
  ClickRow(1);
  const std::string detail = Caption("lblDetailLocation");
  EXPECT_TRUE(detail.ends_with("\nstopped")) << detail;
  EXPECT_FALSE(window_->traversal().StopRequested());
  EXPECT_FALSE(stop->isVisible());
  EXPECT_FALSE(window_->isBusy());
}

}  // namespace
}  // namespace velquin::webtrail::testing
