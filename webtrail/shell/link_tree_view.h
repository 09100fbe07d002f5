#pragma once
// outLinkTree: draws the visible outline rows of a LinkTreeModel, one row
// per text height of the tree's font, in the outline's three styles: text
// only; tree lines and text; tree lines, pictures and text. It keeps no row
// of its own: the page is worked out from the first row shown, so that a
// tree of a million rows costs no more to show than a short one.
//
// The selection is the engine's selected row. Right and "+" expand the
// selected row, Left and "-" collapse it; a double click is the window's
// (it reads the node), and Enter acts as one.

#include <QAbstractItemView>
#include <QIcon>
#include <QPointer>
#include <array>
#include <vector>

#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

class LinkTreeModel;

class LinkTreeView : public QAbstractItemView {
  Q_OBJECT

 public:
  explicit LinkTreeView(QWidget* parent = nullptr);

  void setLinkTreeModel(LinkTreeModel* model);

  // Pictures for closed, open and leaf rows.
  void setTreePictures(const std::array<QIcon, 3>& pictures);
  const QIcon& treePicture(RowPicture picture) const;

  // The text height of "Testing" in the tree's font: one row.
  int rowHeight() const { return rowHeight_; }
  // Whole rows that fit.
  int rowsPerPage() const;
  // The visible position of the first row shown.
  int topVisibleRow() const { return top_; }
  // Shows the n-th visible row first, kept between 0 and the last row that
  // still fills the page.
  void setTopVisibleRow(int n);
  // The outline rows on the page, top to bottom, a row cut by the bottom
  // edge included.
  std::vector<int> shownOutlineRows() const;
  // Where an outline row is drawn, in viewport coordinates; empty when it
  // is not on the page.
  QRect outlineRowRect(int outlineRow) const;

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  // Typing does not search: the tree may hold a million rows.
  void keyboardSearch(const QString& search) override;

 signals:
  void topVisibleRowChanged(int n);
  // The rows per page or the row height changed.
  void pageChanged();
  void navigationKeyPressed(int key);
  void rightButtonPressed();
  void activatedByKey();

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override { return 0; }
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void updateGeometries() override;

  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void drawRows();
  int indentWidth() const;
  int pictureSize() const;
  // Left edge of the row's picture or text.
  int contentLeft(int indent) const;
  void toggle(int outlineRow, bool expand);
  void followEngineSelection();
  void followEngineTop();
  int lastTop() const;
  void measureRows();
  void tellScreenReaderOfCurrentRow();

  // Owned by the link tree, which may go first.
  QPointer<LinkTreeModel> model_;
  std::array<QIcon, 3> pictures_;
  int rowHeight_ = 1;
  int top_ = 0;
  int wheelRemainder_ = 0;
  // Set while the view itself moves the engine's selection or top row.
  bool steering_ = false;
};

}  // namespace velquin::webtrail
