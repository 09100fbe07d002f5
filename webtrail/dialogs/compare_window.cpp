/*
 * Presents a finished snapshot comparison as a two-level tree: a bold heading for each group, with
 * its targets and their linking documents beneath. showComparison() replaces everything shown and
 * can be called again on an open window. The window does no printing itself; its button calls the
 * action given through setPrintAction().
 */
#include "webtrail/dialogs/compare_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/engine/snapshots/comparison_report.h"

namespace velquin::webtrail {

// Qt::Window makes this a window of its own even with a parent, which still owns it and deletes
// it.
CompareWindow::CompareWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmCompare");
  setWindowTitle("Compare Pictures");
  setWindowIcon(LoadIcon(WebtrailIcon::Recall));
  resize(640, 480);
  KeepOnScreen(this);

  filesLabel_ = new QLabel(this);
  filesLabel_->setObjectName("lblFiles");
  filesLabel_->setWordWrap(true);
  filesLabel_->setTextFormat(Qt::PlainText);

  comparisonTree_ = new QTreeWidget(this);
  comparisonTree_->setObjectName("outCompare");
  comparisonTree_->setAccessibleName("Changes between the pictures");
  comparisonTree_->setColumnCount(2);
  comparisonTree_->setHeaderLabels({"Target", "Linked from"});
  comparisonTree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Lets Qt measure one row instead of each of them, which keeps a long comparison quick to show.
  comparisonTree_->setUniformRowHeights(true);
  // "Linked from" takes the width that the target column leaves.
  comparisonTree_->header()->setStretchLastSection(true);

  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName("lblStatus");
  statusLabel_->setFrameShape(QFrame::StyledPanel);
  statusLabel_->setFrameShadow(QFrame::Sunken);
  statusLabel_->setTextFormat(Qt::PlainText);

  closeButton_ = new QPushButton("&Close", this);
  closeButton_->setObjectName("cmdClose");
  printButton_ = new QPushButton("&Print", this);
  printButton_->setObjectName("cmdPrint");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(closeButton_);
  buttons->addWidget(printButton_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filesLabel_);
  layout->addWidget(comparisonTree_, 1);
  layout->addLayout(buttons);
  layout->addWidget(statusLabel_);

  connect(closeButton_, &QPushButton::clicked, this, &CompareWindow::onCloseClicked);
  connect(printButton_, &QPushButton::clicked, this, &CompareWindow::onPrintClicked);
}

// The texts are copied into the controls, so none of the arguments is needed after the call.
void CompareWindow::showComparison(const std::string& older, const std::string& newer,
                                   const SnapshotComparison& comparison) {
  filesLabel_->setText("Older: " + ToQString(older) + "\nNewer: " + ToQString(newer));
  comparisonTree_->clear();
  for (const ComparisonGroup& group : ComparisonGroups(comparison)) {
    auto* heading = new QTreeWidgetItem(comparisonTree_);
    // The count is that of the group's targets, not of the documents linking to them: three
    // targets under "Appeared" would read "Appeared (3)".
    heading->setText(0, QString("%1 (%2)").arg(group.heading).arg(group.targets.size()));
    QFont bold = heading->font(0);
    bold.setBold(true);
    heading->setFont(0, bold);
    for (const ComparedTarget& target : group.targets) {
      QStringList documents;
      for (const std::string& document : target.linkedFrom) documents << ToQString(document);
      auto* row = new QTreeWidgetItem(heading);
      row->setText(0, ToQString(target.target));
      row->setText(1, documents.join(", "));
      // The joined list can be wider than its column, so the tooltip repeats it with one document
      // to a line.
      row->setToolTip(1, documents.join("\n"));
    }
    heading->setExpanded(true);
  }
  // Done after the rows are in, because the width is taken from their contents.
  comparisonTree_->resizeColumnToContents(0);
  statusLabel_->setText(ToQString(ComparisonSummary(comparison)));
}

// Whether closing also destroys the window depends on WA_DeleteOnClose, which the creator sets;
// this class works either way.
void CompareWindow::onCloseClicked() { close(); }

void CompareWindow::onPrintClicked() {
  // Calling an empty std::function throws, so without an action the button does nothing.
  if (print_) print_();
}

}  // namespace velquin::webtrail
