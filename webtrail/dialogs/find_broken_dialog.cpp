#include "webtrail/dialogs/find_broken_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/design_minimum.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "platform/qt/window_placement.h"

namespace velquin::webtrail {

FindBrokenDialog::FindBrokenDialog(QCheckBox* returnFlag, QWidget* mainWindow)
    : QDialog(mainWindow), returnFlag_(returnFlag), mainWindow_(mainWindow) {
  setObjectName("frmFindBroken");
  setWindowTitle("Find Broken Links");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  lastBrokenCaptionLabel_ = new QLabel("Last Broken Link Found:", this);
  lastBrokenCaptionLabel_->setObjectName("lblLinkLast");
  brokenCaptionLabel_ = new QLabel("Broken Link Found:", this);
  brokenCaptionLabel_->setObjectName("lblLinkLabel");
  brokenLinkLabel_ = new QLabel(this);
  brokenLinkLabel_->setObjectName("lblLinkFound");
  brokenLinkLabel_->setTextFormat(Qt::PlainText);
  SetDesignMinimumTwips(brokenLinkLabel_, 3375);
  ShowAsValue(brokenLinkLabel_, "Broken link");
  startAtTopCheckBox_ = new QCheckBox("&Start Find at Top", this);
  startAtTopCheckBox_->setObjectName("chkStartTop");
  goOnButton_ = new QPushButton("&Find Next", this);
  goOnButton_->setObjectName("cmdFind");
  SetDesignMinimumTwips(goOnButton_, 1935);
  cancelButton_ = new QPushButton("&Cancel", this);
  cancelButton_->setObjectName("cmdCancel");
  SetDesignMinimumTwips(cancelButton_, 1935);

  // The two captions share one place: exactly one of them shows.
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->setContentsMargins(TwipsMargins(120, 120, 120, 120));
  grid->setHorizontalSpacing(TwipsToPixels(105));
  grid->addWidget(lastBrokenCaptionLabel_, 0, 0);
  grid->addWidget(brokenCaptionLabel_, 0, 0);
  grid->addWidget(brokenLinkLabel_, 1, 0);
  grid->addWidget(startAtTopCheckBox_, 2, 0);
  grid->addWidget(goOnButton_, 0, 1, 2, 1, Qt::AlignTop);
  grid->addWidget(cancelButton_, 2, 1);
  grid->setColumnStretch(0, 1);
  connect(startAtTopCheckBox_, &QCheckBox::clicked, this, &FindBrokenDialog::onStartTopClicked);
  connect(goOnButton_, &QPushButton::clicked, this, &FindBrokenDialog::onFindClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &FindBrokenDialog::onCancelClicked);
  placeOnMainWindow();
  KeepOnScreen(this);
}

void FindBrokenDialog::placeOnMainWindow() {
  if (!mainWindow_) return;
  layout()->activate();
  const QRect main = mainWindow_->frameGeometry();
  const QSize own = frameGeometry().size();
  move(main.left() + main.width() - own.width(), main.top() + main.height() - own.height());
}

// setChecked does not emit clicked, so clearing the box from code leaves the button as it is.
void FindBrokenDialog::onStartTopClicked(bool ticked) { goOnButton_->setEnabled(ticked); }

void FindBrokenDialog::onFindClicked() {
  // Set before accept(), which ends exec() and lets the caller read it.
  if (returnFlag_) returnFlag_->setChecked(true);
  accept();
}

void FindBrokenDialog::onCancelClicked() {
  if (returnFlag_) returnFlag_->setChecked(false);
  // Named with its class because a plain reject() would call the override below, which comes
  // straight back here.
  QDialog::reject();
}

void FindBrokenDialog::reject() { onCancelClicked(); }

}  // namespace velquin::webtrail
