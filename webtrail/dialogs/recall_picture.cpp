#include "webtrail/dialogs/recall_picture.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace velquin::webtrail {
namespace {

// A fresh picture box of the recall window.
constexpr int kStartWidth = 15000;
constexpr int kStartHeight = 5535;

}  // namespace

RecallPicture::RecallPicture(QWidget* parent)
    : QWidget(parent), widthTwips_(kStartWidth), heightTwips_(kStartHeight) {
  setObjectName("picSnapShot");
  setAccessibleName("Snapshot picture");
  resizeTwips(kStartWidth, kStartHeight);
}

void RecallPicture::resizeTwips(int width, int height) {
  widthTwips_ = width;
  heightTwips_ = height;
  resize(std::min(TwipsToPixels(width), QWIDGETSIZE_MAX),
         std::min(TwipsToPixels(height), QWIDGETSIZE_MAX));
}

int RecallPicture::lineHeightTwips() const { return PixelsToTwips(fontMetrics().height()); }

void RecallPicture::clearPicture() {
  pieces_.clear();
  currentX_ = currentY_ = 0;
  lines_.assign(1, std::string());
  update();
}

void RecallPicture::printText(const std::string& text) {
  Piece piece{TwipsToPixels(currentX_), TwipsToPixels(currentY_), ToQString(text)};
  currentX_ += PixelsToTwips(fontMetrics().horizontalAdvance(piece.text));
  lines_.back() += text;
  update(QRect(piece.x, piece.y, width() - piece.x, fontMetrics().height()));
  pieces_.push_back(std::move(piece));
}

void RecallPicture::endLine() {
  currentX_ = 0;
  currentY_ += lineHeightTwips();
  lines_.emplace_back();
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
}

}  // namespace velquin::webtrail
