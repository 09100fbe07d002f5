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

  QLabel* lblLinkLast() const { return lblLinkLast_; }
  QLabel* lblLinkLabel() const { return lblLinkLabel_; }
  QLabel* lblLinkFound() const { return lblLinkFound_; }
  QCheckBox* chkStartTop() const { return chkStartTop_; }
  QPushButton* cmdFind() const { return cmdFind_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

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
  QLabel* lblLinkLast_;
  QLabel* lblLinkLabel_;
  QLabel* lblLinkFound_;
  QCheckBox* chkStartTop_;
  QPushButton* cmdFind_;
  QPushButton* cmdCancel_;
};

}  // namespace velquin::webtrail
