// The Qt model over the outline rows: visible rows only, mapped on demand,
// changes taken in together.

#include "webtrail/shell/link_tree_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <string>

namespace velquin::webtrail {
namespace {

// 0 root, 1 a (collapsed: 2, 3 hidden), 4 b
void AddSmallTree(OutlineRows& rows) {
  const int indents[] = {0, 1, 2, 2, 1};
  for (int indent : indents) {
    const int32_t row = rows.AddRow("r" + std::to_string(rows.RowCount()));
    rows.SetIndent(row, indent);
    // Node numbers start at 100 so that a role returning the row in place of the node is caught.
    rows.SetNode(row, 100 + row);
  }
  rows.SetExpanded(0, true);
  rows.SetPicture(1, RowPicture::Closed);
}

TEST(LinkTreeModel, ShowsTheVisibleRowsWithTheirRoles) {
  OutlineRows rows;
  AddSmallTree(rows);
  LinkTreeModel model(rows);
  ASSERT_EQ(3, model.rowCount());
  struct Expected {
    int outlineRow;
    const char* text;
    int indent;
    bool hasChildren;
  };
  // Positions 0, 1 and 2 stand for outline rows 0, 1 and 4, so the two numberings part at the last
  // one. Row 1 has children although they are hidden.
  const Expected expected[] = {{0, "r0", 0, true}, {1, "r1", 1, true}, {4, "r4", 1, false}};
  for (int position = 0; position < 3; ++position) {
    const QModelIndex index = model.index(position);
    const Expected& e = expected[position];
    EXPECT_EQ(e.outlineRow, model.data(index, LinkTreeModel::OutlineRowRole).toInt());
    EXPECT_EQ(e.text, model.data(index).toString());
    EXPECT_EQ(e.text, model.data(index, Qt::AccessibleTextRole).toString());
    EXPECT_EQ(e.indent, model.data(index, LinkTreeModel::IndentRole).toInt());
    EXPECT_EQ(e.hasChildren, model.data(index, LinkTreeModel::HasChildrenRole).toBool());
    EXPECT_EQ(100 + e.outlineRow, model.data(index, LinkTreeModel::NodeRole).toInt());
    EXPECT_EQ(position, model.visibleRowOf(e.outlineRow));
  }
  EXPECT_EQ(static_cast<int>(RowPicture::Closed),
            model.data(model.index(1), LinkTreeModel::PictureRole).toInt());
  EXPECT_FALSE(model.data(model.index(1), LinkTreeModel::ExpandedRole).toBool());
  EXPECT_EQ(-1, model.visibleRowOf(2));  // hidden
  // Position 3 is one past the end: it gives -1 and an invalid value.
  EXPECT_EQ(-1, model.outlineRow(3));
  EXPECT_FALSE(model.data(model.index(3)).isValid());
  EXPECT_EQ(0, model.rowCount(model.index(0)));  // a flat list
}

// The 3 visible rows become 505: 500 are appended at indent 1 below the open root, and opening row
// 1 uncovers rows 2 and 3. The count stays at 3 until the event loop runs, while expandedChanged
// is sent from within SetExpanded.
TEST(LinkTreeModel, ABurstOfChangesResetsOnceOnTheNextTurn) {
  OutlineRows rows;
  AddSmallTree(rows);
  LinkTreeModel model(rows);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy expanded(&model, &LinkTreeModel::expandedChanged);
  for (int i = 0; i < 500; ++i) {
    const int32_t row = rows.AddRow("new", rows.RowCount());
    rows.SetIndent(row, 1);
  }
  rows.SetExpanded(1, true);
  EXPECT_TRUE(model.isPending());
  EXPECT_EQ(3, model.rowCount());  // not taken in yet
  EXPECT_EQ(0, resets.count());
  EXPECT_EQ(1, expanded.count());  // told at once
  EXPECT_EQ(1, expanded.first().at(0).toInt());
  QCoreApplication::processEvents();
  EXPECT_EQ(1, resets.count());
  EXPECT_FALSE(model.isPending());
  EXPECT_EQ(505, model.rowCount());
  EXPECT_EQ("new", model.data(model.index(504)).toString());
}

TEST(LinkTreeModel, WhileBusyChangesWaitAndLeavingBusyTakesThemIn) {
  OutlineRows rows;
  AddSmallTree(rows);
  LinkTreeModel model(rows);
  model.setBusy(true);
  rows.AddRow("first");
  // This takes in "first", giving 4 rows, and starts the spacing that holds "second" back. Neither
  // the event loop nor refreshIfDue() may then take it in, which holds only while the spacing has
  // not run out. Leaving busy brings the count to 5.
  model.refresh();  // a reset in the burst: the next waits its spacing
  rows.AddRow("second");
  QCoreApplication::processEvents();
  EXPECT_TRUE(model.isPending());
  EXPECT_FALSE(model.refreshIfDue());
  EXPECT_EQ(4, model.rowCount());
  model.setBusy(false);
  QCoreApplication::processEvents();
  EXPECT_FALSE(model.isPending());
  EXPECT_EQ(5, model.rowCount());
}

// Clearing cannot wait for the next turn like other changes, or the model would go on answering
// for rows that are gone. The change already pending is settled by the same reset.
TEST(LinkTreeModel, ClearingResetsAtOnce) {
  OutlineRows rows;
  AddSmallTree(rows);
  LinkTreeModel model(rows);
  rows.AddRow("pending");
  rows.Clear();
  EXPECT_FALSE(model.isPending());
  EXPECT_EQ(0, model.rowCount());
}

// The first two moves are told at once. After SetText leaves a change waiting, moving the
// selection and top again sends no signal, so both counts stay at 1. Position 2 is outline row 4,
// whose new text shows only after refresh().
TEST(LinkTreeModel, SelectionAndTopAreToldOnlyWhenNothingWaits) {
  OutlineRows rows;
  AddSmallTree(rows);
  LinkTreeModel model(rows);
  QSignalSpy selected(&model, &LinkTreeModel::selectedRowChanged);
  QSignalSpy top(&model, &LinkTreeModel::topRowChanged);
  QSignalSpy refreshed(&model, &LinkTreeModel::refreshed);
  rows.SetSelectedRow(4);
  rows.SetTopRow(1);
  EXPECT_EQ(1, selected.count());
  EXPECT_EQ(1, top.count());
  rows.SetText(4, "renamed");  // pending now
  rows.SetSelectedRow(1);
  rows.SetTopRow(0);
  EXPECT_EQ(1, selected.count());
  EXPECT_EQ(1, top.count());
  // Taken in with the reset, which a view follows by reading the rows.
  model.refresh();
  EXPECT_EQ(1, refreshed.count());
  EXPECT_EQ("renamed", model.data(model.index(2)).toString());
}

}  // namespace
}  // namespace velquin::webtrail
