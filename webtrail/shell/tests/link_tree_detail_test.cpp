// The link detail that the tree puts into the window's labels.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "platform/qt/qt_text.h"
#include "platform/testing/clipped_texts.h"
#include "platform/testing/scripted_interaction.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/shell/tests/link_tree_fixture.h"

namespace velquin::webtrail {
namespace {

// Owns the eight labels that the tree fills, in the order setDetailLabels takes them. The tests
// call the tree directly, without a main window, and compare what the labels then say.
class LinkTreeDetail : public ::testing::Test, public testing::LinkTreeFixture {
 protected:
  LinkTreeDetail() {
    for (QLabel* label :
         {&name_, &size_, &created_, &editor_, &location_, &picture_, &linkTree_, &view_}) {
      // The window shows the labels but must not delete them: as members of the derived class they
      // are destroyed before the base's window, and each takes itself off its parent then.
      label->setParent(&window);
    }
    picture_.resize(48, 32);
    view_.setText("View: default.lnk");
    tree->setDetailLabels(
        {&name_, &size_, &created_, &editor_, &location_, &picture_, &linkTree_, &view_});
  }

  QLabel name_, size_, created_, editor_, location_, picture_, linkTree_, view_;
};

std::string Shown(const QLabel& label) {
  return FromQString(velquin::testing::TextAsRead(label.text()));
}

TEST_F(LinkTreeDetail, FillsTheLabelsOfANode) {
  map.AddRow({"htm", "/usr/bin/page-editor", ""});
  // AddLink returns a row, while the table and showNodeDetail take a node, hence rows.Node(). The
  // rows here end as 0 index.htm, 1 about.htm, 2 the second index.htm and 3 gone.htm.
  const int page = AddLink(0, "about.htm");
  const int again = AddLink(page, "index.htm");
  // The link refers to node 0, the root page of the same name, which gives the "(R)" before the
  // name.
  table[rows.Node(again)].Reference = 0;
  AddLink(0, "gone.htm", Validation::Broken);
  rows.SetSelectedRow(again);
  Show(10);

  tree->showNodeDetail(rows.Node(again), DetailChoices{}, TreeStyleOptions{}, QString());
  EXPECT_EQ("Name: (R) index.htm", name_.text());
  EXPECT_EQ("", size_.text());
  EXPECT_EQ("", created_.text());
  EXPECT_EQ("/usr/bin/page-editor", Shown(editor_));
  EXPECT_EQ("Protocol: \nHost: \nLocation: /srv/site/\n", Shown(location_));
  // Level 2, row 3 (from 1) of 4; the view title stays without a file title.
  EXPECT_EQ("Link Tree [Level: 2 Item: 3/4]", linkTree_.text());
  EXPECT_EQ("View: default.lnk", view_.text());
  EXPECT_TRUE(picture_.pixmap().isNull());

  tree->showNodeDetail(rows.Node(3), DetailChoices{}, TreeStyleOptions{},
                       QStringLiteral("site.lnk"));
  EXPECT_EQ("Protocol: \nHost: \nLocation: /srv/site/\n  *BROKEN*", Shown(location_));
  EXPECT_EQ("View: site.lnk", view_.text());
}

// A narrow column breaks a location after a "/" only: not at the hyphen or
// blank of a folder's name, where a line would otherwise break.
TEST_F(LinkTreeDetail, ALongLocationBreaksAfterASlashNeverInsideAName) {
  // Each width ends inside a folder's name. In the second case "Location: /work/wt/review-" would
  // fit, so a break at the hyphen is possible, yet the line has to end after "/work/wt/".
  const struct {
    const char* location;
    const char* width;  // the text the column is as wide as
  } cases[] = {
      {"/home/webmaster/public_html/documents/2024/annual-report/", "Location: /home/webmaster/"},
      {"/work/wt/review-window/examples/site/", "Location: /work/wt/review-wi"},
      {"/srv/my site/old pages/", "Location: /srv/my si"},
  };
  location_.setWordWrap(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    const int row = AddLink(0, "deep.htm");
    table[rows.Node(row)].Location = c.location;
    location_.setFixedWidth(location_.fontMetrics().horizontalAdvance(c.width));
    Show(5);
    tree->showLocationDetail(rows.Node(row), true);
    EXPECT_EQ(std::string("Protocol: \nHost: \nLocation: ") + c.location + "\n", Shown(location_));
    // Laid out as the label lays it out: every line that wraps ends at a "/".
    const QStringList wrapped = velquin::testing::WrappedLines(location_);
    // With no wrapped line the loop below would pass without checking a thing.
    EXPECT_FALSE(wrapped.empty()) << "the location takes several lines in a narrow column";
    for (const QString& line : wrapped) EXPECT_TRUE(line.endsWith('/')) << FromQString(line);
    // A screen reader hears the location without the marks.
    EXPECT_EQ(Shown(location_), FromQString(location_.accessibleName()));
  }
  // Row 1 is the first case's link, as later ones were added below it. The label still holds the
  // last case's text, so the empty string shows that false clears it.
  tree->showLocationDetail(rows.Node(1), false);
  EXPECT_EQ("", location_.text());
}

// The mapping gives index.htm an editor, so the empty editor label comes from the name choice
// alone; the size has its own choice and still appears.
TEST_F(LinkTreeDetail, NameOffLeavesTheEditorEmpty) {
  map.AddRow({"htm", "/usr/bin/page-editor", ""});
  Show(5);
  DetailChoices choices;
  choices.name = false;
  choices.fileSize = true;
  table[0].Size = 512;
  tree->showNodeDetail(0, choices, TreeStyleOptions{}, QString());
  EXPECT_EQ("", name_.text());
  EXPECT_EQ("", editor_.text());
  EXPECT_EQ("Size: 512", size_.text());
}

// Left to guess the format, a QLabel could take "<default>" for a tag and drop it from view, so
// the text format has to be plain.
TEST_F(LinkTreeDetail, ADefaultDocumentNameIsTextNotMarkup) {
  AddLink(0, kDefaultDocument);
  Show(5);
  tree->showNodeDetail(rows.Node(1), DetailChoices{}, TreeStyleOptions{}, QString());
  EXPECT_EQ("Name: <default>", name_.text());
  EXPECT_EQ(Qt::PlainText, name_.textFormat());
  EXPECT_EQ(Qt::PlainText, location_.textFormat());
}

TEST_F(LinkTreeDetail, ThePictureIsTheMappedIcon) {
  QTemporaryDir dir;
  const QString iconFile = WritePicture(dir, "page.png", Qt::red);
  ASSERT_FALSE(iconFile.isEmpty());
  map.AddRow({"htm", "/usr/bin/page-editor", iconFile.toStdString()});
  map.AddRow({"gif", "/usr/bin/viewer", (dir.path() + "/missing.png").toStdString()});
  const int gif = AddLink(0, "logo.gif");
  Show(5);
  // The red icon goes in first, so that the null pixmap at the end proves it was taken out and not
  // just never set.
  tree->showNodeDetail(0, DetailChoices{}, TreeStyleOptions{}, QString());
  ASSERT_FALSE(picture_.pixmap().isNull());
  EXPECT_EQ(QColor(Qt::red), picture_.pixmap().toImage().pixelColor(8, 8));
  // An icon file that cannot be read leaves the picture empty.
  tree->showNodeDetail(rows.Node(gif), DetailChoices{}, TreeStyleOptions{}, QString());
  EXPECT_TRUE(picture_.pixmap().isNull());
}

TEST_F(LinkTreeDetail, AppliesTheTreeStyleOfThePreferences) {
  Show(5);
  TreeStyleOptions lines;
  lines.treeLines = true;
  lines.pictures = false;
  tree->showNodeDetail(0, DetailChoices{}, lines, QString());
  EXPECT_EQ(OutlineStyle::LinesAndText, rows.Style());
  tree->showNodeDetail(0, DetailChoices{}, TreeStyleOptions{false, false, false}, QString());
  EXPECT_EQ(OutlineStyle::LinesAndText, rows.Style());  // none set: no change
}

// Node 0 is the table's only node, so -1 and 99 are out of range and must be ignored. The final
// call shows that the labels do fill once the stop is off and the node exists.
TEST_F(LinkTreeDetail, NothingShownOnceAStopIsRequestedOrForNoNode) {
  Show(5);
  bool stop = true;
  velquin::testing::ScriptedInteraction pump;
  tree->setEventPump(&pump, [&stop] { return stop; });
  tree->showNodeDetail(0, DetailChoices{}, TreeStyleOptions{}, QString());
  // The detail yields once even when a stop is already requested.
  EXPECT_EQ(1, pump.yields);
  EXPECT_EQ("", name_.text());
  stop = false;
  tree->showNodeDetail(-1, DetailChoices{}, TreeStyleOptions{}, QString());
  tree->showNodeDetail(99, DetailChoices{}, TreeStyleOptions{}, QString());
  EXPECT_EQ("", name_.text());
  tree->showNodeDetail(0, DetailChoices{}, TreeStyleOptions{}, QString());
  EXPECT_EQ("Name: index.htm", name_.text());
}

TEST_F(LinkTreeDetail, ADetailAskedForDuringTheYieldIsTheOneShown) {
  // Keys pressed quickly: the yield of one detail runs the next key's.
  const int page = AddLink(0, "about.htm");
  const int gone = AddLink(0, "gone.htm", Validation::Broken);
  Show(5);
  velquin::testing::ScriptedInteraction pump;
  bool nested = false;
  pump.onYield = [&] {
    // The inner detail yields as well; the flag, set before that call, ends the recursion after
    // one level.
    if (nested) return;
    nested = true;
    tree->showNodeDetail(rows.Node(gone), DetailChoices{}, TreeStyleOptions{}, QString());
  };
  tree->setEventPump(&pump, [] { return false; });
  tree->showNodeDetail(rows.Node(page), DetailChoices{}, TreeStyleOptions{}, QString());
  // The outer detail resumes after the inner one has filled the labels, and must give up there or
  // about.htm would overwrite gone.htm.
  EXPECT_EQ("Name: gone.htm", name_.text()) << "the later choice stays";
  EXPECT_EQ("Protocol: \nHost: \nLocation: /srv/site/\n  *BROKEN*", Shown(location_));
}

TEST_F(LinkTreeDetail, ResetViewEmptiesTreeAndDetail) {
  map.AddRow({"htm", "/usr/bin/page-editor", ""});
  AddLink(0, "a.htm");
  Show(5);
  tree->showNodeDetail(0, DetailChoices{}, TreeStyleOptions{}, QString());
  tree->drawTreeMarkers(true);
  // Both rows are htm and mapped, so editor markers exist now; without this check the empty column
  // at the end would prove nothing.
  ASSERT_FALSE(tree->markerColumn(2)->markers().empty());
  tree->resetView();
  Settle();
  EXPECT_EQ(0, rows.RowCount());
  EXPECT_EQ(0, tree->model()->rowCount());
  for (QLabel* label : {&name_, &size_, &created_, &editor_, &location_})
    EXPECT_EQ("", label->text());
  EXPECT_TRUE(tree->markerColumn(2)->markers().empty());
}

}  // namespace
}  // namespace velquin::webtrail
