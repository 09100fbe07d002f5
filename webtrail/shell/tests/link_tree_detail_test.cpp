// The link detail that the tree puts into the window's labels.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextLayout>

#include "platform/testing/scripted_interaction.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/shell/tests/link_tree_fixture.h"

namespace velquin::webtrail {
namespace {

class LinkTreeDetail : public ::testing::Test, public testing::LinkTreeFixture {
 protected:
  LinkTreeDetail() {
    for (QLabel* label :
         {&name_, &size_, &created_, &editor_, &location_, &picture_, &linkTree_, &view_}) {
      label->setParent(&window);
    }
    picture_.resize(48, 32);
    view_.setText("View: default.lnk");
    tree->setDetailLabels(
        {&name_, &size_, &created_, &editor_, &location_, &picture_, &linkTree_, &view_});
  }

  QLabel name_, size_, created_, editor_, location_, picture_, linkTree_, view_;
};

// A label's text as read: without the marks where a path may break.
std::string Shown(const QLabel& label) { return label.text().remove(QChar(0x200B)).toStdString(); }

TEST_F(LinkTreeDetail, FillsTheLabelsOfANode) {
  map.AddRow({"htm", "/usr/bin/page-editor", ""});
  const int page = AddLink(0, "about.htm");
  const int again = AddLink(page, "index.htm");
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

TEST_F(LinkTreeDetail, ALongLocationBreaksAfterASlashNeverInsideAName) {
  const int row = AddLink(0, "deep.htm");
  table[rows.Node(row)].Location = "/home/webmaster/public_html/documents/2024/annual-report/";
  location_.setWordWrap(true);
  location_.setFixedWidth(location_.fontMetrics().horizontalAdvance("Location: /home/webmaster/"));
  Show(5);
  tree->showLocationDetail(rows.Node(row), true);
  EXPECT_EQ(
      "Protocol: \nHost: \nLocation: /home/webmaster/public_html/documents/2024/"
      "annual-report/\n",
      Shown(location_));
  // Laid out as the label lays it out: every line that wraps ends at a "/".
  const QString text = location_.text();
  int wrapped = 0;
  for (const QString& paragraph : text.split('\n')) {
    QTextLayout layout(paragraph, location_.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(location_.contentsRect().width());
      const QString piece = paragraph.mid(line.textStart(), line.textLength());
      if (line.textStart() + line.textLength() < paragraph.size()) {
        ++wrapped;
        EXPECT_TRUE(piece.endsWith(QStringLiteral("/\u200B"))) << piece.toStdString();
      }
    }
    layout.endLayout();
  }
  EXPECT_GE(wrapped, 2) << "the location takes several lines in a narrow column";
  tree->showLocationDetail(rows.Node(row), false);
  EXPECT_EQ("", location_.text());
}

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

TEST_F(LinkTreeDetail, NothingShownOnceAStopIsRequestedOrForNoNode) {
  Show(5);
  bool stop = true;
  velquin::testing::ScriptedInteraction pump;
  tree->setEventPump(&pump, [&stop] { return stop; });
  tree->showNodeDetail(0, DetailChoices{}, TreeStyleOptions{}, QString());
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
    if (nested) return;
    nested = true;
    tree->showNodeDetail(rows.Node(gone), DetailChoices{}, TreeStyleOptions{}, QString());
  };
  tree->setEventPump(&pump, [] { return false; });
  tree->showNodeDetail(rows.Node(page), DetailChoices{}, TreeStyleOptions{}, QString());
  EXPECT_EQ("Name: gone.htm", name_.text()) << "the later choice stays";
  EXPECT_EQ("Protocol: \nHost: \nLocation: /srv/site/\n  *BROKEN*", Shown(location_));
}

TEST_F(LinkTreeDetail, ResetViewEmptiesTreeAndDetail) {
  map.AddRow({"htm", "/usr/bin/page-editor", ""});
  AddLink(0, "a.htm");
  Show(5);
  tree->showNodeDetail(0, DetailChoices{}, TreeStyleOptions{}, QString());
  tree->drawTreeMarkers(true);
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
