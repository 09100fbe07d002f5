/*
 * Builds a dialog of fixed size in its constructor: a picture, a title line, the maker's lines, a
 * rule, the free-memory figures and an OK button on one grid. The picture and the title start
 * empty, and the caller fills them through the two setters. The figures are read once during
 * construction, so a box that is kept and shown again repeats the old ones.
 */
#include "webtrail/dialogs/about_box.h"

#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "platform/number_text.h"
#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/window_placement.h"
#include "platform/system_resources.h"

namespace velquin::webtrail {

std::string AboutMakerLines() {
  return "Copyright (C) Velquin Software\n"
         "Velquin Software\n"
         "Harrowgate Quay\n";
}

// The byte count is 64 bits wide, so that more than 2 GB of free memory does not overflow.
std::string AboutResourceLines(int freeResourcePercent, int64_t freeMemoryBytes) {
  return "System Resources Free:   " + NumberText(freeResourcePercent) + "%" + "\n" +
         "Free Memory:   " + BytesText(freeMemoryBytes) + "\n";
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("frmLAbout");
  KeepOnScreen(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  programPicture_ = new QLabel(this);
  programPicture_->setObjectName("picAbout");
  programPicture_->setAccessibleName("Program icon");
  programPicture_->setAlignment(Qt::AlignCenter);
  // At 96 dots per inch 495 twips are 33 pixels (495 / 1440 * 96), which leaves room for the
  // 32-pixel icon.
  programPicture_->setFixedSize(TwipsSize(495, 495));
  titleLabel_ = new QLabel(this);
  titleLabel_->setObjectName("lblAppTitle");
  SetDesignMinimumTwips(titleLabel_, 3615);
  makerLabel_ = new QLabel(ToQString(AboutMakerLines()), this);
  makerLabel_->setObjectName("lblAbout");
  makerLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // A solid line two pixels wide in the text colour.
  auto* rule = new QFrame(this);
  rule->setObjectName("Line1");
  rule->setFrameShape(QFrame::NoFrame);
  rule->setAutoFillBackground(true);
  rule->setFixedHeight(2);
  // With no frame shape the widget draws only its background, which is filled from the Window
  // role; giving that role the text colour makes the whole widget the line.
  QPalette ink = rule->palette();
  ink.setColor(QPalette::Window, ink.color(QPalette::WindowText));
  rule->setPalette(ink);

  resourcesLabel_ =
      new QLabel(ToQString(AboutResourceLines(FreeResourcePercent(), FreeMemoryBytes())), this);
  resourcesLabel_->setObjectName("lblResources");
  resourcesLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  okButton_ = new QPushButton("&OK", this);
  okButton_->setObjectName("cmdOK");
  okButton_->setDefault(true);
  SetDesignMinimumTwips(okButton_, 855);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  // The dialog keeps to the layout's size hint, so a longer title set later widens it.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->setContentsMargins(TwipsMargins(240, 240, 240, 200));
  grid->setHorizontalSpacing(TwipsToPixels(345));
  grid->addWidget(programPicture_, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(titleLabel_, 0, 1);
  grid->addWidget(makerLabel_, 1, 1);
  grid->setRowMinimumHeight(2, TwipsToPixels(120));
  grid->addWidget(rule, 3, 0, 1, 2);
  grid->addWidget(resourcesLabel_, 4, 1);
  grid->addWidget(okButton_, 0, 2, Qt::AlignTop);
  grid->setColumnStretch(1, 1);
  // A layout is otherwise worked out only when the window is shown; doing it now gives the box its
  // size before it is centred.
  layout()->activate();
  CenterOnScreen(this);
}

void AboutBox::setAppTitle(const std::string& title) { titleLabel_->setText(ToQString(title)); }

void AboutBox::setProgramIcon(const QIcon& icon) {
  // The program icon's own size, which fits the 495-twip box.
  constexpr int kIconPixels = 32;
  programPicture_->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
}

}  // namespace velquin::webtrail
