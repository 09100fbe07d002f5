#include "webtrail/dialogs/compare_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "webtrail/check/comparison_report.h"
#include "webtrail/shell/icons/webtrail_icons.h"

namespace velquin::webtrail {

CompareWindow::CompareWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmCompare");
  setWindowTitle("Compare Pictures");
  setWindowIcon(LoadIcon(WebtrailIcon::Recall));
  resize(640, 480);

  lblFiles_ = new QLabel(this);
  lblFiles_->setObjectName("lblFiles");
  lblFiles_->setWordWrap(true);
  lblFiles_->setTextFormat(Qt::PlainText);

  outCompare_ = new QTreeWidget(this);
  outCompare_->setObjectName("outCompare");
  outCompare_->setAccessibleName("Changes between the pictures");
  outCompare_->setColumnCount(2);
  outCompare_->setHeaderLabels({"Target", "Linked from"});
  outCompare_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  outCompare_->setUniformRowHeights(true);
  outCompare_->header()->setStretchLastSection(true);

  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName("lblStatus");
  lblStatus_->setFrameShape(QFrame::StyledPanel);
  lblStatus_->setFrameShadow(QFrame::Sunken);
  lblStatus_->setTextFormat(Qt::PlainText);

  cmdClose_ = new QPushButton("&Close", this);
  cmdClose_->setObjectName("cmdClose");
  cmdPrint_ = new QPushButton("&Print", this);
  cmdPrint_->setObjectName("cmdPrint");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdClose_);
  buttons->addWidget(cmdPrint_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblFiles_);
  layout->addWidget(outCompare_, 1);
  layout->addLayout(buttons);
  layout->addWidget(lblStatus_);

  connect(cmdClose_, &QPushButton::clicked, this, &CompareWindow::onCloseClicked);
  connect(cmdPrint_, &QPushButton::clicked, this, &CompareWindow::onPrintClicked);
}

void CompareWindow::showComparison(const std::string& older, const std::string& newer,
                                   const SnapshotComparison& comparison) {
  lblFiles_->setText("Older: " + ToQString(older) + "\nNewer: " + ToQString(newer));
  outCompare_->clear();
  for (const ComparisonGroup& group : ComparisonGroups(comparison)) {
    auto* heading = new QTreeWidgetItem(outCompare_);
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
      row->setToolTip(1, documents.join("\n"));
    }
    heading->setExpanded(true);
  }
  outCompare_->resizeColumnToContents(0);
  lblStatus_->setText(ToQString(ComparisonSummary(comparison)));
}

void CompareWindow::onCloseClicked() { close(); }

void CompareWindow::onPrintClicked() {
  if (print_) print_();
}

}  // namespace velquin::webtrail
