#pragma once
// frmCompare, "Compare Pictures": what changed between two snapshots, in
// four groups (became broken, repaired, appeared, disappeared) of targets
// with the documents that link to them, the counts in its status line, and
// a Close and a Print button.

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velquin::webtrail {

struct SnapshotComparison;

class CompareWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CompareWindow(QWidget* parent = nullptr);

  // What the Print button does.
  void setPrintAction(std::function<void()> print) { print_ = std::move(print); }

  // Shows the groups of comparison, older and newer naming its files.
  void showComparison(const std::string& older, const std::string& newer,
                      const SnapshotComparison& comparison);

 private slots:
  void onCloseClicked();
  void onPrintClicked();

 private:
  QLabel* filesLabel_;
  QTreeWidget* comparisonTree_;
  QLabel* statusLabel_;
  QPushButton* closeButton_;
  QPushButton* printButton_;
  std::function<void()> print_;
};

}  // namespace velquin::webtrail
