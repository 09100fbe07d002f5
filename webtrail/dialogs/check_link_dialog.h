#pragma once
// frmCheckLink, "Change Link Reference": one link that names the moved
// document, put to the user. Change It points the link at the file named in
// txtChangeTo (which must exist), Skip leaves it, Cancel Change (or the close
// box) ends the run.

#include <QDialog>

#include "webtrail/engine/references/reference_change.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velquin {
class UserInteraction;
}

namespace velquin::webtrail {

class CheckLinkDialog : public QDialog {
  Q_OBJECT
 public:
  CheckLinkDialog(UserInteraction& ui, const LinkChangeQuestion& question,
                  QWidget* parent = nullptr);

  // Shows the window modally and returns the user's answer.
  LinkChangeAnswer ask();
  // The answer given so far (Cancel until a button answers).
  const LinkChangeAnswer& answer() const { return answer_; }

 public slots:
  // The close box and Escape cancel the change.
  void reject() override;

 private slots:
  void onChangeItClicked();
  void onSkipClicked();
  void onCancelChangeClicked();

 private:
  // True when target names an existing file; else tells why.
  bool targetExists(const std::string& target);

  UserInteraction& ui_;
  LinkChangeQuestion question_;
  LinkChangeAnswer answer_ = LinkChangeAnswer::CancelRun();
  QLabel* documentLabel_;
  QLabel* foundLinkLabel_;
  QLabel* matchedLocationLabel_;
  QLineEdit* changeToEdit_;
  QPushButton* okButton_;
  QPushButton* skipButton_;
  QPushButton* cancelChangeButton_;
};

}  // namespace velquin::webtrail
