#pragma once
// outLinkTree as a screen reader reads it: a tree whose children are the
// visible rows, each a tree item with the row's text as its name, its level
// and markers as words in its description ("level 2, broken, remote,
// editor: /usr/bin/editor") and its expanded state, selection and focus as
// states. The view draws its rows itself, so Qt's item-view accessibility
// does not apply; this adapter stands in for it.

#include <QAccessibleWidget>
#include <QHash>

namespace velquin::webtrail {

class LinkTreeView;

// Lets Qt make the tree's adapter when a screen reader first asks for the
// view. Called by every view; installs once.
void InstallLinkTreeAccessibility();

class LinkTreeAccessible : public QAccessibleWidget {
 public:
  explicit LinkTreeAccessible(LinkTreeView* view);
  ~LinkTreeAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // The rows changed as a whole: the items handed out so far are given up.
  void forgetRows();

 private:
  LinkTreeView* view() const;

  mutable QHash<int, QAccessible::Id> rows_;
};

// The view's adapter, if a screen reader made one; null otherwise.
LinkTreeAccessible* LinkTreeAccessibleOf(LinkTreeView* view);

}  // namespace velquin::webtrail
