#pragma once
// frmFindBroken, "Find Broken Links": the step window of the broken-link
// search. The search fills it, shows it modally and reads the answer from
// the main window's check box chkRetFindBroken: ticked to go on, clear to
// stop.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace velquin::webtrail {

class FindBrokenDialog : public QDialog {
  Q_OBJECT
 public:
  // returnFlag is the main window's chkRetFindBroken; mainWindow, when
  // given, places the window in its bottom right corner.
  FindBrokenDialog(QCheckBox* returnFlag, QWidget* mainWindow = nullptr);

  // Bottom right corner of the main window: the two windows' right and
  // bottom edges meet.
  void placeOnMainWindow();

  QLabel* lastBrokenCaptionLabel() const { return lastBrokenCaptionLabel_; }
  QLabel* brokenCaptionLabel() const { return brokenCaptionLabel_; }
  QLabel* brokenLinkLabel() const { return brokenLinkLabel_; }
  QCheckBox* startAtTopCheckBox() const { return startAtTopCheckBox_; }
  QPushButton* goOnButton() const { return goOnButton_; }

 public slots:
  // The close box and Escape answer as Cancel does.
  void reject() override;

 private slots:
  void onStartTopClicked(bool ticked);
  void onFindClicked();
  void onCancelClicked();

 private:
  QCheckBox* returnFlag_;
  QWidget* mainWindow_;
  QLabel* lastBrokenCaptionLabel_;
  QLabel* brokenCaptionLabel_;
  QLabel* brokenLinkLabel_;
  QCheckBox* startAtTopCheckBox_;
  QPushButton* goOnButton_;
  QPushButton* cancelButton_;
};

}  // namespace velquin::webtrail
