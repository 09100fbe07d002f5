/*
 * Presents the link tree to a screen reader as a tree of row items made on demand. The adapter
 * makes an item the first time a position is asked for, registers it with Qt and keeps its id, so
 * a position gives the same item until forgetRows. An item stores just the view and a visible
 * position and reads its text, state and rectangle from the model when asked, so it describes
 * whatever row now stands there. The view has the items forgotten after a model reset.
 */
#include "webtrail/shell/link_tree_accessible.h"

#include <QAccessible>
#include <QPointer>
#include <QWindow>

#include "platform/qt/accessible_factory.h"
#include "webtrail/shell/link_tree_model.h"
#include "webtrail/shell/link_tree_view.h"

namespace velquin::webtrail {
namespace {

// One visible row of the tree, by its position among the visible rows.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  RowAccessible(LinkTreeView* view, int position) : view_(view), position_(position) {}

  int position() const { return position_; }

  // Checked against the present row count: an item for position 7 turns invalid once only 7 rows
  // are visible. The QPointer makes it invalid too when the view has been destroyed.
  bool isValid() const override {
    return view_ && view_->model() && position_ < view_->model()->rowCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return data(Qt::DisplayRole).toString();
      case QAccessible::Description: return data(Qt::AccessibleDescriptionRole).toString();
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  // The rectangle is cut to the viewport, so a partly shown row reports its shown part. A row
  // scrolled out gives an empty rectangle, which state() reports as offscreen.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect shown = view_->visualRect(index()) & view_->viewport()->rect();
    if (shown.isEmpty()) return {};
    return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
  }
  QAccessible::Role role() const override { return QAccessible::TreeItem; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool hasChildren = data(LinkTreeModel::HasChildrenRole).toBool();
    const bool expanded = data(LinkTreeModel::ExpandedRole).toBool();
    const bool current = view_->currentIndex().row() == position_;
    s.selectable = true;
    s.focusable = true;
    s.selected = current;
    s.focused = current && view_->hasFocus();
    s.active = current;
    s.expandable = hasChildren;
    // A row without children is neither expanded nor collapsed, whatever its flag says.
    s.expanded = hasChildren && expanded;
    s.collapsed = hasChildren && !expanded;
    s.disabled = !view_->isEnabled();
    s.offscreen = rect().isEmpty();
    s.invisible = s.offscreen;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  // Selecting the row, as a click does.
  QStringList actionNames() const override { return {setFocusAction()}; }
  // Making the row current runs the view's currentChanged, which hands the selection on to the
  // engine's rows.
  void doAction(const QString& name) override {
    if (name != setFocusAction() || !isValid()) return;
    view_->setCurrentIndex(index());
    view_->setFocus(Qt::OtherFocusReason);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QModelIndex index() const { return view_->model()->index(position_, 0); }
  QVariant data(int role) const { return isValid() ? index().data(role) : QVariant(); }

  QPointer<LinkTreeView> view_;
  int position_;
};

}  // namespace

void InstallLinkTreeAccessibility() {
  InstallAccessibleAdapter<LinkTreeView, LinkTreeAccessible>();
}

LinkTreeAccessible::LinkTreeAccessible(LinkTreeView* view)
    : QAccessibleWidget(view, QAccessible::Tree) {}

// The row items were registered with Qt, which owns them from then on, so they are deleted through
// their ids.
LinkTreeAccessible::~LinkTreeAccessible() { forgetRows(); }

LinkTreeView* LinkTreeAccessible::view() const { return static_cast<LinkTreeView*>(widget()); }

int LinkTreeAccessible::childCount() const {
  return view()->model() ? view()->model()->rowCount() : 0;
}

// Items are cached by position and not by row, so after rows have moved the cache must be dropped
// before a position is read as a new item.
QAccessibleInterface* LinkTreeAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  auto known = rows_.constFind(index);
  if (known != rows_.constEnd()) return QAccessible::accessibleInterface(known.value());
  auto* row = new RowAccessible(view(), index);
  rows_.insert(index, QAccessible::registerAccessibleInterface(row));
  return row;
}

// The cast gives null for an interface of another kind, and an item past the last row is invalid;
// both answer -1.
int LinkTreeAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* row = dynamic_cast<const RowAccessible*>(child);
  return row && row->isValid() ? row->position() : -1;
}

QAccessibleInterface* LinkTreeAccessible::childAt(int x, int y) const {
  const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
  const QModelIndex index = view()->indexAt(point);
  return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* LinkTreeAccessible::focusChild() const {
  if (!view()->hasFocus() || !view()->currentIndex().isValid()) return nullptr;
  return child(view()->currentIndex().row());
}

void LinkTreeAccessible::forgetRows() {
  for (QAccessible::Id id : std::as_const(rows_)) QAccessible::deleteAccessibleInterface(id);
  rows_.clear();
}

// Asking Qt for the interface would create it, so without active accessibility the question is not
// put at all.
LinkTreeAccessible* LinkTreeAccessibleOf(LinkTreeView* view) {
  if (!QAccessible::isActive()) return nullptr;
  return dynamic_cast<LinkTreeAccessible*>(QAccessible::queryAccessibleInterface(view));
}

}  // namespace velquin::webtrail
