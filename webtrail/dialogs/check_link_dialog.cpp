/*
 * Shows one found link with its document and matched location, and turns the user's button into a
 * LinkChangeAnswer. Each of the three buttons has a slot that sets answer_ and then closes the
 * dialog; ask() returns answer_ once the modal loop ends. Change It first has targetExists() check
 * the typed path, and a failed check leaves the dialog open for another try. Closing by any other
 * way goes through reject() and counts as cancelling the run.
 */
#include "webtrail/dialogs/check_link_dialog.h"

#include <sys/stat.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>

#include "platform/error_codes.h"
#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "platform/user_interaction.h"
#include "webtrail/dialogs/design_controls.h"
#include "webtrail/engine/references/reference_change_value.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kChangeTitle = "Change Reference";

}  // namespace

// question_ is a copy, so the slots can use it without the caller's object having to stay alive.
CheckLinkDialog::CheckLinkDialog(UserInteraction& ui, const LinkChangeQuestion& question,
                                 QWidget* parent)
    : QDialog(parent), ui_(ui), question_(question) {
  auto* grid = new QGridLayout(this);
  SetUpFixedDialog(this, "frmCheckLink", "Change Link Reference", grid);
  move(TwipsToPixels(4845), TwipsToPixels(6090));

  QLabel* label1 = AddLabel(this, "Label1", "Found Link Reference in file ");
  documentLabel_ = AddValueLabel(this, "lblFound", "Document", 3735);
  ShowPath(documentLabel_, ToQString(question.document));
  foundLinkLabel_ = AddValueLabel(this, "lblFoundLink", "Link found", 6495);
  foundLinkLabel_->setText(ToQString(question.foundLink));
  QLabel* label3 = AddLabel(this, "Label3", "Matching Location:");
  matchedLocationLabel_ = AddValueLabel(this, "lblMatchedLoc", "Matching location", 6495);
  ShowPath(matchedLocationLabel_, ToQString(question.matchedTarget));
  QLabel* label2 = AddLabel(this, "Label2", "Change to:");
  changeToEdit_ = new QLineEdit(ToQString(question.proposedTarget), this);
  changeToEdit_->setObjectName("txtChangeTo");
  changeToEdit_->setAccessibleName("Change to");
  SetDesignMinimumTwips(changeToEdit_, 6495);
  label2->setBuddy(changeToEdit_);

  okButton_ = AddButton(this, "cmdOK", "&Change It", 1455);
  skipButton_ = AddButton(this, "cmdSkip", "&Skip", 1455);
  cancelChangeButton_ = AddButton(this, "Command3", "Ca&ncel Change ", 1455);

  grid->setContentsMargins(TwipsMargins(360, 240, 225, 240));
  grid->addWidget(label1, 0, 0);
  grid->addWidget(documentLabel_, 0, 1);
  grid->addWidget(foundLinkLabel_, 1, 0, 1, 2);
  grid->setRowMinimumHeight(2, TwipsToPixels(120));
  grid->addWidget(label3, 3, 0, 1, 2);
  grid->addWidget(matchedLocationLabel_, 4, 0, 1, 2);
  grid->setRowMinimumHeight(5, TwipsToPixels(120));
  grid->addWidget(label2, 6, 0, 1, 2);
  grid->addWidget(changeToEdit_, 7, 0, 1, 2);
  grid->setRowMinimumHeight(8, TwipsToPixels(180));
  grid->addLayout(ButtonRow({okButton_, skipButton_, cancelChangeButton_}), 9, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &CheckLinkDialog::onChangeItClicked);
  connect(skipButton_, &QPushButton::clicked, this, &CheckLinkDialog::onSkipClicked);
  connect(cancelChangeButton_, &QPushButton::clicked, this,
          &CheckLinkDialog::onCancelChangeClicked);
  // Lays the controls out at once, so that the fixed size taken from the layout is in force before
  // the window is shown.
  layout()->activate();
}

// The result of exec() is ignored because Change and Skip both accept; only answer_ tells them
// apart. It starts as CancelRun, so an unanswered dialog ends the run.
LinkChangeAnswer CheckLinkDialog::ask() {
  exec();
  return answer_;
}

// QDialog sends Escape and the close box here, so both record the same answer as the Cancel Change
// button.
void CheckLinkDialog::reject() { onCancelChangeClicked(); }

void CheckLinkDialog::onChangeItClicked() {
  // Read before anything else, because the branches below overwrite the field with a whole tag.
  const std::string target = FromQString(changeToEdit_->text());
  if (!targetExists(target)) return;
  // The link's own value becomes the target's path from the document's
  // directory; the rest of the tag stays.
  const std::string reference = RelativeReference(question_.document, target);
  std::string newTag;
  // A link whose value cannot be replaced, or whose tag would come out the same, is answered as
  // Skip, so Change always stands for a real difference. The answer carries the new reference; the
  // full tag goes only into the field.
  if (ReplaceLinkValue(question_.foundLink, reference, newTag) && newTag != question_.foundLink) {
    answer_ = LinkChangeAnswer::Change(reference);
    changeToEdit_->setText(ToQString(newTag));
  } else {
    answer_ = LinkChangeAnswer::Skip();
    changeToEdit_->setText(ToQString(question_.foundLink));
  }
  accept();
}

void CheckLinkDialog::onSkipClicked() {
  changeToEdit_->setText(ToQString(question_.foundLink));
  answer_ = LinkChangeAnswer::Skip();
  accept();
}

void CheckLinkDialog::onCancelChangeClicked() {
  changeToEdit_->clear();
  answer_ = LinkChangeAnswer::CancelRun();
  // The qualified call is needed: a plain reject() would run the override, which calls this slot
  // again without end.
  QDialog::reject();
}

bool CheckLinkDialog::targetExists(const std::string& target) {
  // Stays in force for an empty target, which is never passed to stat, and for a path that exists
  // but is no regular file. A folder such as "/data/site" is thus reported as a file that does not
  // exist.
  int code = kErrFileNotFound;
  struct stat st;
  if (!target.empty()) {
    // stat follows symbolic links, so a link to a regular file passes, and a relative target is
    // looked up from the process's current directory.
    if (::stat(target.c_str(), &st) == 0) {
      if (S_ISREG(st.st_mode)) return true;  // a folder is no file
    } else {
      code = ErrorCodeForPath(errno, target);
    }
  }
  std::string text;
  if (code == kErrFileNotFound) {
    text = target + ": File does not exist!";
  } else if (code == kErrPathNotFound) {
    text = std::to_string(code) + ": File/Path name is not 8.3 format!";
  } else {
    text = std::to_string(code) + ": " + ErrorCodeText(code);
  }
  ui_.tell(text, kChangeTitle, MessageIcon::Exclamation);
  return false;
}

}  // namespace velquin::webtrail
