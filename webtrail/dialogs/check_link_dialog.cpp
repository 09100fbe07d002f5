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
#include "webtrail/engine/reference_change_value.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kChangeTitle = "Change Reference";

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                 int width, bool bordered = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  if (bordered) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setTextFormat(Qt::PlainText);
  }
  PlaceInTwips(label, left, top, width, 255);
  return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, int left) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  PlaceInTwips(button, left, 2640, 1455, 375);
  return button;
}

}  // namespace

CheckLinkDialog::CheckLinkDialog(UserInteraction& ui, const LinkChangeQuestion& question,
                                 QWidget* parent)
    : QDialog(parent), ui_(ui), question_(question) {
  setObjectName("frmCheckLink");
  setWindowTitle("Change Link Reference");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsSize(7080, 3315));
  move(TwipsToPixels(4845), TwipsToPixels(6090));

  AddLabel(this, "Label1", "Found Link Reference in file ", 360, 240, 2775);
  lblFound_ = AddLabel(this, "lblFound", ToQString(question.document), 3120, 240, 3735, true);
  lblFound_->setAccessibleName("Document");
  lblFoundLink_ = AddLabel(this, "lblFoundLink", ToQString(question.foundLink), 360, 600, 6495, true);
  lblFoundLink_->setAccessibleName("Link found");
  AddLabel(this, "Label3", "Matching Location:", 360, 1080, 1815);
  lblMatchedLoc_ =
      AddLabel(this, "lblMatchedLoc", ToQString(question.matchedTarget), 360, 1320, 6495, true);
  lblMatchedLoc_->setAccessibleName("Matching location");
  auto* label2 = AddLabel(this, "Label2", "Change to:", 360, 1800, 1335);
  txtChangeTo_ = new QLineEdit(ToQString(question.proposedTarget), this);
  txtChangeTo_->setObjectName("txtChangeTo");
  txtChangeTo_->setAccessibleName("Change to");
  label2->setBuddy(txtChangeTo_);
  PlaceInTwips(txtChangeTo_, 360, 2040, 6495, 285);

  cmdOK_ = AddButton(this, "cmdOK", "&Change It", 1320);
  cmdSkip_ = AddButton(this, "cmdSkip", "&Skip", 2880);
  command3_ = AddButton(this, "Command3", "Ca&ncel Change ", 4440);
  cmdOK_->setDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, &CheckLinkDialog::onChangeItClicked);
  connect(cmdSkip_, &QPushButton::clicked, this, &CheckLinkDialog::onSkipClicked);
  connect(command3_, &QPushButton::clicked, this, &CheckLinkDialog::onCancelChangeClicked);
}

LinkChangeAnswer CheckLinkDialog::ask() {
  exec();
  return answer_;
}

void CheckLinkDialog::reject() { onCancelChangeClicked(); }

void CheckLinkDialog::onChangeItClicked() {
  const std::string target = FromQString(txtChangeTo_->text());
  if (!targetExists(target)) return;
  // The link's own value becomes the target's path from the document's
  // directory; the rest of the tag stays.
  const std::string reference = RelativeReference(question_.document, target);
  std::string newTag;
  if (ReplaceLinkValue(question_.foundLink, reference, newTag) && newTag != question_.foundLink) {
    answer_ = LinkChangeAnswer::Change(reference);
    txtChangeTo_->setText(ToQString(newTag));
  } else {
    answer_ = LinkChangeAnswer::Skip();
    txtChangeTo_->setText(ToQString(question_.foundLink));
  }
  accept();
}

void CheckLinkDialog::onSkipClicked() {
  txtChangeTo_->setText(ToQString(question_.foundLink));
  answer_ = LinkChangeAnswer::Skip();
  accept();
}

void CheckLinkDialog::onCancelChangeClicked() {
  txtChangeTo_->clear();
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
