#include "webtrail/dialogs/find_broken_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/twips_geometry.h"

namespace velquin::webtrail {

FindBrokenDialog::FindBrokenDialog(QCheckBox* returnFlag, QWidget* mainWindow)
    : QDialog(mainWindow), returnFlag_(returnFlag), mainWindow_(mainWindow) {
  setObjectName("frmFindBroken");
  setWindowTitle("Find Broken Links");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsSize(5670, 1080));

  lblLinkLast_ = new QLabel("Last Broken Link Found:", this);
  lblLinkLast_->setObjectName("lblLinkLast");
  PlaceInTwips(lblLinkLast_, 120, 120, 2175, 255);
  lblLinkLabel_ = new QLabel("Broken Link Found:", this);
  lblLinkLabel_->setObjectName("lblLinkLabel");
  // As wide as lblLinkLast, in whose place it stands: at 1695 twips the
  // colon is cut off in this platform's font.
  PlaceInTwips(lblLinkLabel_, 120, 120, 2175, 255);
  lblLinkFound_ = new QLabel(this);
  lblLinkFound_->setObjectName("lblLinkFound");
  lblLinkFound_->setAccessibleName("Broken link");
  PlaceInTwips(lblLinkFound_, 120, 360, 3375, 255);
  chkStartTop_ = new QCheckBox("&Start Find at Top", this);
  chkStartTop_->setObjectName("chkStartTop");
  PlaceInTwips(chkStartTop_, 120, 720, 1815, 255);
  cmdFind_ = new QPushButton("&Find Next", this);
  cmdFind_->setObjectName("cmdFind");
  PlaceInTwips(cmdFind_, 3600, 120, 1935, 375);
  cmdCancel_ = new QPushButton("&Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  PlaceInTwips(cmdCancel_, 3600, 600, 1935, 375);

  connect(chkStartTop_, &QCheckBox::clicked, this, &FindBrokenDialog::onStartTopClicked);
  connect(cmdFind_, &QPushButton::clicked, this, &FindBrokenDialog::onFindClicked);
  connect(cmdCancel_, &QPushButton::clicked, this, &FindBrokenDialog::onCancelClicked);
  placeOnMainWindow();
}

void FindBrokenDialog::placeOnMainWindow() {
  if (!mainWindow_) return;
  const QRect main = mainWindow_->frameGeometry();
  const QSize own = frameGeometry().size();
  move(main.left() + main.width() - own.width(), main.top() + main.height() - own.height());
}

void FindBrokenDialog::onStartTopClicked(bool ticked) { cmdFind_->setEnabled(ticked); }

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
