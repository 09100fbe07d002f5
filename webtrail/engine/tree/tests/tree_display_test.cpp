#include "webtrail/engine/tree/tree_display.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velquin::webtrail {
namespace {

// Rows from indents, every one expanded.
void AddExpandedRows(OutlineRows& rows, const std::vector<int>& indents) {
  for (int indent : indents) {
    const int32_t row = rows.AddRow("r" + std::to_string(rows.RowCount()));
    rows.SetIndent(row, indent);
    rows.SetNode(row, row);
    rows.SetExpanded(row, true);
  }
}

TEST(TreeDisplay, FirstSetOptionChoosesTheStyle) {
  struct Case {
    bool simple, lines, pictures;
    std::optional<OutlineStyle> style;
  };
  const Case cases[] = {
      {true, false, false, OutlineStyle::TextOnly},
      {false, true, false, OutlineStyle::LinesAndText},
      {false, false, true, OutlineStyle::LinesPicturesAndText},
      {true, true, true, OutlineStyle::TextOnly},
      {false, true, true, OutlineStyle::LinesAndText},
      {false, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.style, ChosenTreeStyle(TreeStyleOptions{c.simple, c.lines, c.pictures}))
        << c.simple << c.lines << c.pictures;
  }
}

TEST(TreeDisplay, ExpandedRowShowsOpenOrLeaf) {
  OutlineRows rows;
  AddExpandedRows(rows, {0, 1, 1});
  ShowExpandedPicture(rows, 0);
  ShowExpandedPicture(rows, 2);
  EXPECT_EQ(RowPicture::Open, rows.Picture(0));
  EXPECT_EQ(RowPicture::Leaf, rows.Picture(2));
}

TEST(TreeDisplay, CollapseClosesTheRowAndItsSubtreeRowsWithChildren) {
  OutlineRows rows;
  // 0
  //   1          collapsed here
  //     2
  //       3
  //     4
  //   5          a sibling: the walk stops before it
  //     6
  AddExpandedRows(rows, {0, 1, 2, 3, 2, 1, 2});
  for (int32_t row = 0; row < rows.RowCount(); ++row) ShowExpandedPicture(rows, row);
  rows.SetExpanded(1, false);
  ShowCollapsedPictures(rows, 1);
  const std::vector<RowPicture> expected{RowPicture::Open, RowPicture::Closed, RowPicture::Closed,
                                         RowPicture::Leaf, RowPicture::Leaf,   RowPicture::Open,
                                         RowPicture::Leaf};
  for (int32_t row = 0; row < rows.RowCount(); ++row) {
    EXPECT_EQ(expected[static_cast<size_t>(row)], rows.Picture(row)) << "row " << row;
  }
  // A leaf collapsed keeps its leaf picture; rows that do not exist are left.
  ShowCollapsedPictures(rows, 6);
  ShowCollapsedPictures(rows, 99);
  EXPECT_EQ(RowPicture::Leaf, rows.Picture(6));
}

TEST(TreeDisplay, ScrollBarRange) {
  struct Case {
    int32_t visible, perPage, maximum;
    bool shown;
  };
  const Case cases[] = {
      {5, 20, 0, false},   // a short tree: nothing to scroll, no scroll bar
      {20, 20, 0, false},  // exactly one page
      {21, 20, 1, true},  {1000000, 17, 999983, true},
      {0, 20, 0, false},  {3, 0, 3, true},  // a tree lower than one row
  };
  for (const Case& c : cases) {
    const TreeScrollRange range = TreeScrollBarRange(c.visible, c.perPage);
    EXPECT_EQ(c.maximum, range.maximum) << c.visible << "/" << c.perPage;
    EXPECT_EQ(c.shown, range.shown) << c.visible << "/" << c.perPage;
    EXPECT_EQ(1, range.smallStep);
    EXPECT_EQ(c.perPage, range.largeStep);
  }
}

TEST(TreeDisplay, ScrollValueAfterAKey) {
  struct Case {
    int32_t position, visible, perPage, value;
  };
  const Case cases[] = {
      {4, 10, 20, 0},     // the tree fits: always 0
      {9, 10, 10, 0},     // exactly fits
      {0, 100, 20, 0},    // first row
      {50, 100, 20, 40},  // 50 / (100 / 80)
      {99, 100, 20, 80},  // 79.2, raised so that the last row stays on the page
      {1, 3, 2, 0},       // 1 / (3 / 1) = 0.33
      {2, 3, 2, 1},       // 0.67, raised to keep the row on the page
      {999999, 1000000, 17, 999983},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value, ScrollValueForSelection(c.position, c.visible, c.perPage))
        << c.position << " of " << c.visible << ", " << c.perPage << " a page";
    // The selected row stays on the page that the value shows.
    const int32_t value = ScrollValueForSelection(c.position, c.visible, c.perPage);
    EXPECT_LE(value, c.position);
    if (c.visible > c.perPage) {
      EXPECT_LT(c.position, value + c.perPage);
    }
  }
}

TEST(TreeDisplay, MarkerSizeFollowsTheRowUpTo400Twips) {
  EXPECT_EQ(20, MarkerSize(20, 27));     // 20.1 rounds down
  EXPECT_EQ(201, MarkerSize(200, 400));  // 201
  EXPECT_EQ(27, MarkerSize(40, 27));     // capped
  EXPECT_EQ(0, MarkerSize(0, 27));
}

TEST(TreeDisplay, TreeLinesRunWhereASiblingFollows) {
  OutlineRows rows;
  // 0 root
  // 1   a        later sibling 4
  // 2     a1     later sibling 3
  // 3     a2     last child
  // 4   b        last child of the root
  // 5     b1
  AddExpandedRows(rows, {0, 1, 2, 2, 1, 2});
  const std::vector<RowLines> lines = TreeLinesOfRows(rows, {0, 1, 2, 3, 4, 5});
  ASSERT_EQ(6u, lines.size());
  EXPECT_FALSE(lines[0].hasLaterSibling);
  EXPECT_TRUE(lines[0].throughLevel.empty());
  EXPECT_TRUE(lines[1].hasLaterSibling);
  EXPECT_TRUE(lines[1].throughLevel.empty());
  EXPECT_TRUE(lines[2].hasLaterSibling);
  EXPECT_EQ(std::vector<bool>{true}, lines[2].throughLevel);  // a's line runs on to b
  EXPECT_FALSE(lines[3].hasLaterSibling);
  EXPECT_EQ(std::vector<bool>{true}, lines[3].throughLevel);
  EXPECT_FALSE(lines[4].hasLaterSibling);
  EXPECT_FALSE(lines[5].hasLaterSibling);
  EXPECT_EQ(std::vector<bool>{false}, lines[5].throughLevel);  // b was the last
}

TEST(TreeDisplay, TreeLinesDoNotDependOnCollapsedRows) {
  OutlineRows rows;
  AddExpandedRows(rows, {0, 1, 2, 2, 2, 1});
  rows.SetExpanded(1, false);  // hides 2..4
  // The page shows rows 0, 1 and 5: row 1 still has its later sibling 5.
  const std::vector<RowLines> lines = TreeLinesOfRows(rows, {0, 1, 5});
  EXPECT_TRUE(lines[1].hasLaterSibling);
  EXPECT_FALSE(lines[2].hasLaterSibling);
}

}  // namespace
}  // namespace velquin::webtrail
