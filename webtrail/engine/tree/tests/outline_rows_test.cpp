#include "webtrail/engine/tree/outline_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace velquin::webtrail {
namespace {

// Rows from (indent, item data) pairs, added at the end.
void AddRows(OutlineRows& rows, const std::vector<std::pair<int, int>>& spec) {
  for (auto [indent, data] : spec) {
    const int32_t row = rows.AddRow("n" + std::to_string(data));
    rows.SetIndent(row, indent);
    rows.SetNode(row, data);
  }
}

std::vector<bool> VisibleFlags(const OutlineRows& rows) {
  std::vector<bool> flags;
  for (int32_t row = 0; row < rows.RowCount(); ++row) flags.push_back(rows.IsVisible(row));
  return flags;
}

TEST(OutlineRows, NewRowsHaveTheirDefaults) {
  OutlineRows rows;
  EXPECT_EQ(0, rows.RowCount());
  EXPECT_EQ(-1, rows.SelectedRow());
  EXPECT_EQ(0, rows.VisibleCount());
  EXPECT_EQ(0, rows.AddRow("root"));
  EXPECT_EQ("root", rows.Text(0));
  EXPECT_EQ(0, rows.Node(0));
  EXPECT_EQ(0, rows.Indent(0));
  EXPECT_FALSE(rows.Expanded(0));
  EXPECT_TRUE(rows.IsVisible(0));
  EXPECT_FALSE(rows.HasChildren(0));
  EXPECT_EQ(RowPicture::Leaf, rows.Picture(0));
}

TEST(OutlineRows, AddingAtAnIndexMovesTheRowsBelowWithTheirItemData) {
  OutlineRows rows;
  AddRows(rows, {{0, 10}, {1, 11}, {1, 12}, {2, 13}});
  EXPECT_EQ(2, rows.AddRow("new", 2));
  rows.SetNode(2, 99);
  ASSERT_EQ(5, rows.RowCount());
  const std::vector<int32_t> expected{10, 11, 99, 12, 13};
  for (int32_t row = 0; row < 5; ++row)
    EXPECT_EQ(expected[static_cast<size_t>(row)], rows.Node(row));
  EXPECT_EQ("n12", rows.Text(3));
  EXPECT_EQ(2, rows.Indent(4));
  // At the row count, and with -1 or an index past the end: at the end.
  EXPECT_EQ(5, rows.AddRow("end", 5));
  EXPECT_EQ(6, rows.AddRow("end2"));
  EXPECT_EQ(7, rows.AddRow("end3", 100));
  EXPECT_EQ("end3", rows.Text(7));
  EXPECT_EQ(0, rows.AddRow("first", 0));
  EXPECT_EQ(10, rows.Node(1));
}

TEST(OutlineRows, CollapsingTheRootLeavesOnlyRowZeroVisible) {
  OutlineRows rows;
  AddRows(rows, {{0, 0}, {1, 1}, {2, 2}, {1, 3}});
  for (int32_t row = 0; row < 4; ++row) rows.SetExpanded(row, true);
  EXPECT_EQ(4, rows.VisibleCount());
  rows.SetExpanded(0, false);
  EXPECT_EQ(4, rows.RowCount());
  EXPECT_EQ(1, rows.VisibleCount());
  EXPECT_EQ((std::vector<bool>{true, false, false, false}), VisibleFlags(rows));
}

TEST(OutlineRows, ExpandingShowsChildrenAndDescendantsAsFarAsExpanded) {
  OutlineRows rows;
  // 0
  //   1
  //     2
  //       3
  //   4
  //     5
  // 6 (a second top-level row)
  AddRows(rows, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {1, 4}, {2, 5}, {0, 6}});
  EXPECT_EQ((std::vector<bool>{true, false, false, false, false, false, true}), VisibleFlags(rows));
  rows.SetExpanded(1, true);  // hidden still: its parent is collapsed
  rows.SetExpanded(0, true);
  EXPECT_EQ((std::vector<bool>{true, true, true, false, true, false, true}), VisibleFlags(rows));
  EXPECT_EQ(5, rows.VisibleCount());
  rows.SetExpanded(2, true);
  rows.SetExpanded(4, true);
  EXPECT_EQ(7, rows.VisibleCount());
  rows.SetExpanded(1, false);
  EXPECT_EQ((std::vector<bool>{true, true, false, false, true, true, true}), VisibleFlags(rows));
  EXPECT_TRUE(rows.HasChildren(0));
  EXPECT_TRUE(rows.HasChildren(2));
  EXPECT_FALSE(rows.HasChildren(3));
  EXPECT_FALSE(rows.HasChildren(5));
  EXPECT_FALSE(rows.HasChildren(6));
}

TEST(OutlineRows, ARowAddedBelowBecomesAChildOnceItsIndentIsSet) {
  OutlineRows rows;
  AddRows(rows, {{0, 0}, {1, 1}});
  rows.SetExpanded(0, true);
  const int32_t child = rows.AddRow("child", 2);
  EXPECT_TRUE(rows.IsVisible(child));  // indent 0 until set: top level
  rows.SetIndent(child, 2);            // now a child of collapsed row 1
  EXPECT_FALSE(rows.IsVisible(child));
  EXPECT_TRUE(rows.HasChildren(1));
  rows.SetExpanded(1, true);
  EXPECT_TRUE(rows.IsVisible(child));
}

TEST(OutlineRows, SelectionTopIndexAndClear) {
  OutlineRows rows;
  AddRows(rows, {{0, 0}, {1, 1}, {1, 2}});
  rows.SetSelectedRow(1);
  EXPECT_EQ(1, rows.SelectedRow());
  rows.AddRow("below", 2);  // below the selection: no move
  EXPECT_EQ(1, rows.SelectedRow());
  rows.AddRow("above", 0);  // the selection stays on its row
  EXPECT_EQ(2, rows.SelectedRow());
  EXPECT_EQ("n1", rows.Text(rows.SelectedRow()));
  rows.SetSelectedRow(17);  // no such row
  EXPECT_EQ(2, rows.SelectedRow());
  rows.SetSelectedRow(-1);
  EXPECT_EQ(-1, rows.SelectedRow());
  rows.SetTopRow(3);
  EXPECT_EQ(3, rows.TopRow());
  rows.SetTopRow(9);
  EXPECT_EQ(3, rows.TopRow());
  rows.SetSelectedRow(0);
  rows.Clear();
  EXPECT_EQ(0, rows.RowCount());
  EXPECT_EQ(-1, rows.SelectedRow());
  EXPECT_EQ(0, rows.TopRow());
  EXPECT_EQ(0, rows.VisibleCount());
}

TEST(OutlineRows, RowsThatDoNotExistReadNeutralAndIgnoreWrites) {
  OutlineRows rows;
  AddRows(rows, {{0, 5}});
  for (int32_t row : {-1, 1, 1000}) {
    rows.SetNode(row, 7);
    rows.SetIndent(row, 3);
    rows.SetExpanded(row, true);
    rows.SetPicture(row, RowPicture::Open);
    rows.SetText(row, "x");
    EXPECT_EQ("", rows.Text(row));
    EXPECT_EQ(0, rows.Node(row));
    EXPECT_EQ(0, rows.Indent(row));
    EXPECT_FALSE(rows.Expanded(row));
    EXPECT_FALSE(rows.IsVisible(row));
    EXPECT_FALSE(rows.HasChildren(row));
  }
  EXPECT_EQ(1, rows.RowCount());
  EXPECT_EQ(5, rows.Node(0));
}

TEST(OutlineRows, TextPictureAndStyle) {
  OutlineRows rows;
  rows.AddRow("a");
  rows.SetText(0, "(R) a");
  EXPECT_EQ("(R) a", rows.Text(0));
  for (RowPicture picture : {RowPicture::Closed, RowPicture::Open, RowPicture::Leaf}) {
    rows.SetPicture(0, picture);
    EXPECT_EQ(picture, rows.Picture(0));
  }
  EXPECT_EQ(OutlineStyle::LinesPicturesAndText, rows.Style());
  for (OutlineStyle style :
       {OutlineStyle::TextOnly, OutlineStyle::LinesAndText, OutlineStyle::LinesPicturesAndText}) {
    rows.SetStyle(style);
    EXPECT_EQ(style, rows.Style());
  }
}

struct RecordingObserver : OutlineObserver {
  std::vector<std::string> events;
  void rowsCleared() override { events.push_back("cleared"); }
  void rowInserted(int32_t index) override {
    events.push_back("inserted " + std::to_string(index));
  }
  void rowChanged(int32_t index) override { events.push_back("changed " + std::to_string(index)); }
  void selectionChanged(int32_t index) override {
    events.push_back("selected " + std::to_string(index));
  }
  void topRowChanged(int32_t index) override { events.push_back("top " + std::to_string(index)); }
  void styleChanged() override { events.push_back("style"); }
};

TEST(OutlineRows, TellsTheObserverOfEveryChange) {
  OutlineRows rows;
  RecordingObserver observer;
  rows.SetObserver(&observer);
  rows.AddRow("a");
  rows.AddRow("b", 0);
  rows.SetNode(1, 3);
  rows.SetIndent(1, 1);
  rows.SetExpanded(0, true);
  rows.SetExpanded(0, true);  // no change, no event
  rows.SetPicture(0, RowPicture::Open);
  rows.SetText(1, "c");
  rows.SetSelectedRow(1);
  rows.SetTopRow(1);
  rows.SetStyle(OutlineStyle::LinesAndText);
  rows.SetIndent(7, 1);                   // no such row
  rows.AddRow(PooledText("d"), 1, 4, 2);  // node and indent come with the insert
  rows.Clear();
  EXPECT_EQ((std::vector<std::string>{"inserted 0", "inserted 0", "changed 1", "changed 1",
                                      "changed 0", "changed 0", "changed 1", "selected 1", "top 1",
                                      "style", "inserted 1", "cleared"}),
            observer.events);
}

// A plain vector with the same operations, to check the gap buffer and the
// kept visibility against.
struct ModelRow {
  int32_t data, indent;
  bool expanded;
};

// Walks up from row through every ancestor.
bool ModelVisible(const std::vector<ModelRow>& model, size_t row) {
  bool shown = true;
  int32_t indent = model[row].indent;
  for (size_t above = row; above-- > 0;) {
    if (model[above].indent < indent) {
      shown = shown && model[above].expanded;
      indent = model[above].indent;
    }
  }
  return shown;
}

// The queries a view of the visible rows makes, against the plain list.
void CheckViewQueries(const std::vector<ModelRow>& model, const OutlineRows& rows, int step) {
  const int32_t count = static_cast<int32_t>(model.size());
  int32_t above = 0;
  for (int32_t row = 0; row < count; ++row) {
    const size_t r = static_cast<size_t>(row);
    ASSERT_EQ(above, rows.VisibleRowsAbove(row)) << "step " << step << " row " << row;
    if (ModelVisible(model, r)) {
      ASSERT_EQ(row, rows.VisibleRow(above)) << "step " << step << " position " << above;
      ++above;
    }
    int32_t parent = row - 1;
    while (parent >= 0 && model[static_cast<size_t>(parent)].indent >= model[r].indent) --parent;
    ASSERT_EQ(parent, rows.ParentRow(row)) << "step " << step << " row " << row;
    int32_t end = row + 1;
    while (end < count && model[static_cast<size_t>(end)].indent > model[r].indent) ++end;
    ASSERT_EQ(end, rows.SubtreeEnd(row)) << "step " << step << " row " << row;
  }
  ASSERT_EQ(-1, rows.VisibleRow(above));
  ASSERT_EQ(-1, rows.VisibleRow(-1));
  ASSERT_EQ(above, rows.VisibleRowsAbove(count));
}

TEST(OutlineRows, AgreesWithAPlainListUnderMixedChanges) {
  std::mt19937 random(20261222);
  OutlineRows rows;
  std::vector<ModelRow> model;
  for (int step = 0; step < 4000; ++step) {
    const int action = static_cast<int>(random() % 10);
    const int32_t count = static_cast<int32_t>(model.size());
    if (action < 5 || count == 0) {
      const int32_t at = static_cast<int32_t>(random() % static_cast<unsigned>(count + 1));
      const int32_t data = step;
      const int32_t indent = static_cast<int32_t>(random() % 4);
      if (action == 0) {
        // Node and indent given with the row.
        rows.AddRow(PooledText(std::to_string(data)), at, data, indent);
      } else {
        rows.AddRow(std::to_string(data), at);
        rows.SetNode(at, data);
        rows.SetIndent(at, indent);
      }
      model.insert(model.begin() + at, ModelRow{data, indent, false});
    } else {
      const int32_t row = static_cast<int32_t>(random() % static_cast<unsigned>(count));
      if (action < 8) {
        const bool expanded = random() % 2 == 0;
        rows.SetExpanded(row, expanded);
        model[static_cast<size_t>(row)].expanded = expanded;
      } else {
        const int32_t indent = static_cast<int32_t>(random() % 4);
        rows.SetIndent(row, indent);
        model[static_cast<size_t>(row)].indent = indent;
      }
    }
    // Look at a few rows between changes, all of them now and then.
    if (step % 97 == 0) {
      ASSERT_EQ(static_cast<int32_t>(model.size()), rows.RowCount());
      int32_t shown = 0;
      for (size_t row = 0; row < model.size(); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        ASSERT_EQ(model[row].data, rows.Node(r)) << "step " << step << " row " << row;
        ASSERT_EQ(std::to_string(model[row].data), rows.Text(r));
        ASSERT_EQ(model[row].indent, rows.Indent(r));
        ASSERT_EQ(model[row].expanded, rows.Expanded(r));
        const bool visible = ModelVisible(model, row);
        ASSERT_EQ(visible, rows.IsVisible(r)) << "step " << step << " row " << row;
        shown += visible ? 1 : 0;
      }
      ASSERT_EQ(shown, rows.VisibleCount());
      CheckViewQueries(model, rows, step);
    } else if (!model.empty()) {
      const size_t row = random() % model.size();
      ASSERT_EQ(ModelVisible(model, row), rows.IsVisible(static_cast<int32_t>(row)));
    }
  }
}

TEST(OutlineRows, VisiblePositionsFollowExpandAndCollapse) {
  OutlineRows rows;
  // 0
  //   1
  //     2
  //     3
  //   4
  AddRows(rows, {{0, 0}, {1, 1}, {2, 2}, {2, 3}, {1, 4}});
  rows.SetExpanded(0, true);
  // Row 1 collapsed: visible are 0, 1 and 4.
  EXPECT_EQ(0, rows.VisibleRow(0));
  EXPECT_EQ(1, rows.VisibleRow(1));
  EXPECT_EQ(4, rows.VisibleRow(2));
  EXPECT_EQ(-1, rows.VisibleRow(3));
  EXPECT_EQ(2, rows.VisibleRowsAbove(4));
  EXPECT_EQ(2, rows.VisibleRowsAbove(3));  // a hidden row: where it would be
  rows.SetExpanded(1, true);
  EXPECT_EQ(3, rows.VisibleRow(3));
  EXPECT_EQ(4, rows.VisibleRow(4));
  EXPECT_EQ(4, rows.VisibleRowsAbove(4));
  // Subtree ends do not move with expanding.
  EXPECT_EQ(4, rows.SubtreeEnd(1));
  EXPECT_EQ(5, rows.SubtreeEnd(0));
  EXPECT_EQ(3, rows.SubtreeEnd(2));
  EXPECT_EQ(0, rows.ParentRow(4));
  EXPECT_EQ(1, rows.ParentRow(3));
  EXPECT_EQ(-1, rows.ParentRow(0));
  rows.Clear();
  EXPECT_EQ(-1, rows.VisibleRow(0));
  EXPECT_EQ(0, rows.VisibleRowsAbove(0));
}

TEST(OutlineRows, TellsTheObserverOfExpandAndCollapse) {
  struct ExpandObserver : RecordingObserver {
    void expandedChanged(int32_t index) override {
      events.push_back("expanded " + std::to_string(index));
    }
  };
  OutlineRows rows;
  ExpandObserver observer;
  AddRows(rows, {{0, 0}, {1, 1}});
  rows.SetObserver(&observer);
  rows.SetExpanded(0, true);
  rows.SetExpanded(0, true);  // unchanged: nothing
  rows.SetExpanded(0, false);
  rows.SetIndent(1, 2);  // not an expand
  EXPECT_EQ(
      (std::vector<std::string>{"changed 0", "expanded 0", "changed 0", "expanded 0", "changed 1"}),
      observer.events);
}

TEST(OutlineRows, TraversalOrderKeepsTreeOrder) {
  // Level by level: each pass walks the rows top to bottom and adds three
  // children directly below every row of the current level.
  OutlineRows rows;
  rows.AddRow("r");
  int32_t next = 1;
  for (int32_t level = 0; level < 4; ++level) {
    for (int32_t row = 0; row < rows.RowCount(); ++row) {
      if (rows.Indent(row) != level) continue;
      for (int32_t k = 0; k < 3; ++k) {
        const int32_t at = rows.AddRow("c", row + 1 + k);
        rows.SetNode(at, next++);
        rows.SetIndent(at, level + 1);
      }
      rows.SetExpanded(row, true);
    }
  }
  ASSERT_EQ(1 + 3 + 9 + 27 + 81, rows.RowCount());
  EXPECT_EQ(rows.RowCount(), rows.VisibleCount());
  // Tree order: each row's parent is the nearest row above with a smaller
  // indent, and children of one parent have increasing node numbers.
  for (int32_t row = 1; row < rows.RowCount(); ++row) {
    int32_t parent = row - 1;
    while (rows.Indent(parent) >= rows.Indent(row)) --parent;
    EXPECT_EQ(rows.Indent(parent) + 1, rows.Indent(row));
    if (rows.Indent(row - 1) == rows.Indent(row)) {
      EXPECT_LT(rows.Node(row - 1), rows.Node(row));
    }
  }
  EXPECT_EQ(1, rows.Node(1));
  EXPECT_EQ(4, rows.Node(2));  // first child of node 1, read in the second pass
}

}  // namespace
}  // namespace velquin::webtrail
