/*
 * Builds a fixed-size grey dialog with an icon, three centred lines of text and an OK button that
 * closes it. All the work is done in the constructor; the widgets are children of the dialog,
 * which deletes them with itself.
 */
#include "formsmith/wizard/about_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/twips.h"

namespace velquin::formsmith {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle("About Velquin Formsmith Studio...");
  // There are 1440 twips to an inch, so at 96 pixels an inch 6585 x 3630 twips come to 439 x 242
  // pixels.
  setFixedSize(TwipsToPixels(6585), TwipsToPixels(3630));
  setAutoFillBackground(true);
  // Works on a copy, which has no effect until setPalette; the bold font below is handled the same
  // way.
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
  // The text column takes all spare width, so the icon stays at the left edge.
  grid->setColumnStretch(1, 1);
}

}  // namespace velquin::formsmith
