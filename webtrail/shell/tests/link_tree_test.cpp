// The tree widget over real outline rows: its scroll bar, keys, markers,
// styles and events, on the offscreen platform.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/twips.h"
#include "webtrail/shell/tests/link_tree_fixture.h"

namespace velquin::webtrail {
namespace {

class LinkTreeWidget : public ::testing::Test, public testing::LinkTreeFixture {
 protected:
  // The root with n children.
  void AddPages(int n) {
    for (int i = 0; i < n; ++i) AddLink(0, "page" + std::to_string(i) + ".htm");
  }

  // The window's key handler: the scroll bar value from the selection.
  void FollowKeysAsTheWindowDoes() {
    QObject::connect(tree.get(), &LinkTree::navigationKeyPressed, tree.get(),
                     [this] { tree->setScrollValueFromSelection(); });
  }

  std::vector<int> MarkerRows(int column) const {
    std::vector<int> found;
    for (const auto& marker : tree->markerColumn(column)->markers())
      found.push_back(marker.outlineRow);
    return found;
  }

  LinkTreeView* View() const { return tree->tree(); }
  QScrollBar* Bar() const { return tree->scrollBar(); }
};

TEST_F(LinkTreeWidget, NamesForTestsAndScreenReaders) {
  Show(5);
  EXPECT_EQ("outLinkTree", View()->objectName());
  EXPECT_EQ("vscLinkTree", Bar()->objectName());
  EXPECT_FALSE(View()->accessibleName().isEmpty());
  EXPECT_FALSE(Bar()->accessibleName().isEmpty());
  const char* names[] = {"imgBroken", "imgLocRem", "imgEditor"};
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(names[column], tree->markerColumn(column)->objectName());
    EXPECT_FALSE(tree->markerColumn(column)->accessibleName().isEmpty());
    // At its twip column, left of the tree, level with the tree's rows.
    const QRect place = tree->markerColumn(column)->geometry();
    EXPECT_EQ(TwipsToPixels(200 + 400 * column), place.x());
    EXPECT_LE(place.right(), View()->x());
    EXPECT_EQ(View()->y() + View()->viewport()->y(), place.y());
  }
}

// What a screen reader is given, through Qt's accessibility (the AT-SPI
// test reads it from the bus as well).
TEST_F(LinkTreeWidget, EachRowIsATreeItemWithItsTextLevelStateAndMarkers) {
  ASSERT_TRUE(map.AddRow({"htm", "/usr/bin/editor", ""}));
  const int about = AddLink(0, "about.htm");
  AddLink(about, "deep.gif");
  AddLink(0, "missing.gif", Validation::Broken);
  AddLink(0, "news.htm", Validation::Unchecked, "http");
  rows.SetExpanded(about, false);
  Show(10);
  View()->setFocus();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(View());
  ASSERT_NE(nullptr, accessible);
  EXPECT_EQ(QAccessible::Tree, accessible->role());
  EXPECT_EQ("Link tree", accessible->text(QAccessible::Name));
  ASSERT_EQ(4, accessible->childCount()) << "the visible rows";
  struct Row {
    const char* name;
    const char* description;
    bool expandable, expanded;
  };
  const Row expected[] = {
      {"index.htm", "level 0, editor: /usr/bin/editor", true, true},
      {"about.htm", "level 1, editor: /usr/bin/editor", true, false},
      {"missing.gif", "level 1, broken", false, false},
      {"[news.htm]", "level 1, remote, editor: /usr/bin/editor", false, false},
  };
  for (int i = 0; i < 4; ++i) {
    QAccessibleInterface* row = accessible->child(i);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(QAccessible::TreeItem, row->role());
    EXPECT_EQ(expected[i].name, row->text(QAccessible::Name).toStdString());
    EXPECT_EQ(expected[i].description, row->text(QAccessible::Description).toStdString());
    EXPECT_EQ(expected[i].expandable, bool(row->state().expandable)) << i;
    EXPECT_EQ(expected[i].expanded, bool(row->state().expanded)) << i;
    EXPECT_EQ(i, accessible->indexOfChild(row));
    EXPECT_EQ(accessible, row->parent());
    EXPECT_TRUE(View()->viewport()->rect().contains(
        View()->viewport()->mapFromGlobal(row->rect().center())));
  }
  // The selection is the focused row, and follows the keys.
  EXPECT_TRUE(accessible->child(0)->state().focused);
  QTest::keyClick(View(), Qt::Key_Down);
  EXPECT_FALSE(accessible->child(0)->state().selected);
  EXPECT_TRUE(accessible->child(1)->state().focused);
  EXPECT_EQ(accessible->child(1), accessible->focusChild());
  // Expanding a row shows its child, and a screen reader reads it.
  QTest::keyClick(View(), Qt::Key_Right);
  Settle();
  ASSERT_EQ(5, accessible->childCount());
  EXPECT_EQ("deep.gif", accessible->child(2)->text(QAccessible::Name).toStdString());
  EXPECT_EQ("level 2", accessible->child(2)->text(QAccessible::Description).toStdString());
  EXPECT_TRUE(accessible->child(1)->state().expanded);
}

TEST_F(LinkTreeWidget, AShortTreeHasNoScrollBar) {
  AddPages(3);
  Show(10);
  tree->setTreeScrollBar();
  EXPECT_EQ(0, Bar()->maximum());
  EXPECT_FALSE(Bar()->isVisible());
  EXPECT_EQ(10, tree->rowsPerPage());
}

TEST_F(LinkTreeWidget, ScrollBarRangeOfALongTree) {
  AddPages(39);  // 40 rows
  Show(10);
  tree->setTreeScrollBar();
  EXPECT_EQ(30, Bar()->maximum());
  EXPECT_EQ(1, Bar()->singleStep());
  EXPECT_EQ(10, Bar()->pageStep());
  EXPECT_TRUE(Bar()->isVisible());
  // Collapsing the root leaves one visible row: the range follows.
  rows.SetExpanded(0, false);
  Settle();
  EXPECT_EQ(0, Bar()->maximum());
  EXPECT_FALSE(Bar()->isVisible());
}

TEST_F(LinkTreeWidget, TheScrollBarValueIsTheTopVisibleRow) {
  const int folder = AddLink(0, "folder.htm");
  for (int i = 0; i < 5; ++i) AddLink(folder, "inner" + std::to_string(i) + ".htm");
  AddPages(30);
  rows.SetExpanded(folder, false);  // rows 2..6 hidden
  Show(10);
  Bar()->setValue(3);
  // Visible rows: 0, 1 (folder), then the pages from row 7 on.
  EXPECT_EQ(3, View()->topVisibleRow());
  EXPECT_EQ(8, rows.TopRow());
  EXPECT_EQ(8, View()->shownOutlineRows().front());
  // The wheel scrolls the tree and the bar follows.
  QWheelEvent wheel(QPointF(20, 20), View()->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View()->viewport(), &wheel);
  EXPECT_EQ(3 + QApplication::wheelScrollLines(), View()->topVisibleRow());
  EXPECT_EQ(View()->topVisibleRow(), Bar()->value());
}

TEST_F(LinkTreeWidget, ArrowKeysInATreeThatFitsLeaveTheValueAt0) {
  AddPages(4);
  Show(10);
  FollowKeysAsTheWindowDoes();
  View()->setFocus();
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_PageUp}) {
    QTest::keyClick(View(), key);
    EXPECT_EQ(0, Bar()->value());
    EXPECT_EQ(0, View()->topVisibleRow());
  }
  QTest::keyClick(View(), Qt::Key_Down);
  EXPECT_EQ(1, rows.SelectedRow());
}

TEST_F(LinkTreeWidget, KeysMoveTheSelectionAndTheValueFollowsTheRule) {
  AddPages(99);  // 100 rows, 20 a page: 80 hidden
  Show(20);
  FollowKeysAsTheWindowDoes();
  QSignalSpy keys(tree.get(), &LinkTree::navigationKeyPressed);
  View()->setFocus();
  QTest::keyClick(View(), Qt::Key_PageDown);
  QTest::keyClick(View(), Qt::Key_PageDown);
  EXPECT_EQ(40, rows.SelectedRow());
  EXPECT_EQ(32, Bar()->value());  // 40 / (100 / 80)
  EXPECT_EQ(32, View()->topVisibleRow());
  QTest::keyClick(View(), Qt::Key_Down);
  EXPECT_EQ(41, rows.SelectedRow());
  EXPECT_EQ(32, Bar()->value());  // 32.8
  EXPECT_EQ(3, keys.count());
  EXPECT_EQ(Qt::Key_Down, keys.last().at(0).toInt());
  // End and Home move to the last and first rows and are told as well, so
  // that the window shows the detail of the row they reach.
  QTest::keyClick(View(), Qt::Key_End);
  EXPECT_EQ(99, rows.SelectedRow());
  EXPECT_EQ(80, Bar()->value());
  EXPECT_EQ(Qt::Key_End, keys.last().at(0).toInt());
  QTest::keyClick(View(), Qt::Key_Home);
  EXPECT_EQ(0, rows.SelectedRow());
  EXPECT_EQ(0, Bar()->value());
  EXPECT_EQ(5, keys.count());
}

TEST_F(LinkTreeWidget, TheKeyRuleCountsVisibleRowsOnly) {
  // 50 hidden rows above the selection must not push it off the page.
  const int folder = AddLink(0, "folder.htm");
  for (int i = 0; i < 50; ++i) AddLink(folder, "inner" + std::to_string(i) + ".htm");
  AddPages(30);
  rows.SetExpanded(folder, false);
  Show(10);  // visible: 32 rows
  FollowKeysAsTheWindowDoes();
  View()->setFocus();
  for (int i = 0; i < 20; ++i) QTest::keyClick(View(), Qt::Key_Down);
  const int position = tree->model()->visibleRowOf(rows.SelectedRow());
  EXPECT_EQ(20, position);
  EXPECT_LE(View()->topVisibleRow(), position);
  EXPECT_LT(position, View()->topVisibleRow() + 10);
}

TEST_F(LinkTreeWidget, MarkersOnlyForShownRowsAndFollowACollapse) {
  map.AddRow({"htm", "/usr/bin/page-editor", ""});
  const int folder = AddLink(0, "folder.gif");
  const int broken = AddLink(folder, "missing.gif", Validation::Broken);
  const int remote = AddLink(folder, "far.gif", Validation::Unchecked, "http");
  for (int i = 0; i < 20; ++i) AddLink(0, "page" + std::to_string(i) + ".htm");
  Show(8);
  EXPECT_TRUE(MarkerRows(0).empty());  // nothing until drawn
  tree->drawTreeMarkers(true);
  EXPECT_EQ(std::vector<int>{broken}, MarkerRows(0));
  EXPECT_EQ(std::vector<int>{remote}, MarkerRows(1));
  // htm pages are mapped: rows 0 and 4..7 are on the page (8 rows shown).
  EXPECT_EQ((std::vector<int>{0, 4, 5, 6, 7}), MarkerRows(2));
  // Each marker is level with its row.
  const auto& first = tree->markerColumn(0)->markers().front();
  EXPECT_EQ(View()->outlineRowRect(broken).top(), first.top);
  EXPECT_EQ(MarkerSize(tree->rowHeight(), TwipsToPixels(400)), tree->markerColumn(0)->markerSize());

  // Collapsing the folder: its children's markers go, the pages move up.
  rows.SetExpanded(folder, false);
  Settle();
  EXPECT_TRUE(MarkerRows(0).empty());
  EXPECT_TRUE(MarkerRows(1).empty());
  EXPECT_EQ((std::vector<int>{0, 4, 5, 6, 7, 8, 9}), MarkerRows(2));
  EXPECT_EQ(View()->outlineRowRect(4).top(), tree->markerColumn(2)->markers()[1].top);

  // Scrolling moves them with the rows: visible row 5 is row 7 now.
  Bar()->setValue(5);
  EXPECT_EQ((std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14}), MarkerRows(2));
  EXPECT_EQ(0, tree->markerColumn(2)->markers().front().top);

  // The broken marker only with the broken preference.
  rows.SetExpanded(folder, true);
  Bar()->setValue(0);
  tree->drawTreeMarkers(false);
  // The expand may still wait to be taken in: the reset places the markers.
  Settle();
  EXPECT_TRUE(MarkerRows(0).empty());
  EXPECT_EQ(std::vector<int>{remote}, MarkerRows(1));
  tree->hideTreeMarkers();
  EXPECT_TRUE(MarkerRows(1).empty());
  EXPECT_TRUE(MarkerRows(2).empty());
}

TEST_F(LinkTreeWidget, TheEditorMarkerShowsTheMappedIcon) {
  QTemporaryDir dir;
  const QString iconFile = WritePicture(dir, "picture.png", Qt::blue);
  ASSERT_FALSE(iconFile.isEmpty());
  map.AddRow({"gif", "/usr/bin/viewer", iconFile.toStdString()});
  map.AddRow({"jpg", "/usr/bin/viewer", ""});
  const int gif = AddLink(0, "logo.gif");
  const int jpg = AddLink(0, "photo.jpg");
  Show(5);
  tree->drawTreeMarkers(true);
  ASSERT_EQ((std::vector<int>{gif, jpg}), MarkerRows(2));
  const auto& markers = tree->markerColumn(2)->markers();
  EXPECT_EQ(QColor(Qt::blue), markers[0].picture.pixmap(16, 16).toImage().pixelColor(8, 8));
  // Mapped without a readable icon: the editor marker's own picture.
  EXPECT_FALSE(markers[1].picture.isNull());
  EXPECT_NE(markers[0].picture.cacheKey(), markers[1].picture.cacheKey());
}

TEST_F(LinkTreeWidget, MarkersFollowAResizeAndANewFont) {
  map.AddRow({"htm", "/usr/bin/page-editor", ""});
  AddPages(30);
  Show(5);
  tree->drawTreeMarkers(true);
  EXPECT_EQ(5u, MarkerRows(2).size());  // the root and four pages
  View()->resize(View()->width(), 12 * tree->rowHeight() + 2 * View()->frameWidth());
  QApplication::processEvents();
  EXPECT_EQ(12u, MarkerRows(2).size());
  EXPECT_EQ(View()->viewport()->height(), tree->markerColumn(2)->height());
  EXPECT_EQ(19, Bar()->maximum());  // 31 rows, 12 a page

  const int before = tree->rowHeight();
  QFont bigger = tree->treeFont();
  bigger.setPointSizeF(bigger.pointSizeF() * 2);
  tree->applyTreeFont(bigger);
  QApplication::processEvents();
  EXPECT_GT(tree->rowHeight(), before);
  const auto& markers = tree->markerColumn(2)->markers();
  ASSERT_GE(markers.size(), 2u);
  EXPECT_EQ(tree->rowHeight(), markers[1].top - markers[0].top);
  EXPECT_EQ(MarkerSize(tree->rowHeight(), TwipsToPixels(400)), tree->markerColumn(2)->markerSize());
  EXPECT_EQ(31 - tree->rowsPerPage(), Bar()->maximum());
}

// Pixels that are not the tree's background in a strip of the viewport.
int InkIn(const QImage& image, const QRect& strip) {
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  int ink = 0;
  for (int y = strip.top(); y <= strip.bottom(); ++y) {
    for (int x = strip.left(); x <= strip.right(); ++x) ink += image.pixel(x, y) != background;
  }
  return ink;
}

TEST_F(LinkTreeWidget, TheThreeStylesDrawLinesAndPictures) {
  // Rows of 16-pixel pictures: the strips below are measured for them.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(13.5);
  tree->applyTreeFont(font);
  const int child = AddLink(0, "child.htm");
  AddLink(child, "grandchild.htm");
  Show(5);
  // The strip left of the child's text: connector lines and the picture.
  const QRect rowRect = View()->outlineRowRect(child);
  const QRect indentStrip(0, rowRect.top(), 2 + 20, rowRect.height());
  const QRect pictureStrip(2 + 20, rowRect.top(), 20, rowRect.height());
  struct Case {
    TreeStyleOptions options;
    OutlineStyle style;
    bool lines, picture;
  };
  const Case cases[] = {
      {{true, false, false}, OutlineStyle::TextOnly, false, false},
      {{false, true, false}, OutlineStyle::LinesAndText, true, false},
      {{false, false, true}, OutlineStyle::LinesPicturesAndText, true, true},
  };
  for (const Case& c : cases) {
    tree->setTreeStyle(c.options);
    EXPECT_EQ(c.style, rows.Style());
    const QImage image = View()->viewport()->grab().toImage();
    EXPECT_EQ(c.lines, InkIn(image, indentStrip) > 0) << static_cast<int>(c.style);
    if (c.picture) {
      EXPECT_GT(InkIn(image, pictureStrip), 20);
    }
  }
}

TEST_F(LinkTreeWidget, KeysExpandAndCollapseWithThePictureRules) {
  const int folder = AddLink(0, "folder.htm");
  const int inner = AddLink(folder, "inner.htm");
  AddLink(inner, "deep.htm");
  AddLink(0, "after.htm");
  Show(10);
  QSignalSpy expanded(tree.get(), &LinkTree::rowExpanded);
  QSignalSpy collapsed(tree.get(), &LinkTree::rowCollapsed);
  rows.SetSelectedRow(folder);
  Settle();
  View()->setFocus();
  QTest::keyClick(View(), Qt::Key_Left);
  Settle();
  ASSERT_EQ(1, collapsed.count());
  EXPECT_EQ(folder, collapsed.first().at(0).toInt());
  EXPECT_FALSE(rows.Expanded(folder));
  EXPECT_EQ(RowPicture::Closed, rows.Picture(folder));
  EXPECT_EQ(RowPicture::Closed, rows.Picture(inner));  // in the subtree, has children
  EXPECT_EQ(3, tree->model()->rowCount());
  QTest::keyClick(View(), Qt::Key_Right);
  Settle();
  ASSERT_EQ(1, expanded.count());
  EXPECT_EQ(RowPicture::Open, rows.Picture(folder));
  EXPECT_EQ(RowPicture::Closed, rows.Picture(inner));  // still expanded, still closed
  EXPECT_EQ(5, tree->model()->rowCount());
  // A leaf neither expands nor collapses.
  rows.SetSelectedRow(rows.RowCount() - 1);
  Settle();
  QTest::keyClick(View(), Qt::Key_Left);
  EXPECT_EQ(1, collapsed.count());
}

TEST_F(LinkTreeWidget, ExpandsAndCollapsesByTheProgramAreTold) {
  const int folder = AddLink(0, "folder.htm");
  AddLink(folder, "inner.htm");
  Show(5);
  QSignalSpy collapsed(tree.get(), &LinkTree::rowCollapsed);
  rows.SetSelectedRow(folder + 1);
  rows.SetExpanded(folder, false);
  EXPECT_EQ(1, collapsed.count());
  EXPECT_EQ(RowPicture::Closed, rows.Picture(folder));
  // The selection hidden by the collapse moved up to the folder.
  EXPECT_EQ(folder, rows.SelectedRow());
}

TEST_F(LinkTreeWidget, MouseEventsForTheWindow) {
  AddPages(5);
  Show(10);
  QSignalSpy clicked(tree.get(), &LinkTree::rowClicked);
  QSignalSpy doubled(tree.get(), &LinkTree::rowDoubleClicked);
  QSignalSpy right(tree.get(), &LinkTree::rightButtonPressed);
  const QPoint third = View()->outlineRowRect(2).center();
  QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, third);
  ASSERT_EQ(1, clicked.count());
  EXPECT_EQ(2, clicked.first().at(0).toInt());
  EXPECT_EQ(2, rows.SelectedRow());
  QTest::mouseDClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, third);
  ASSERT_EQ(1, doubled.count());
  EXPECT_EQ(2, doubled.first().at(0).toInt());
  // The double click is the window's: the tree does not toggle on its own.
  EXPECT_TRUE(rows.Expanded(0));
  const QPoint fifth = View()->outlineRowRect(4).center();
  QTest::mousePress(View()->viewport(), Qt::RightButton, Qt::NoModifier, fifth);
  QTest::mouseRelease(View()->viewport(), Qt::RightButton, Qt::NoModifier, fifth);
  ASSERT_EQ(1, right.count());
  EXPECT_EQ(4, right.first().at(0).toInt());
  EXPECT_EQ(1, clicked.count());  // the right button is no click
  View()->setFocus();
  QTest::keyClick(View(), Qt::Key_Return);
  EXPECT_EQ(2, doubled.count());
}

TEST_F(LinkTreeWidget, ABusySpellGivesTheFocusBackToTheTree) {
  AddPages(5);
  QPushButton next("Next", &window);
  next.setGeometry(420, 40, 80, 24);
  QPushButton other("Other", &window);
  other.setGeometry(420, 80, 80, 24);
  Show(10);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  View()->setFocus();
  ASSERT_TRUE(View()->hasFocus());
  View()->setEnabled(false);  // the window is busy: the focus moves on
  EXPECT_FALSE(View()->hasFocus());
  View()->setEnabled(true);
  EXPECT_TRUE(View()->hasFocus());
  QTest::keyClick(View(), Qt::Key_Down);
  EXPECT_EQ(1, rows.SelectedRow());

  // Where the user put the focus meanwhile, it stays.
  View()->setEnabled(false);
  other.setFocus();
  View()->setEnabled(true);
  EXPECT_TRUE(other.hasFocus());
  // A tree that had no focus takes none.
  View()->setEnabled(false);
  View()->setEnabled(true);
  EXPECT_TRUE(other.hasFocus());
}

TEST_F(LinkTreeWidget, TheViewFollowsTheEngineSelection) {
  AddPages(60);
  Show(10);
  rows.SetSelectedRow(45);  // a search found it
  EXPECT_EQ(45, tree->model()->outlineRow(View()->currentIndex().row()));
  EXPECT_LE(View()->topVisibleRow(), 45);
  EXPECT_GT(View()->topVisibleRow() + 10, 45);
  EXPECT_EQ(View()->topVisibleRow(), Bar()->value());
}

TEST_F(LinkTreeWidget, ACollapseThatHidesTheTopRowShowsItsCollapsedAncestor) {
  const int folder = AddLink(0, "folder.htm");
  for (int i = 0; i < 30; ++i) AddLink(folder, "inner" + std::to_string(i) + ".htm");
  AddPages(5);
  Show(10);
  Bar()->setValue(12);
  EXPECT_EQ(12, rows.TopRow());
  rows.SetExpanded(folder, false);
  Settle();
  // Seven rows are left (root, folder, five pages): they all fit.
  EXPECT_EQ(7, tree->model()->rowCount());
  EXPECT_EQ(0, View()->topVisibleRow());
  EXPECT_EQ(0, Bar()->value());
}

TEST_F(LinkTreeWidget, TreePicturesFromFilesOrBuiltIn) {
  QTemporaryDir dir;
  const QString closedFile = WritePicture(dir, "closed.png", Qt::green);
  ASSERT_FALSE(closedFile.isEmpty());
  Show(3);
  const qint64 builtInOpen = View()->treePicture(RowPicture::Open).cacheKey();
  tree->setTreePictures({closedFile.toStdString(), (dir.path() + "/none.png").toStdString(), ""});
  EXPECT_EQ(QColor(Qt::green),
            View()->treePicture(RowPicture::Closed).pixmap(16, 16).toImage().pixelColor(4, 4));
  EXPECT_EQ(builtInOpen, View()->treePicture(RowPicture::Open).cacheKey());
  EXPECT_FALSE(View()->treePicture(RowPicture::Leaf).isNull());
}

TEST_F(LinkTreeWidget, TheDefaultFontIsTheDesktops) {
  const QFont font = LinkTree::defaultTreeFont();
  EXPECT_EQ(QApplication::font().family(), font.family());
  EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), font.pointSizeF());
  EXPECT_EQ(font.family(), tree->treeFont().family());
  EXPECT_EQ(font.pointSizeF(), tree->treeFont().pointSizeF());
  EXPECT_EQ(QFontMetrics(tree->treeFont()).lineSpacing(), tree->rowHeight());
  // A font a view file names is taken; an empty name leaves the font alone.
  QFont named(QStringLiteral("DejaVu Serif"));
  named.setPointSizeF(15);
  tree->applyTreeFont(named);
  EXPECT_EQ("DejaVu Serif", tree->treeFont().family());
  tree->applyTreeFont(QFont(QString()));
  EXPECT_EQ("DejaVu Serif", tree->treeFont().family());
}

}  // namespace
}  // namespace velquin::webtrail
