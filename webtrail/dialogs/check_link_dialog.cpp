#include "webtrail/dialogs/check_link_dialog.h"

#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>

#include "platform/error_codes.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/user_interaction.h"
#include "webtrail/dialogs/design_controls.h"
#include "webtrail/engine/references/reference_change_value.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kChangeTitle = "Change Reference";

}  // namespace

CheckLinkDialog::CheckLinkDialog(UserInteraction& ui, const LinkChangeQuestion& question,
                                 QWidget* parent)
    : QDialog(parent), ui_(ui), question_(question) {
  SetUpFixedDialog(this, "frmCheckLink", "Change Link Reference", 7080, 3315);
  move(TwipsToPixels(4845), TwipsToPixels(6090));

  AddLabel(this, "Label1", "Found Link Reference in file ", 360, 240, 2775);
  documentLabel_ = AddValueLabel(this, "lblFound", "Document", 3120, 240, 3735);
  documentLabel_->setText(ToQString(question.document));
  foundLinkLabel_ = AddValueLabel(this, "lblFoundLink", "Link found", 360, 600, 6495);
  foundLinkLabel_->setText(ToQString(question.foundLink));
  AddLabel(this, "Label3", "Matching Location:", 360, 1080, 1815);
  matchedLocationLabel_ =
      AddValueLabel(this, "lblMatchedLoc", "Matching location", 360, 1320, 6495);
  matchedLocationLabel_->setText(ToQString(question.matchedTarget));
  auto* label2 = AddLabel(this, "Label2", "Change to:", 360, 1800, 1335);
  changeToEdit_ = new QLineEdit(ToQString(question.proposedTarget), this);
  changeToEdit_->setObjectName("txtChangeTo");
  changeToEdit_->setAccessibleName("Change to");
  label2->setBuddy(changeToEdit_);
  PlaceInTwips(changeToEdit_, 360, 2040, 6495, 285);

  okButton_ = AddButton(this, "cmdOK", "&Change It", 1320, 2640, 1455, 375);
  skipButton_ = AddButton(this, "cmdSkip", "&Skip", 2880, 2640, 1455, 375);
  cancelChangeButton_ = AddButton(this, "Command3", "Ca&ncel Change ", 4440, 2640, 1455, 375);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &CheckLinkDialog::onChangeItClicked);
  connect(skipButton_, &QPushButton::clicked, this, &CheckLinkDialog::onSkipClicked);
  connect(cancelChangeButton_, &QPushButton::clicked, this,
          &CheckLinkDialog::onCancelChangeClicked);
}

LinkChangeAnswer CheckLinkDialog::ask() {
  exec();
  return answer_;
}

void CheckLinkDialog::reject() { onCancelChangeClicked(); }

void CheckLinkDialog::onChangeItClicked() {
  const std::string target = FromQString(changeToEdit_->text());
  if (!targetExists(target)) return;
  // The link's own value becomes the target's path from the document's
  // directory; the rest of the tag stays.
  const std::string reference = RelativeReference(question_.document, target);
  std::string newTag;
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
  QDialog::reject();
}

bool CheckLinkDialog::targetExists(const std::string& target) {
  int code = kErrFileNotFound;
  struct stat st;
  if (!target.empty()) {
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
