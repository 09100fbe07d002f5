#include "webtrail/dialogs/recall_window.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/window_placement.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/dialogs/recall_picture.h"

namespace velquin::webtrail {
namespace {

// In twips, as the picture's size is.
constexpr int kGrowthStep = 100;
constexpr int kSmallChange = 10;

}  // namespace

RecallWindow::RecallWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmRecall");
  setWindowTitle("Recall SnapShot");
  setWindowIcon(LoadIcon(WebtrailIcon::Recall));
  // Resizable: a larger window shows more of the picture.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

  pictureFrame_ = new QFrame(this);
  pictureFrame_->setObjectName("picBorder");
  pictureFrame_->setAccessibleName("Snapshot picture");
  pictureFrame_->setFrameShape(QFrame::NoFrame);
  pictureFrame_->setMinimumSize(TwipsSize(2000, 1500));
  pictureFrame_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  pictureFrame_->installEventFilter(this);
  snapshotPicture_ = new RecallPicture(pictureFrame_);
  snapshotPicture_->move(0, 0);
  snapshotPicture_->installEventFilter(this);

  horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
  horizontalBar_->setObjectName("HScroll1");
  horizontalBar_->setAccessibleName("Scroll the picture sideways");
  horizontalBar_->setFixedHeight(TwipsToPixels(255));
  verticalBar_ = new QScrollBar(Qt::Vertical, this);
  verticalBar_->setObjectName("VScroll1");
  verticalBar_->setAccessibleName("Scroll the picture up and down");
  verticalBar_->setFixedWidth(TwipsToPixels(255));

  closeButton_ = new QPushButton("&Close", this);
  closeButton_->setObjectName("Command1");
  SetDesignMinimumTwips(closeButton_, 855, 375);
  printButton_ = new QPushButton("&Print", this);
  printButton_->setObjectName("cmdPrint");
  SetDesignMinimumTwips(printButton_, 855, 375);

  // The viewport and its scroll bars in the design's places, the buttons
  // below; the viewport takes what a larger window gives.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(TwipsMargins(120, 120, 90, 60));
  grid->setSpacing(0);
  grid->addWidget(pictureFrame_, 0, 0);
  grid->addWidget(verticalBar_, 0, 1);
  grid->addWidget(horizontalBar_, 1, 0);
  grid->setRowMinimumHeight(2, TwipsToPixels(105));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(2400);
  buttons->addWidget(closeButton_);
  buttons->addStretch(825);
  buttons->addWidget(printButton_);
  buttons->addStretch(2400);
  grid->addLayout(buttons, 3, 0, 1, 2);
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(0, 1);
  // It opens with the design's viewport of 7335 x 5535 twips, the window as
  // much larger as its buttons' font needs.
  resize(TwipsSize(7800, 6435));
  layout()->activate();
  resize(size() + TwipsSize(7335, 5535) - pictureFrame_->size());
  move(TwipsToPixels(960), TwipsToPixels(1590));
  KeepOnScreen(this);

  connect(closeButton_, &QPushButton::clicked, this, &RecallWindow::onCloseClicked);
  connect(printButton_, &QPushButton::clicked, this, &RecallWindow::onPrintClicked);
  connect(horizontalBar_, &QScrollBar::valueChanged, this, &RecallWindow::onHorizontalScrolled);
  connect(verticalBar_, &QScrollBar::valueChanged, this, &RecallWindow::onVerticalScrolled);
  connect(snapshotPicture_, &RecallPicture::readingLineMoved, this,
          &RecallWindow::onReadingLineMoved);
  setupRecallScrollBars();
}

void RecallWindow::startPicture(const std::string& header) {
  snapshotPicture_->clearPicture();
  snapshotPicture_->printText(header);
  snapshotPicture_->endLine();
}

void RecallWindow::drawRecord(int level, const std::string& text) {
  RecallPicture& picture = *snapshotPicture_;
  int width = picture.widthTwips();
  int height = picture.heightTwips();
  // The growth is worked out in locals and applied once below. With height 5535, line height 240
  // and currentY 5400 this test fails, since 5400 is not above 5435. The loop further down then
  // takes four steps to 5935, the first height that holds 5400 + 480.
  if (picture.currentY() > height - kGrowthStep) height += kGrowthStep;
  if (level > 0 && picture.currentX() > width + level * kGrowthStep) width += level * kGrowthStep;
  // One step a record would fall behind lines taller than a step, and
  // records below the picture could never be scrolled to.
  const int line = picture.lineHeightTwips();
  while (picture.currentY() + 2 * line > height) height += kGrowthStep;
  // Measured with the picture's own font, so that the width suits the text printed on it.
  const int needed = PixelsToTwips(QFontMetrics(picture.font()).horizontalAdvance(ToQString(text)));
  while (needed > width) width += kGrowthStep;
  if (width != picture.widthTwips() || height != picture.heightTwips())
    picture.resizeTwips(width, height);
  picture.endLine();
  picture.printText(text);
}

void RecallWindow::setupRecallScrollBars() {
  const int viewWidth = PixelsToTwips(pictureFrame_->width());
  const int viewHeight = PixelsToTwips(pictureFrame_->height());
  const int pictureWidth = snapshotPicture_->widthTwips();
  const int pictureHeight = snapshotPicture_->heightTwips();
  verticalBar_->setRange(0, std::max(0, pictureHeight - viewHeight + 1));
  horizontalBar_->setRange(0, std::max(0, pictureWidth - viewWidth + 1));
  horizontalBar_->setPageStep(viewWidth);
  verticalBar_->setPageStep(viewHeight);
  horizontalBar_->setSingleStep(kSmallChange);
  verticalBar_->setSingleStep(kSmallChange);
  horizontalBar_->setEnabled(viewWidth < pictureWidth);
  verticalBar_->setEnabled(viewHeight < pictureHeight);
  horizontalBar_->update();
  verticalBar_->update();
}

bool RecallWindow::eventFilter(QObject* watched, QEvent* event) {
  // A resized viewport shows more or less of the picture: the bars follow.
  if (watched == pictureFrame_ && event->type() == QEvent::Resize) setupRecallScrollBars();
  // The wheel over the picture scrolls it as its scroll bars do.
  if (event->type() == QEvent::Wheel && (watched == pictureFrame_ || watched == snapshotPicture_)) {
    const QPoint steps = static_cast<QWheelEvent*>(event)->angleDelta() / 120;
    QScrollBar* bar = steps.y() != 0 ? verticalBar_ : horizontalBar_;
    const int delta = steps.y() != 0 ? steps.y() : steps.x();
    if (bar->isEnabled()) bar->setValue(bar->value() - delta * bar->pageStep() / 4);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void RecallWindow::onCloseClicked() { close(); }

void RecallWindow::onPrintClicked() {
  // Calling an empty std::function would throw, so without a print action the button does nothing.
  if (print_) print_();
}

void RecallWindow::onHorizontalScrolled(int value) {
  snapshotPicture_->move(-TwipsToPixels(value), snapshotPicture_->y());
}

void RecallWindow::onReadingLineMoved(const QRect& line) {
  // The picture's pixels shown are from -y() to -y() + the viewport's height.
  const int shownTop = -snapshotPicture_->y();
  const int shownHeight = pictureFrame_->height();
  if (line.top() < shownTop) {
    verticalBar_->setValue(PixelsToTwips(line.top()));
  } else if (line.bottom() >= shownTop + shownHeight) {
    verticalBar_->setValue(PixelsToTwips(line.bottom() + 1 - shownHeight) + 1);
  }
}

void RecallWindow::onVerticalScrolled(int value) {
  snapshotPicture_->move(snapshotPicture_->x(), -TwipsToPixels(value));
}

}  // namespace velquin::webtrail
