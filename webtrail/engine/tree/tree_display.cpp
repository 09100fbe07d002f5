/*
 * Works out how outline rows look from their indents, children and parents, without drawing
 * anything. The picture functions write into the rows they are given; the others return plain
 * values for the caller to apply. Tree lines are found from all the rows, not from the shown ones,
 * so a collapsed subtree between two siblings does not break the line.
 */
#include "webtrail/engine/tree/tree_display.h"

#include <algorithm>
#include <cmath>

namespace velquin::webtrail {

std::optional<OutlineStyle> ChosenTreeStyle(const TreeStyleOptions& options) {
  if (options.simple) return OutlineStyle::TextOnly;
  if (options.treeLines) return OutlineStyle::LinesAndText;
  if (options.pictures) return OutlineStyle::LinesPicturesAndText;
  return std::nullopt;
}

void ShowExpandedPicture(OutlineRows& rows, int32_t row) {
  rows.SetPicture(row, rows.HasChildren(row) ? RowPicture::Open : RowPicture::Leaf);
}

void ShowCollapsedPictures(OutlineRows& rows, int32_t row) {
  if (row < 0 || row >= rows.RowCount()) return;
  const int32_t indent = rows.Indent(row);
  const int32_t count = rows.RowCount();
  // The start row is let in by r == row, as its indent is not above itself. With indents 0, 1, 2,
  // 3, 2, 1 a start at row 1 visits rows 1 to 4 and stops at row 5.
  for (int32_t r = row; r < count && (r == row || rows.Indent(r) > indent); ++r) {
    if (rows.HasChildren(r)) rows.SetPicture(r, RowPicture::Closed);
  }
}

TreeScrollRange TreeScrollBarRange(int32_t visibleRows, int32_t rowsPerPage) {
  TreeScrollRange range;
  range.maximum = std::max(0, visibleRows - rowsPerPage);
  range.smallStep = 1;
  range.largeStep = rowsPerPage;
  range.shown = range.maximum != 0;
  return range;
}

int32_t ScrollValueForSelection(int32_t selectedPosition, int32_t visibleRows,
                                int32_t rowsPerPage) {
  // For position 99 of 100 rows, 20 a page: 80 are hidden, 99 * 80 / 100 is 79, and the page rule
  // raises it to 99 - 20 + 1 = 80. The product is taken in 64 bits because long lists would
  // overflow 32.
  const int32_t hidden = std::max(0, visibleRows - rowsPerPage);
  if (hidden == 0 || visibleRows <= 0 || selectedPosition <= 0) return 0;
  // position / (visible / hidden), in whole numbers without rounding twice.
  int64_t value = static_cast<int64_t>(selectedPosition) * hidden / visibleRows;
  // The share can fall one row short of the page that holds the selection.
  value = std::max<int64_t>(value, static_cast<int64_t>(selectedPosition) - rowsPerPage + 1);
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, hidden));
}

RowMarks MarksOfNode(const LinkRecord& node, const ExtensionMap& map, bool showBroken) {
  RowMarks marks;
  marks.broken = showBroken && node.Validated == Validation::Broken;
  marks.remote = !node.Protocol.empty();
  marks.editor = !GetEditorForFile(map, node.Name).empty();
  return marks;
}

int32_t MarkerSize(int32_t rowHeight, int32_t maxSize) {
  // Rounding swallows the growth of low rows: 20 gives 20.1 and stays 20, while 200 becomes 201.
  const auto grown = static_cast<int32_t>(std::lround(rowHeight * 1.005));
  return std::min(grown, maxSize);
}

namespace {

bool HasLaterSibling(const OutlineRows& rows, int32_t row) {
  // The first row after the subtree is the next sibling if it has the same parent; otherwise it
  // belongs further up.
  const int32_t end = rows.SubtreeEnd(row);
  return end < rows.RowCount() && rows.ParentRow(end) == rows.ParentRow(row);
}

}  // namespace

std::vector<RowLines> TreeLinesOfRows(const OutlineRows& rows, const std::vector<int32_t>& shown) {
  std::vector<RowLines> lines;
  lines.reserve(shown.size());
  for (int32_t row : shown) {
    RowLines line;
    const int32_t indent = rows.Indent(row);
    if (indent > 0) {
      line.hasLaterSibling = HasLaterSibling(rows, row);
      // Slot level - 1 stands for the ancestor at that level, so a row at indent 3 has two slots,
      // for levels 1 and 2.
      line.throughLevel.assign(static_cast<size_t>(indent - 1), false);
      for (int32_t up = rows.ParentRow(row); up >= 0; up = rows.ParentRow(up)) {
        const int32_t level = rows.Indent(up);
        // An ancestor at level 0 has no slot, and the index below would be negative.
        if (level < 1) break;
        if (level - 1 < indent - 1) {
          line.throughLevel[static_cast<size_t>(level - 1)] = HasLaterSibling(rows, up);
        }
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace velquin::webtrail
