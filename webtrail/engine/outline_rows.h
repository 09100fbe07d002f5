#pragma once
// The rows of the link tree as the outline shows them: a flat list in tree
// order, each row with its text, item data (the node number), indent and
// expanded flag. Built for traversal, which inserts rows directly below the
// row it is expanding while it walks the list from top to bottom: such
// inserts cost time independent of the row count. The window shows the rows
// through a Qt item model that listens to OutlineObserver.

#include <cstdint>
#include <memory>
#include <string>

namespace velquin::webtrail {

enum class RowPicture { Closed, Open, Leaf };

// Told of every change, so that a view can follow.
class OutlineObserver {
 public:
  virtual ~OutlineObserver() = default;
  virtual void rowsCleared() = 0;
  virtual void rowInserted(int32_t index) = 0;
  // Text, item data, indent, expanded flag or picture of one row changed.
  virtual void rowChanged(int32_t index) = 0;
  virtual void selectionChanged(int32_t /*index*/) {}
  virtual void topIndexChanged(int32_t /*index*/) {}
  virtual void styleChanged() {}
};

class OutlineRows {
 public:
  OutlineRows();
  ~OutlineRows();
  OutlineRows(const OutlineRows&) = delete;
  OutlineRows& operator=(const OutlineRows&) = delete;

  // Adds a row at index (rows from index on move down by one); at the end
  // when index is -1 or the row count. Returns the new row's index. A new row
  // has indent 0, item data 0, is collapsed and has the leaf picture.
  int32_t AddItem(const std::string& text, int32_t index = -1);
  void Clear();

  int32_t ListCount() const;
  // Selected row, -1 when none. It stays on its row when rows are added above.
  int32_t ListIndex() const;
  void SetListIndex(int32_t row);
  int32_t TopIndex() const;
  void SetTopIndex(int32_t row);

  // Reading a row that does not exist gives an empty text, 0, false or the
  // leaf picture; setting it changes nothing.
  const std::string& List(int32_t row) const;  // the row's text
  void SetList(int32_t row, const std::string& text);
  int32_t ItemData(int32_t row) const;
  void SetItemData(int32_t row, int32_t value);
  int32_t Indent(int32_t row) const;
  void SetIndent(int32_t row, int32_t indent);
  bool Expanded(int32_t row) const;
  void SetExpanded(int32_t row, bool expanded);
  // True when every ancestor row is expanded.
  bool IsItemVisible(int32_t row) const;
  // True when the next row is indented deeper.
  bool HasSubItems(int32_t row) const;
  RowPicture Picture(int32_t row) const;
  void SetPicture(int32_t row, RowPicture picture);
  // Number of rows for which IsItemVisible is true.
  int32_t VisibleCount() const;

  // Style 0 text only, 4 tree lines and text, 5 lines, pictures and text.
  int Style() const { return style_; }
  void SetStyle(int style);

  void SetObserver(OutlineObserver* observer) { observer_ = observer; }

 private:
  bool IsRow(int32_t row) const;

  struct Storage;
  std::unique_ptr<Storage> rows_;
  int32_t selected_ = -1;
  int32_t top_ = 0;
  int style_ = 5;
  OutlineObserver* observer_ = nullptr;
};

}  // namespace velquin::webtrail
