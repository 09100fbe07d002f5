#pragma once
// The Qt face of the engine's outline rows: a flat list model of the rows
// that are visible (every ancestor expanded), in tree order. It holds no row
// data of its own; each index is mapped to its outline row when asked for.
//
// Changes to the rows are taken in together: after a burst of changes (a
// traversal adds rows by the thousand) the model resets once, at the next
// turn of the event loop, and no more often than the cost of its last reset
// and drawing allows, so that showing the tree never slows the traversal
// much.

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

class LinkTreeModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role {
    IndentRole = Qt::UserRole + 1,
    PictureRole,  // RowPicture as int
    HasChildrenRole,
    ExpandedRole,
    OutlineRowRole,  // the row's index among all outline rows
    NodeRole,        // the node the row shows
  };

  // Becomes the rows' observer until destroyed.
  explicit LinkTreeModel(OutlineRows& rows, QObject* parent = nullptr);
  ~LinkTreeModel() override;

  OutlineRows& rows() const { return rows_; }

  // What a screen reader hears of a row besides its text (its accessible
  // description), by outline row.
  using RowDescriber = std::function<QString(int outlineRow)>;
  void setRowDescriber(RowDescriber describer) { describer_ = std::move(describer); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The outline row shown at a visible position, -1 when none.
  int outlineRow(int visibleRow) const;
  // The visible position of an outline row, -1 when it is hidden.
  int visibleRowOf(int outlineRow) const;

  // True while changes of the rows wait to be taken in.
  bool isPending() const { return pending_; }
  // Takes pending changes in now.
  void refresh();
  // Takes them in now unless the last reset was too recent; true when
  // nothing is pending afterwards.
  bool refreshIfDue();
  // What drawing the rows after the last reset cost: resets in a burst
  // are spaced out by it too.
  void noteDrawingCost(qint64 nanoseconds) {
    lastDrawingNs_ = nanoseconds;
    spentNs_ += nanoseconds;
  }
  // The time all resets and drawings have taken so far (for benchmarks).
  qint64 spentNanoseconds() const { return spentNs_; }
  // While busy (a traversal adds rows), resets in a burst come a few times
  // a second and take a smaller share of the time.
  void setBusy(bool busy);

 signals:
  // A row's expanded flag changed (told at once, not held back).
  void expandedChanged(int outlineRow);
  // The selected or top row was set while nothing was pending; with changes
  // pending they are taken in with the next reset.
  void selectedRowChanged(int outlineRow);
  void topRowChanged(int outlineRow);
  void styleChanged();
  // Emitted after each reset, once every slot of modelReset has run.
  void refreshed();

 private:
  class Observer;
  friend class Observer;

  void takeClear();
  void markPending();
  int spacingMs() const;

  OutlineRows& rows_;
  std::unique_ptr<OutlineObserver> observer_;
  int count_ = 0;
  bool pending_ = false;
  QTimer refreshTimer_;
  QElapsedTimer sinceRefresh_;
  qint64 lastRefreshNs_ = 0;
  qint64 lastDrawingNs_ = 0;
  qint64 spentNs_ = 0;
  bool busy_ = false;
  RowDescriber describer_;
};

}  // namespace velquin::webtrail
