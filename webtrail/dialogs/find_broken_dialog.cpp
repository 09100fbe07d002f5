#include "webtrail/dialogs/find_broken_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"

namespace velquin::webtrail {

FindBrokenDialog::FindBrokenDialog(QCheckBox* returnFlag, QWidget* mainWindow)
    : QDialog(mainWindow), returnFlag_(returnFlag), mainWindow_(mainWindow) {
  setObjectName("frmFindBroken");
  setWindowTitle("Find Broken Links");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsSize(5670, 1080));

  lastBrokenCaptionLabel_ = new QLabel("Last Broken Link Found:", this);
  lastBrokenCaptionLabel_->setObjectName("lblLinkLast");
  PlaceInTwips(lastBrokenCaptionLabel_, 120, 120, 2175, 255);
  brokenCaptionLabel_ = new QLabel("Broken Link Found:", this);
  brokenCaptionLabel_->setObjectName("lblLinkLabel");
  // As wide as lblLinkLast, in whose place it stands: at 1695 twips the
  // colon is cut off in this platform's font.
  PlaceInTwips(brokenCaptionLabel_, 120, 120, 2175, 255);
  brokenLinkLabel_ = new QLabel(this);
  brokenLinkLabel_->setObjectName("lblLinkFound");
  ShowAsValue(brokenLinkLabel_, "Broken link");
  PlaceInTwips(brokenLinkLabel_, 120, 360, 3375, 255);
  startAtTopCheckBox_ = new QCheckBox("&Start Find at Top", this);
  startAtTopCheckBox_->setObjectName("chkStartTop");
  PlaceInTwips(startAtTopCheckBox_, 120, 720, 1815, 255);
  goOnButton_ = new QPushButton("&Find Next", this);
  goOnButton_->setObjectName("cmdFind");
  PlaceInTwips(goOnButton_, 3600, 120, 1935, 375);
  cancelButton_ = new QPushButton("&Cancel", this);
  cancelButton_->setObjectName("cmdCancel");
  PlaceInTwips(cancelButton_, 3600, 600, 1935, 375);

  connect(startAtTopCheckBox_, &QCheckBox::clicked, this, &FindBrokenDialog::onStartTopClicked);
  connect(goOnButton_, &QPushButton::clicked, this, &FindBrokenDialog::onFindClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &FindBrokenDialog::onCancelClicked);
  placeOnMainWindow();
}

void FindBrokenDialog::placeOnMainWindow() {
  if (!mainWindow_) return;
  const QRect main = mainWindow_->frameGeometry();
  const QSize own = frameGeometry().size();
  move(main.left() + main.width() - own.width(), main.top() + main.height() - own.height());
}

void FindBrokenDialog::onStartTopClicked(bool ticked) { goOnButton_->setEnabled(ticked); }

void FindBrokenDialog::onFindClicked() {
  if (returnFlag_) returnFlag_->setChecked(true);
  accept();
}

void FindBrokenDialog::onCancelClicked() {
  if (returnFlag_) returnFlag_->setChecked(false);
  QDialog::reject();
}

void FindBrokenDialog::reject() { onCancelClicked(); }

}  // namespace velquin::webtrail
