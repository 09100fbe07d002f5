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

  picAbout_ = new QLabel(this);
  picAbout_->setObjectName("picAbout");
  picAbout_->setAccessibleName("Program icon");
  picAbout_->setAlignment(Qt::AlignCenter);
  PlaceInTwips(picAbout_, 240, 240, 495, 495);
  lblAppTitle_ = new QLabel(this);
  lblAppTitle_->setObjectName("lblAppTitle");
  PlaceInTwips(lblAppTitle_, 1080, 360, 3615, 255);
  lblAbout_ = new QLabel(ToQString(AboutMakerLines()), this);
  lblAbout_->setObjectName("lblAbout");
  lblAbout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceInTwips(lblAbout_, 1080, 720, 3615, 735);

  // A solid line two pixels wide in the text colour.
  line1_ = new QFrame(this);
  line1_->setObjectName("Line1");
  line1_->setFrameShape(QFrame::NoFrame);
  line1_->setAutoFillBackground(true);
  QPalette ink = line1_->palette();
  ink.setColor(QPalette::Window, ink.color(QPalette::WindowText));
  line1_->setPalette(ink);
  line1_->setGeometry(TwipsToPixels(960), TwipsToPixels(1560) - 1,
                      TwipsToPixels(4920) - TwipsToPixels(960), 2);

  lblResources_ = new QLabel(
      ToQString(AboutResourceLines(FreeResourcePercent(), FreeMemoryBytes())), this);
  lblResources_->setObjectName("lblResources");
  lblResources_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceInTwips(lblResources_, 1080, 1680, 3735, 615);
  cmdOK_ = new QPushButton("&OK", this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  PlaceInTwips(cmdOK_, 4920, 360, 855, 375);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

  CenterOnScreen(this);
}

void AboutBox::setAppTitle(const std::string& title) { lblAppTitle_->setText(ToQString(title)); }

void AboutBox::setProgramIcon(const QIcon& icon) {
  // The program icon's own size, which fits the 495-twip box.
  constexpr int kIconPixels = 32;
  picAbout_->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
}

}  // namespace velquin::webtrail
