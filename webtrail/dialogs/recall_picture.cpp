#include "webtrail/dialogs/recall_picture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "webtrail/dialogs/recall_picture_accessible.h"

namespace velquin::webtrail {
namespace {

// A fresh picture box of the recall window.
constexpr int kStartWidth = 15000;
constexpr int kStartHeight = 5535;

}  // namespace

RecallPicture::RecallPicture(QWidget* parent)
    : QWidget(parent), widthTwips_(kStartWidth), heightTwips_(kStartHeight) {
  // Before the name is set, which makes Qt's interface for the picture.
  InstallRecallPictureAccessibility();
  setObjectName("picSnapShot");
  setAccessibleName("Snapshot picture");
  setFocusPolicy(Qt::StrongFocus);
  resizeTwips(kStartWidth, kStartHeight);
}

void RecallPicture::resizeTwips(int width, int height) {
  widthTwips_ = width;
  heightTwips_ = height;
  // Qt caps a widget's size at QWIDGETSIZE_MAX; the twips fields keep the size asked for.
  resize(std::min(TwipsToPixels(width), QWIDGETSIZE_MAX),
         std::min(TwipsToPixels(height), QWIDGETSIZE_MAX));
}

int RecallPicture::lineHeightTwips() const { return PixelsToTwips(fontMetrics().height()); }

int RecallPicture::mostLines() const {
  return QWIDGETSIZE_MAX / std::max(1, fontMetrics().height()) - 1;
}

void RecallPicture::clearPicture() {
  pieces_.clear();
  currentX_ = currentY_ = 0;
  lines_.assign(1, std::string());
  readingLine_ = 0;
  linesChanged();
  update();
}

void RecallPicture::printText(const std::string& text) {
  Piece piece{TwipsToPixels(currentX_), TwipsToPixels(currentY_), ToQString(text)};
  currentX_ += PixelsToTwips(fontMetrics().horizontalAdvance(piece.text));
  lines_.back() += text;
  update(QRect(piece.x, piece.y, width() - piece.x, fontMetrics().height()));
  pieces_.push_back(std::move(piece));
  linesChanged();
}

void RecallPicture::endLine() {
  currentX_ = 0;
  currentY_ += lineHeightTwips();
  lines_.emplace_back();
  linesChanged();
}

void RecallPicture::linesChanged() {
  textStale_ = true;
  if (!QAccessible::isActive()) return;
  QAccessibleEvent changed(this, QAccessible::TextUpdated);
  QAccessible::updateAccessibility(&changed);
}

const QString& RecallPicture::text() const {
  if (!textStale_) return text_;
  text_.clear();
  lineStarts_.clear();
  for (const std::string& line : lines_) {
    if (!lineStarts_.empty()) text_ += QLatin1Char('\n');
    lineStarts_.push_back(static_cast<int>(text_.size()));
    text_ += ToQString(line);
  }
  textStale_ = false;
  return text_;
}

int RecallPicture::lineStart(int line) const {
  text();
  return lineStarts_[static_cast<size_t>(std::clamp(line, 0, static_cast<int>(lines_.size()) - 1))];
}

int RecallPicture::lineOfOffset(int offset) const {
  text();
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return std::max(0, static_cast<int>(after - lineStarts_.begin()) - 1);
}

QRect RecallPicture::lineRect(int line) const {
  return QRect(0, TwipsToPixels(line * lineHeightTwips()), width(), fontMetrics().height());
}

void RecallPicture::setReadingLine(int line) {
  line = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
  if (line == readingLine_) return;
  update(lineRect(readingLine_));
  readingLine_ = line;
  update(lineRect(readingLine_));
  emit readingLineMoved(lineRect(readingLine_));
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent moved(this, lineStart(readingLine_));
  QAccessible::updateAccessibility(&moved);
}

void RecallPicture::keyPressEvent(QKeyEvent* event) {
  const int page =
      std::max(1, parentWidget() ? parentWidget()->height() / lineRect(0).height() : 1);
  switch (event->key()) {
    case Qt::Key_Up: setReadingLine(readingLine_ - 1); break;
    case Qt::Key_Down: setReadingLine(readingLine_ + 1); break;
    case Qt::Key_PageUp: setReadingLine(readingLine_ - page); break;
    case Qt::Key_PageDown: setReadingLine(readingLine_ + page); break;
    case Qt::Key_Home: setReadingLine(0); break;
    case Qt::Key_End: setReadingLine(static_cast<int>(lines_.size()) - 1); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void RecallPicture::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  setReadingLine(event->pos().y() / std::max(1, TwipsToPixels(lineHeightTwips())));
  QWidget::mousePressEvent(event);
}

void RecallPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect exposed = event->rect();
  painter.fillRect(exposed, Qt::white);
  painter.setPen(Qt::black);
  const QFontMetrics metrics = fontMetrics();
  // The first piece whose line reaches into the exposed part.
  auto first = std::lower_bound(
      pieces_.begin(), pieces_.end(), exposed.top(),
      [&metrics](const Piece& piece, int top) { return piece.y + metrics.height() <= top; });
  for (auto piece = first; piece != pieces_.end() && piece->y <= exposed.bottom(); ++piece)
    painter.drawText(piece->x, piece->y + metrics.ascent(), piece->text);
  if (hasFocus()) {
    QPen frame(Qt::black);
    frame.setStyle(Qt::DotLine);
    painter.setPen(frame);
    painter.drawRect(lineRect(readingLine_).adjusted(0, 0, -1, -1));
  }
}

}  // namespace velquin::webtrail
