#pragma once
// The rows of the link tree as the outline shows them: a flat list in tree
// order, each row with its text, the number of the node it shows, indent and
// expanded flag. Built for traversal, which inserts rows directly below the
// row it is expanding while it walks the list from top to bottom: such
// inserts cost time independent of the row count. A view follows the rows
// through OutlineObserver.

#include <cstdint>
#include <memory>
#include <string>

#include "webtrail/engine/tree/pooled_text.h"

namespace velquin::webtrail {

enum class RowPicture { Closed, Open, Leaf };

// What the outline draws besides the row texts. The values are those stored
// in the view files.
enum class OutlineStyle { TextOnly = 0, LinesAndText = 4, LinesPicturesAndText = 5 };

// Told of every change, so that a view can follow. A Qt model implements
// it, so it names its calls in Qt's style.
// NOLINTBEGIN(readability-identifier-naming)
class OutlineObserver {
 public:
  virtual ~OutlineObserver() = default;
  virtual void rowsCleared() = 0;
  virtual void rowInserted(int32_t index) = 0;
  // Text, node, indent, expanded flag or picture of one row changed.
  virtual void rowChanged(int32_t index) = 0;
  // The row's expanded flag changed (told after rowChanged), as the outline's
  // expand and collapse events are.
  virtual void expandedChanged(int32_t /*index*/) {}
  virtual void selectionChanged(int32_t /*index*/) {}
  virtual void topRowChanged(int32_t /*index*/) {}
  virtual void styleChanged() {}
};
// NOLINTEND(readability-identifier-naming)

class OutlineRows {
 public:
  OutlineRows();
  ~OutlineRows();
  OutlineRows(const OutlineRows&) = delete;
  OutlineRows& operator=(const OutlineRows&) = delete;

  // Adds a row at index (rows from index on move down by one); at the end
  // when index is -1 or the row count. Returns the new row's index. A new row
  // has indent 0, node 0, is collapsed and has the leaf picture.
  int32_t AddRow(const std::string& text, int32_t index = -1);
  // The same with the row's node and indent set at once, told as the insert
  // alone.
  int32_t AddRow(const PooledText& text, int32_t index, int32_t node, int32_t indent);
  void Clear();

  int32_t RowCount() const { return count_; }
  // Selected row, -1 when none. It stays on its row when rows are added above.
  int32_t SelectedRow() const;
  void SetSelectedRow(int32_t row);
  int32_t TopRow() const;
  void SetTopRow(int32_t row);

  // Reading a row that does not exist gives an empty text, 0, false or the
  // leaf picture; setting it changes nothing.
  const std::string& Text(int32_t row) const;
  void SetText(int32_t row, const std::string& text);
  // The number of the node the row shows.
  int32_t Node(int32_t row) const;
  void SetNode(int32_t row, int32_t node);
  int32_t Indent(int32_t row) const;
  void SetIndent(int32_t row, int32_t indent);
  bool Expanded(int32_t row) const;
  void SetExpanded(int32_t row, bool expanded);
  // True when every ancestor row is expanded.
  bool IsVisible(int32_t row) const;
  // True when the next row is indented deeper.
  bool HasChildren(int32_t row) const;
  RowPicture Picture(int32_t row) const;
  void SetPicture(int32_t row, RowPicture picture);
  // Number of rows for which IsVisible is true.
  int32_t VisibleCount() const;

  // For a view that shows only the visible rows. After a change at a row,
  // the first of these calls costs time in proportion to the rows below it;
  // the later ones, until the next change, O(log n) at most.
  // The n-th (from 0) visible row, -1 when there are not that many.
  int32_t VisibleRow(int32_t n) const;
  // The number of visible rows above row: a visible row's position among
  // the visible rows. The row count for a row past the end.
  int32_t VisibleRowsAbove(int32_t row) const;
  // The nearest row above with a smaller indent; -1 for a top-level row.
  int32_t ParentRow(int32_t row) const;
  // The first row below row's descendants (the row count when they reach
  // the end). Not changed by expanding or collapsing.
  int32_t SubtreeEnd(int32_t row) const;

  OutlineStyle Style() const { return style_; }
  void SetStyle(OutlineStyle style);

  void SetObserver(OutlineObserver* observer) { observer_ = observer; }

 private:
  bool IsRow(int32_t row) const { return row >= 0 && row < count_; }

  struct Storage;
  std::unique_ptr<Storage> rows_;
  int32_t count_ = 0;  // the rows held, kept here so that reading it costs no call
  int32_t selected_ = -1;
  int32_t top_ = 0;
  OutlineStyle style_ = OutlineStyle::LinesPicturesAndText;
  OutlineObserver* observer_ = nullptr;
};

}  // namespace velquin::webtrail
