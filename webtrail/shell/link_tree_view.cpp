/*
 * Draws the visible link rows and keeps scrolling and selection in step with the engine's outline
 * rows. top_ is the visible position of the first row drawn, and scrolling moves it by whole rows.
 * User input reaches the rows through setTopVisibleRow and currentChanged; changes in the rows
 * come back through the model's signals to followEngineTop and followEngineSelection. steering_ is
 * set while either side is written, so that the echo of a change is not taken for a new one. Page,
 * picture and indent sizes derive from the row height, which follows the font.
 */
#include "webtrail/shell/link_tree_view.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "webtrail/engine/tree/tree_display.h"
#include "webtrail/shell/link_tree_accessible.h"
#include "webtrail/shell/link_tree_model.h"

namespace velquin::webtrail {

namespace {

constexpr int kMargin = 2;
constexpr int kTextGap = 3;

}  // namespace

LinkTreeView::LinkTreeView(QWidget* parent) : QAbstractItemView(parent) {
  // Before anything asks for the view's accessible interface (setting the
  // name does), which Qt keeps once made.
  InstallLinkTreeAccessibility();
  setObjectName(QStringLiteral("outLinkTree"));
  setAccessibleName(tr("Link tree"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The view scrolls where this class says, not on every change of the
  // current row (a reset sets it too).
  setAutoScroll(false);
  setFocusPolicy(Qt::StrongFocus);
  measureRows();
}

// The former model is disconnected first, or its signals would go on steering this view. Null is
// allowed and leaves the view without rows.
void LinkTreeView::setLinkTreeModel(LinkTreeModel* model) {
  if (model_) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  setModel(model);
  if (!model_) return;
  connect(model_, &LinkTreeModel::selectedRowChanged, this, [this] {
    if (steering_) return;
    followEngineSelection();
    // Automatic scrolling is off, so a selection made by the program has to be brought into view
    // here.
    if (currentIndex().isValid()) scrollTo(currentIndex());
  });
  connect(model_, &LinkTreeModel::topRowChanged, this, [this] {
    if (!steering_) followEngineTop();
  });
  connect(model_, &LinkTreeModel::styleChanged, viewport(), qOverload<>(&QWidget::update));
  // After every slot of the reset has run: the selection model clears its
  // current row in one of them.
  connect(model_, &LinkTreeModel::refreshed, this, [this] {
    // A screen reader asks for the rows anew.
    if (LinkTreeAccessible* accessible = LinkTreeAccessibleOf(this)) accessible->forgetRows();
    followEngineTop();
    followEngineSelection();
  });
  followEngineTop();
  followEngineSelection();
}

void LinkTreeView::setTreePictures(const std::array<QIcon, 3>& pictures) {
  pictures_ = pictures;
  viewport()->update();
}

// The enum value is the index, so pictures_ must be in the order of RowPicture.
const QIcon& LinkTreeView::treePicture(RowPicture picture) const {
  return pictures_[static_cast<size_t>(picture)];
}

// Counts whole rows: a viewport 100 pixels high with rows of 16 holds 6. The result is 0 when not
// even one row fits, which is why scrollTo and moveCursor raise it to 1.
int LinkTreeView::rowsPerPage() const { return viewport()->height() / rowHeight_; }

// The highest top that still fills the page: 50 rows at 6 to a page give 44, and 0 when all rows
// fit.
int LinkTreeView::lastTop() const {
  const int count = model_ ? model_->rowCount() : 0;
  return std::max(0, count - rowsPerPage());
}

// Values out of range are clamped, so callers may pass a plain difference such as position - page.
// An unchanged top returns early, with no signal and no write to the engine.
void LinkTreeView::setTopVisibleRow(int n) {
  n = std::clamp(n, 0, lastTop());
  if (n == top_) return;
  top_ = n;
  if (model_) {
    const int row = model_->outlineRow(top_);
    steering_ = true;
    if (row >= 0) model_->rows().SetTopRow(row);
    steering_ = false;
  }
  viewport()->update();
  emit topVisibleRowChanged(top_);
}

std::vector<int> LinkTreeView::shownOutlineRows() const {
  std::vector<int> shown;
  if (!model_) return shown;
  const int count = model_->rowCount();
  // Rounded up, so that a row cut by the lower edge is included: 100 pixels with rows of 16 give
  // 115 / 16 = 7.
  const int onPage = (viewport()->height() + rowHeight_ - 1) / rowHeight_;
  for (int position = top_; position < count && position < top_ + onPage; ++position) {
    const int row = model_->outlineRow(position);
    // The model's count may lag behind the rows until its next reset.
    if (row < 0) break;
    shown.push_back(row);
  }
  return shown;
}

// Empty both for a row hidden under a collapsed one and for one scrolled out; a partly shown row
// keeps its full height.
QRect LinkTreeView::outlineRowRect(int outlineRow) const {
  if (!model_) return {};
  const int position = model_->visibleRowOf(outlineRow);
  if (position < 0) return {};
  const QRect rect = visualRect(model_->index(position));
  return rect.intersects(viewport()->rect()) ? rect : QRect();
}

// Positions above the top get a negative y: with top_ at 10 and rows of 16 pixels, position 8 lies
// at -32.
QRect LinkTreeView::visualRect(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  return QRect(0, (index.row() - top_) * rowHeight_, viewport()->width(), rowHeight_);
}

void LinkTreeView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  const int position = index.row();
  const int page = std::max(1, rowsPerPage());
  switch (hint) {
    case PositionAtTop: setTopVisibleRow(position); break;
    case PositionAtBottom: setTopVisibleRow(position - page + 1); break;
    case PositionAtCenter: setTopVisibleRow(position - page / 2); break;
    // Moves no further than needed. With a page of 6 and the top at 10, position 20 is past 15, so
    // the top becomes 15 and positions 15 to 20 fill the page.
    case EnsureVisible:
      if (position < top_) {
        setTopVisibleRow(position);
      } else if (position >= top_ + page) {
        setTopVisibleRow(position - page + 1);
      }
      break;
  }
}

QModelIndex LinkTreeView::indexAt(const QPoint& point) const {
  // A negative y is refused before the division, which rounds toward zero and would turn -5 / 16
  // into the top row.
  if (!model_ || point.y() < 0) return {};
  const int position = top_ + point.y() / rowHeight_;
  return position < model_->rowCount() ? model_->index(position) : QModelIndex();
}

// The engine's selected row decides, and steering_ keeps currentChanged from writing it back. If
// that row is hidden, the view's selection is cleared while the engine's stays as it is.
void LinkTreeView::followEngineSelection() {
  if (!model_ || !selectionModel()) return;
  const int position = model_->visibleRowOf(model_->rows().SelectedRow());
  steering_ = true;
  if (position >= 0) {
    selectionModel()->setCurrentIndex(model_->index(position), QItemSelectionModel::ClearAndSelect);
  } else {
    selectionModel()->clear();
  }
  steering_ = false;
  viewport()->update();
}

void LinkTreeView::followEngineTop() {
  if (!model_) return;
  OutlineRows& rows = model_->rows();
  const int row = rows.TopRow();
  // A hidden top row gives way to the nearest visible row above it: the
  // collapsed row that hides it.
  int position = rows.VisibleRowsAbove(row);
  // For a visible row the count is its own position. With 5 visible rows above a hidden one, those
  // are positions 0 to 4, and the nearest is 4.
  if (!rows.IsVisible(row)) position -= 1;
  position = std::clamp(position, 0, lastTop());
  const int shownRow = model_->outlineRow(position);
  // The row settled on is written back, so the engine's top row matches the one drawn first.
  if (shownRow >= 0 && shownRow != row) {
    steering_ = true;
    rows.SetTopRow(shownRow);
    steering_ = false;
  }
  if (position == top_) return;
  top_ = position;
  viewport()->update();
  emit topVisibleRowChanged(top_);
}

QModelIndex LinkTreeView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  if (!model_ || model_->rowCount() == 0) return {};
  const int last = model_->rowCount() - 1;
  const int current = currentIndex().isValid() ? currentIndex().row() : -1;
  // Without a current row a key does not step yet: it lands on the engine's selected row, or on
  // the top row if that one is hidden or missing.
  if (current < 0) {
    const int selected = model_->visibleRowOf(model_->rows().SelectedRow());
    return model_->index(selected >= 0 ? selected : std::min(top_, last));
  }
  const int page = std::max(1, rowsPerPage());
  int next = current;
  switch (action) {
    case MoveUp:
    case MovePrevious: next = current - 1; break;
    case MoveDown:
    case MoveNext: next = current + 1; break;
    case MovePageUp: next = current - page; break;
    case MovePageDown: next = current + page; break;
    case MoveHome: next = 0; break;
    case MoveEnd: next = last; break;
    default: break;
  }
  // Steps past either end stop there: Page Up from position 3 with a page of 6 gives 0.
  return model_->index(std::clamp(next, 0, last));
}

int LinkTreeView::verticalOffset() const { return top_ * rowHeight_; }

// The top left corner alone counts, as at most one row can be selected. A point below the last row
// changes nothing.
void LinkTreeView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
  const QModelIndex index = indexAt(rect.topLeft());
  if (index.isValid()) selectionModel()->select(index, flags);
}

QRegion LinkTreeView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  for (const QItemSelectionRange& range : selection) {
    const int first = std::max(range.top(), top_);
    // top_ + rowsPerPage() is the row after the last whole one, so a row cut by the lower edge
    // belongs to the region.
    const int last = std::min(range.bottom(), top_ + rowsPerPage());
    if (first > last) continue;
    region +=
        QRect(0, (first - top_) * rowHeight_, viewport()->width(), (last - first + 1) * rowHeight_);
  }
  return region;
}

// Carries a selection made in Qt over to the engine. A change that came from the engine arrives
// with steering_ set and goes no further than the screen reader.
void LinkTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  tellScreenReaderOfCurrentRow();
  if (steering_ || !model_ || !current.isValid()) return;
  const int row = model_->outlineRow(current.row());
  if (row < 0) return;
  steering_ = true;
  model_->rows().SetSelectedRow(row);
  steering_ = false;
  viewport()->update();
}

void LinkTreeView::tellScreenReaderOfCurrentRow() {
  // The selection follows the keyboard, and so does the screen reader.
  const QModelIndex current = currentIndex();
  if (!QAccessible::isActive() || !current.isValid() || !hasFocus()) return;
  QAccessibleEvent focus(this, QAccessible::Focus);
  // The child number is the visible position, as LinkTreeAccessible::child takes it.
  focus.setChild(current.row());
  QAccessible::updateAccessibility(&focus);
  QAccessibleEvent selection(this, QAccessible::Selection);
  selection.setChild(current.row());
  QAccessible::updateAccessibility(&selection);
}

void LinkTreeView::focusInEvent(QFocusEvent* event) {
  QAbstractItemView::focusInEvent(event);
  // Row changes made while the view lacked the focus were not announced, so the current row is
  // told now.
  tellScreenReaderOfCurrentRow();
}

void LinkTreeView::updateGeometries() {
  QAbstractItemView::updateGeometries();
  // Scrolling is by whole rows and is this class's own; the inherited
  // scroll bars stay out of it.
  verticalScrollBar()->setRange(0, 0);
  horizontalScrollBar()->setRange(0, 0);
}

// A row of 17 pixels gives 15, rows of 18 to 33 give 16 and taller ones 32. The lower limit of 8
// holds even for rows lower than that.
int LinkTreeView::pictureSize() const {
  if (rowHeight_ < 18) return std::max(8, rowHeight_ - 2);
  return rowHeight_ >= 34 ? 32 : 16;
}

int LinkTreeView::indentWidth() const { return pictureSize() + 4; }

// With pictures of 16 pixels a level is 20 wide, so level 2 starts at 2 + 2 * 20 = 42.
int LinkTreeView::contentLeft(int indent) const { return kMargin + indent * indentWidth(); }

// The time spent goes to the model, which spaces its resets by it: slow drawing makes them rarer.
void LinkTreeView::paintEvent(QPaintEvent*) {
  if (!model_) return;
  QElapsedTimer cost;
  cost.start();
  drawRows();
  model_->noteDrawingCost(cost.nsecsElapsed());
}

// Works from back to front within a row: lines, picture, highlight, text, focus frame. shown and
// rowLines run in step, one entry to a row on the page.
void LinkTreeView::drawRows() {
  QPainter painter(viewport());
  const OutlineRows& rows = model_->rows();
  const OutlineStyle style = rows.Style();
  const bool lines = style != OutlineStyle::TextOnly;
  const bool pictures = style == OutlineStyle::LinesPicturesAndText;
  const std::vector<int> shown = shownOutlineRows();
  const std::vector<RowLines> rowLines =
      lines ? TreeLinesOfRows(rows, std::vector<int32_t>(shown.begin(), shown.end()))
            : std::vector<RowLines>();

  const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
                                     : hasFocus() ? QPalette::Active
                                                  : QPalette::Inactive;
  const QColor textColour = palette().color(group, QPalette::Text);
  const QColor lineColour = palette().color(group, QPalette::Mid);
  const int indent = indentWidth();
  const int picture = pictureSize();
  const int selected = rows.SelectedRow();
  const int width = viewport()->width();

  for (size_t i = 0; i < shown.size(); ++i) {
    const int row = shown[i];
    const int y = static_cast<int>(i) * rowHeight_;
    const int level = rows.Indent(row);
    const int left = contentLeft(level);
    const int middle = y + rowHeight_ / 2;

    if (lines) {
      painter.setPen(lineColour);
      const RowLines& line = rowLines[i];
      for (size_t column = 0; column < line.throughLevel.size(); ++column) {
        if (!line.throughLevel[column]) continue;
        const int x = contentLeft(static_cast<int>(column)) + indent / 2;
        painter.drawLine(x, y, x, y + rowHeight_ - 1);
      }
      // The row's own branch: down the middle of its parent's column, stopping at half height when
      // no sibling follows, then right. Without pictures and with an indent of 20, level 1 has its
      // upright at 12, the branch ends at 30 and the text starts at 35.
      if (level > 0) {
        const int x = contentLeft(level - 1) + indent / 2;
        painter.drawLine(x, y, x, line.hasLaterSibling ? y + rowHeight_ - 1 : middle);
        painter.drawLine(x, middle, left + (pictures ? 1 : indent / 2 - 2), middle);
      }
      if (pictures && rows.Expanded(row) && rows.HasChildren(row)) {
        // The same x at which the children, one level deeper, draw their uprights, so the line
        // runs on into the next row.
        const int x = left + indent / 2;
        painter.drawLine(x, middle + picture / 2, x, y + rowHeight_ - 1);
      }
    }

    int textLeft = left + (lines && !pictures && level > 0 ? indent / 2 : 0);
    if (pictures) {
      const QRect cell(left + (indent - picture) / 2, y + (rowHeight_ - picture) / 2, picture,
                       picture);
      treePicture(rows.Picture(row))
          .paint(&painter, cell, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
      textLeft = left + indent;
    }
    textLeft += kTextGap;

    // i counts from the top of the page, the model from the first visible row.
    const QString text = model_->data(model_->index(static_cast<int>(i) + top_)).toString();
    const int textWidth = fontMetrics().horizontalAdvance(text);
    // Two pixels wider than the text on either side, but cut at the right edge of the viewport.
    const QRect textRect(textLeft - 2, y, std::min(textWidth + 4, width - textLeft + 2),
                         rowHeight_);
    QColor colour = textColour;
    if (row == selected) {
      painter.fillRect(textRect, palette().color(group, QPalette::Highlight));
      colour = palette().color(group, QPalette::HighlightedText);
    }
    painter.setPen(colour);
    painter.drawText(QRect(textLeft, y, width - textLeft, rowHeight_),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (row == selected && hasFocus()) {
      QPen focus(palette().color(group, QPalette::Text));
      focus.setStyle(Qt::DotLine);
      painter.setPen(focus);
      // The outline of drawRect falls one pixel beyond the given width and height, so both are
      // reduced to keep it inside the highlight.
      painter.drawRect(textRect.adjusted(0, 0, -1, -1));
    }
  }
}

void LinkTreeView::toggle(int outlineRow, bool expand) {
  if (!model_ || outlineRow < 0) return;
  OutlineRows& rows = model_->rows();
  // A row without children, or already in the wanted state, is left alone, so repeated keys send
  // no notices.
  if (!rows.HasChildren(outlineRow) || rows.Expanded(outlineRow) == expand) return;
  rows.SetExpanded(outlineRow, expand);
}

// Left and Right fold and unfold the current row and do not move to a parent or child. Without a
// current row, row is -1, and the key is taken but does nothing.
void LinkTreeView::keyPressEvent(QKeyEvent* event) {
  const int row =
      model_ && currentIndex().isValid() ? model_->outlineRow(currentIndex().row()) : -1;
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Plus:
      toggle(row, true);
      event->accept();
      return;
    case Qt::Key_Left:
    case Qt::Key_Minus:
      toggle(row, false);
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (row >= 0) emit activatedByKey();
      event->accept();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: {
      // Waiting changes are taken in first, so that the step starts from a position among the rows
      // as they now are.
      if (model_ && model_->isPending()) model_->refresh();
      QAbstractItemView::keyPressEvent(event);
      if (currentIndex().isValid()) scrollTo(currentIndex());
      // Sent after selection and scrolling are done, and also when the current row was already at
      // the end and did not move.
      emit navigationKeyPressed(event->key());
      return;
    }
    default: QAbstractItemView::keyPressEvent(event);
  }
}

// Typed letters do not jump to a matching row; the inherited search is switched off.
void LinkTreeView::keyboardSearch(const QString&) {}

void LinkTreeView::mousePressEvent(QMouseEvent* event) {
  // The base class handles the press first, so the row under the pointer is already current when
  // the signal goes out.
  QAbstractItemView::mousePressEvent(event);
  if (event->button() == Qt::RightButton) emit rightButtonPressed();
}

// Small turns add up until they make a step of 120: three of 50 make one step and leave 30. At 3
// lines a step, turning up moves the top from 10 to 7.
void LinkTreeView::wheelEvent(QWheelEvent* event) {
  wheelRemainder_ += event->angleDelta().y();
  const int steps = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ -= steps * QWheelEvent::DefaultDeltasPerStep;
  if (steps != 0) setTopVisibleRow(top_ - steps * QApplication::wheelScrollLines());
  event->accept();
}

void LinkTreeView::resizeEvent(QResizeEvent* event) {
  QAbstractItemView::resizeEvent(event);
  // A taller page lowers the highest top allowed: with 50 rows and a page growing from 6 to 10, a
  // top of 44 becomes 40.
  setTopVisibleRow(top_);
  emit pageChanged();
}

void LinkTreeView::changeEvent(QEvent* event) {
  QAbstractItemView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // Measured before the top is clamped, since the page size depends on the new row height.
    measureRows();
    setTopVisibleRow(top_);
    viewport()->update();
    emit pageChanged();
  }
}

// At least 1, because rowsPerPage, shownOutlineRows and indexAt divide by it.
void LinkTreeView::measureRows() { rowHeight_ = std::max(1, fontMetrics().lineSpacing()); }

}  // namespace velquin::webtrail
