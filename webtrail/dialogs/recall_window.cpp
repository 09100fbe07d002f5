#include "webtrail/dialogs/recall_window.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/dialogs/recall_picture.h"

namespace velquin::webtrail {
namespace {

constexpr int kGrowthStep = 100;
constexpr int kSmallChange = 10;

}  // namespace

RecallWindow::RecallWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmRecall");
  setWindowTitle("Recall SnapShot");
  setWindowIcon(LoadIcon(WebtrailIcon::Recall));
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsSize(7800, 6435));
  move(TwipsToPixels(960), TwipsToPixels(1590));

  pictureFrame_ = new QFrame(this);
  pictureFrame_->setObjectName("picBorder");
  pictureFrame_->setAccessibleName("Snapshot picture");
  pictureFrame_->setFrameShape(QFrame::NoFrame);
  PlaceInTwips(pictureFrame_, 120, 120, 7335, 5535);
  pictureFrame_->installEventFilter(this);
  snapshotPicture_ = new RecallPicture(pictureFrame_);
  snapshotPicture_->move(0, 0);
  snapshotPicture_->installEventFilter(this);

  horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
  horizontalBar_->setObjectName("HScroll1");
  horizontalBar_->setAccessibleName("Scroll the picture sideways");
  PlaceInTwips(horizontalBar_, 120, 5640, 7335, 255);
  verticalBar_ = new QScrollBar(Qt::Vertical, this);
  verticalBar_->setObjectName("VScroll1");
  verticalBar_->setAccessibleName("Scroll the picture up and down");
  PlaceInTwips(verticalBar_, 7440, 120, 255, 5535);

  closeButton_ = new QPushButton("&Close", this);
  closeButton_->setObjectName("Command1");
  PlaceInTwips(closeButton_, 2520, 6000, 855, 375);
  printButton_ = new QPushButton("&Print", this);
  printButton_->setObjectName("cmdPrint");
  PlaceInTwips(printButton_, 4200, 6000, 855, 375);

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
  if (picture.currentY() > height - kGrowthStep) height += kGrowthStep;
  if (level > 0 && picture.currentX() > width + level * kGrowthStep) width += level * kGrowthStep;
  // One step a record would fall behind lines taller than a step, and
  // records below the picture could never be scrolled to.
  const int line = picture.lineHeightTwips();
  while (picture.currentY() + 2 * line > height) height += kGrowthStep;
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
