#pragma once
// The Actions page (objectName "ActionPage"): the form's database action
// (Add, Change, Delete or Find) and whether the form requires a password.

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace velquin::formsmith {

class WizardPageHost;

class ActionsPage : public QWidget {
  Q_OBJECT
 public:
  explicit ActionsPage(WizardPageHost& host);

  // No action chosen, the password box off.
  void clearActions();

 private slots:
  void onActionChosen(int index);

 private:
  WizardPageHost& host_;
  QButtonGroup* actionGroup_;
  QRadioButton* actionButtons_[4] = {};
  QCheckBox* passwordRequiredBox_ = nullptr;
};

}  // namespace velquin::formsmith
