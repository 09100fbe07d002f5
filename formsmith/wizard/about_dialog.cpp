/*
 * Builds a small modal-style information window in one constructor: the labels and the button are
 * made first, then a grid places the icon in column 0 and the texts and button in column 1.
 * Nothing is stored in members, since each child has the dialog as parent and is deleted with it.
 * The OK button is the default one and closes the dialog through accept().
 */
#include "formsmith/wizard/about_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

// The text column of the design's 6585 twips, beside the icon.
constexpr int kTextWidth = 5550;

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle("About Velquin Formsmith Studio...");
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(grey);

  auto* icon = new QLabel(this);
  icon->setObjectName("imgIcon");
  icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  auto* about = new QLabel("Velquin Formsmith Studio Version 1.2", this);
  about->setObjectName("lblAbout");
  auto* notice = new QLabel("Copyright (C) Velquin Software. All rights reserved.", this);
  notice->setObjectName("lblNotice");
  auto* company = new QLabel("Velquin Software", this);
  company->setObjectName("lblCompany");
  for (QLabel* label : {about, notice, company}) label->setAlignment(Qt::AlignCenter);
  // font() gives the label's current font, so the bold copy has no effect until setFont() hands it
  // back.
  QFont bold = about->font();
  bold.setBold(true);
  about->setFont(bold);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, Qt::AlignTop | Qt::AlignLeft);
  grid->addWidget(about, 0, 1);
  grid->addWidget(notice, 1, 1);
  grid->addWidget(company, 2, 1);
  grid->addWidget(ok, 3, 1, Qt::AlignCenter);
  grid->setColumnStretch(1, 1);
  // As wide as the design's 6585 twips at least, as high as the texts need.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->setContentsMargins(TwipsToPixels(240), TwipsToPixels(240), TwipsToPixels(240),
                           TwipsToPixels(240));
  grid->setVerticalSpacing(TwipsToPixels(120));
  // The minimum holds the text column open when the texts are shorter. With the two margins of 240
  // twips it takes 5550 + 480 = 6030 of the 6585, which leaves 555 for the icon and the gap.
  grid->setColumnMinimumWidth(1, TwipsToPixels(kTextWidth));
}

}  // namespace velquin::formsmith
