#include "webtrail/dialogs/about_box.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "platform/number_text.h"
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

std::string AboutResourceLines(int freeResourcePercent, int64_t freeMemoryBytes) {
  return "System Resources Free:   " + NumberText(freeResourcePercent) + "%" + "\n" +
         "Free Memory in Bytes:   " + NumberText(freeMemoryBytes) + "\n";
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("frmLAbout");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsSize(6030, 2505));

  programPicture_ = new QLabel(this);
  programPicture_->setObjectName("picAbout");
  programPicture_->setAccessibleName("Program icon");
  programPicture_->setAlignment(Qt::AlignCenter);
  PlaceInTwips(programPicture_, 240, 240, 495, 495);
  titleLabel_ = new QLabel(this);
  titleLabel_->setObjectName("lblAppTitle");
  PlaceInTwips(titleLabel_, 1080, 360, 3615, 255);
  makerLabel_ = new QLabel(ToQString(AboutMakerLines()), this);
  makerLabel_->setObjectName("lblAbout");
  makerLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceInTwips(makerLabel_, 1080, 720, 3615, 735);

  // A solid line two pixels wide in the text colour.
  auto* rule = new QFrame(this);
  rule->setObjectName("Line1");
  rule->setFrameShape(QFrame::NoFrame);
  rule->setAutoFillBackground(true);
  QPalette ink = rule->palette();
  ink.setColor(QPalette::Window, ink.color(QPalette::WindowText));
  rule->setPalette(ink);
  rule->setGeometry(TwipsToPixels(960), TwipsToPixels(1560) - 1,
                    TwipsToPixels(4920) - TwipsToPixels(960), 2);

  resourcesLabel_ =
      new QLabel(ToQString(AboutResourceLines(FreeResourcePercent(), FreeMemoryBytes())), this);
  resourcesLabel_->setObjectName("lblResources");
  resourcesLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceInTwips(resourcesLabel_, 1080, 1680, 3735, 615);
  okButton_ = new QPushButton("&OK", this);
  okButton_->setObjectName("cmdOK");
  okButton_->setDefault(true);
  PlaceInTwips(okButton_, 4920, 360, 855, 375);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

  CenterOnScreen(this);
}

void AboutBox::setAppTitle(const std::string& title) { titleLabel_->setText(ToQString(title)); }

void AboutBox::setProgramIcon(const QIcon& icon) {
  // The program icon's own size, which fits the 495-twip box.
  constexpr int kIconPixels = 32;
  programPicture_->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
}

}  // namespace velquin::webtrail
