#pragma once
// The rules by which the outline rows are shown: the style chosen by the
// preferences, the pictures a row gets when it is expanded or collapsed, the
// range of the tree's scroll bar and its value after a key, which markers a
// row gets and their size, and where tree lines run. Plain arithmetic on the
// rows, so that drawing them, in the window or on paper, needs no rule of its
// own.

#include <cstdint>
#include <optional>
#include <vector>

#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_record.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

// The three style options of the preferences.
struct TreeStyleOptions {
  bool simple = false;     // text only
  bool treeLines = false;  // lines and text
  bool pictures = true;    // lines, pictures and text
};

// The first option that is set decides; none set leaves the style as it is.
std::optional<OutlineStyle> ChosenTreeStyle(const TreeStyleOptions& options);

// An expanded row shows the open picture when it has children, else the leaf.
void ShowExpandedPicture(OutlineRows& rows, int32_t row);
// A collapsed row, and every row of its subtree that has children, show the
// closed picture.
void ShowCollapsedPictures(OutlineRows& rows, int32_t row);

struct TreeScrollRange {
  int32_t maximum = 0;  // visible rows less the rows of one page, not below 0
  int32_t smallStep = 1;
  int32_t largeStep = 0;  // one page
  bool shown = false;     // only when there is something to scroll
};
TreeScrollRange TreeScrollBarRange(int32_t visibleRows, int32_t rowsPerPage);

// The scroll bar's value once a key has moved the selection to the row at
// visible position selectedPosition: the selection's share of the list,
// applied to the rows that do not fit, but never so little that the
// selection falls below the page. 0 when every row fits.
int32_t ScrollValueForSelection(int32_t selectedPosition, int32_t visibleRows, int32_t rowsPerPage);

// The markers beside a node's row, left to right: broken (only when the
// preferences show broken markers), remote (a link to another server) and
// editor (an editor is mapped to the name's extension).
struct RowMarks {
  bool broken = false;
  bool remote = false;
  bool editor = false;
};
RowMarks MarksOfNode(const LinkRecord& node, const ExtensionMap& map, bool showBroken);

// The marker images are as high as a row, and 0.5 % more to close the gaps
// between them, but no larger than 400 twips.
inline constexpr int kMarkerMaxTwips = 400;
int32_t MarkerSize(int32_t rowHeight, int32_t maxSize);

// What the tree lines of one row look like, for the lines styles: a
// vertical line runs through the row at every ancestor level whose row has
// a later sibling, and the row's own connector goes on downwards when the
// row has a later sibling itself.
struct RowLines {
  // throughLevel[k] for the levels 0 .. indent - 1: a line passes at level k.
  std::vector<bool> throughLevel;
  bool hasLaterSibling = false;
};
// Lines of the given rows, in the order given (rows in tree order, as a
// page of the tree shows them).
std::vector<RowLines> TreeLinesOfRows(const OutlineRows& rows, const std::vector<int32_t>& shown);

}  // namespace velquin::webtrail
