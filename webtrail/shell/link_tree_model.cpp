/*
 * Turns change notices from the outline rows into spaced-out model resets. Inserted and changed
 * rows only set pending_ and start a timer; when it fires, refresh counts the visible rows anew,
 * resets the model and emits refreshed. Until then count_ keeps its old value, so views see the
 * row count change inside a reset only. A clear resets at once, and expanded and style changes are
 * passed straight on.
 */
#include "webtrail/shell/link_tree_model.h"

#include <algorithm>

#include "platform/qt/qt_text.h"

namespace velquin::webtrail {

namespace {

// Between resets in a burst of changes, at least this many times as long
// as the last reset and the drawing after it took, so that they take a
// small share of the time; a busy window's work gets the larger share.
constexpr qint64 kSpacingFactor = 10;
constexpr qint64 kBusySpacingFactor = 30;
// A busy window shows its rows a few times a second, however cheap.
constexpr int kBusyMinimumSpacingMs = 250;
constexpr int kLongestSpacingMs = 1000;

}  // namespace

class LinkTreeModel::Observer : public OutlineObserver {
 public:
  explicit Observer(LinkTreeModel& model) : model_(model) {}

  void rowsCleared() override { model_.takeClear(); }
  void rowInserted(int32_t) override { model_.markPending(); }
  void rowChanged(int32_t) override { model_.markPending(); }
  void expandedChanged(int32_t index) override { emit model_.expandedChanged(index); }
  // Held back while changes are pending, because the model's positions may not match the rows yet;
  // the view reads selection and top row afresh on refreshed.
  void selectionChanged(int32_t index) override {
    if (!model_.pending_) emit model_.selectedRowChanged(index);
  }
  void topRowChanged(int32_t index) override {
    if (!model_.pending_) emit model_.topRowChanged(index);
  }
  void styleChanged() override { emit model_.styleChanged(); }

 private:
  LinkTreeModel& model_;
};

LinkTreeModel::LinkTreeModel(OutlineRows& rows, QObject* parent)
    : QAbstractListModel(parent), rows_(rows), observer_(std::make_unique<Observer>(*this)) {
  refreshTimer_.setSingleShot(true);
  connect(&refreshTimer_, &QTimer::timeout, this, &LinkTreeModel::refresh);
  count_ = rows_.VisibleCount();
  sinceRefresh_.start();
  rows_.SetObserver(observer_.get());
}

// The rows must still exist here, and must not keep a pointer to the observer that goes with the
// model.
LinkTreeModel::~LinkTreeModel() { rows_.SetObserver(nullptr); }

int LinkTreeModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

QVariant LinkTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count_) return {};
  const int row = outlineRow(index.row());
  // count_ can be older than the rows, so a position below it may have no outline row until the
  // next reset.
  if (row < 0) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return ToQString(rows_.Text(row));
    case Qt::AccessibleDescriptionRole: return describer_ ? describer_(row) : QString();
    case IndentRole: return rows_.Indent(row);
    case PictureRole: return static_cast<int>(rows_.Picture(row));
    case HasChildrenRole: return rows_.HasChildren(row);
    case ExpandedRole: return rows_.Expanded(row);
    case OutlineRowRole: return row;
    case NodeRole: return rows_.Node(row);
    default: return {};
  }
}

Qt::ItemFlags LinkTreeModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                         : Qt::NoItemFlags;
}

int LinkTreeModel::outlineRow(int visibleRow) const { return rows_.VisibleRow(visibleRow); }

int LinkTreeModel::visibleRowOf(int outlineRow) const {
  return rows_.IsVisible(outlineRow) ? rows_.VisibleRowsAbove(outlineRow) : -1;
}

void LinkTreeModel::takeClear() {
  refreshTimer_.stop();
  beginResetModel();
  pending_ = false;
  count_ = 0;
  endResetModel();
  emit refreshed();
}

// A running timer is left alone, so a steady stream of changes cannot put the reset off further.
// With a spacing of 200 ms and 150 ms gone since the last reset the wait is 50 ms; with 300 ms
// gone it is 0.
void LinkTreeModel::markPending() {
  if (!pending_) pending_ = true;
  if (refreshTimer_.isActive()) return;
  const qint64 wait = std::max<qint64>(0, spacingMs() - sinceRefresh_.elapsed());
  refreshTimer_.start(static_cast<int>(wait));
}

// A reset of 2 ms and a drawing of 3 ms give 50 ms. Busy, they give 150 ms, raised to 250; a busy
// cost of 40 ms gives 1200 ms, cut to 1000.
int LinkTreeModel::spacingMs() const {
  const qint64 factor = busy_ ? kBusySpacingFactor : kSpacingFactor;
  const qint64 ms = (lastRefreshNs_ + lastDrawingNs_) * factor / 1000000;
  const int minimum = busy_ ? kBusyMinimumSpacingMs : 0;
  return static_cast<int>(std::clamp<qint64>(ms, minimum, kLongestSpacingMs));
}

void LinkTreeModel::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  // A wait already begun is worked out again with the new factor.
  if (refreshTimer_.isActive()) {
    refreshTimer_.stop();
    markPending();
  }
}

void LinkTreeModel::refresh() {
  refreshTimer_.stop();
  if (!pending_) return;
  QElapsedTimer cost;
  cost.start();
  beginResetModel();
  // Cleared before the reset's slots run, so that a change made by one of them is marked as
  // pending anew.
  pending_ = false;
  count_ = rows_.VisibleCount();
  endResetModel();
  emit refreshed();
  lastRefreshNs_ = cost.nsecsElapsed();
  spentNs_ += lastRefreshNs_;

  sinceRefresh_.restart();
}

bool LinkTreeModel::refreshIfDue() {
  if (pending_ && sinceRefresh_.elapsed() >= spacingMs()) refresh();
  return !pending_;
}

}  // namespace velquin::webtrail
