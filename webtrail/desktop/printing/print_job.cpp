/*
 * Draws text, lines and pictures on a QPrinter through a QPainter, keeping its own print position
 * and the font's measures. A non-null painter_ is what marks the job as open: the constructor
 * drops it when drawing cannot start, and finish() drops it at the end. A line of text goes
 * through makeRoomForLine, printText and endLine, in that order.
 */
#include "webtrail/desktop/printing/print_job.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace velquin::webtrail {

PrintJob::PrintJob(std::shared_ptr<QPrinter> printer)
    : printer_(std::move(printer)), painter_(std::make_unique<QPainter>()) {
  if (!printer_ || !painter_->begin(printer_.get())) {
    painter_.reset();
    return;
  }
  // The printer's own default font, at its resolution.
  painter_->setFont(QFont(painter_->font(), printer_.get()));
  // Lines half a point wide: a printer's one-dot line is hard to see.
  painter_->setPen(QPen(Qt::black, std::max(1.0, printer_->resolution() / 144.0)));
  const QFontMetricsF metrics(painter_->font(), printer_.get());
  // The box around "Testing" can be lower than the font's line height; the larger of the two keeps
  // lines from overlapping.
  textHeight_ = metrics.boundingRect("Testing").height();
  if (textHeight_ < metrics.height()) textHeight_ = metrics.height();
  letterWidth_ = metrics.horizontalAdvance("T");
  columnWidth_ = metrics.averageCharWidth();
  ascent_ = metrics.ascent();
  pageHeight_ = printer_->pageRect(QPrinter::DevicePixel).height();
  pageWidth_ = printer_->pageRect(QPrinter::DevicePixel).width();
}

PrintJob::~PrintJob() { finish(); }

bool PrintJob::isOpen() const { return painter_ != nullptr; }

void PrintJob::tabToColumn(int column) { position_.setX(column > 0 ? column * columnWidth_ : 0.0); }

void PrintJob::makeRoomForLine() {
  // With a page height of 100 and a text height of 30, lines stand at 0, 30 and 60; at 90 the next
  // would end at 120, so a page starts. At the top no page is started, or a line taller than the
  // page would leave a blank one.
  if (!painter_ || position_.y() + textHeight_ <= pageHeight_ || position_.y() <= 0) return;
  printer_->newPage();
  position_.setY(0);
}

void PrintJob::printText(const std::string& text) { printText(ToQString(text)); }

void PrintJob::printText(const QString& shown) {
  if (!painter_) return;
  // drawText takes the baseline, while position_ is the top of the line.
  painter_->drawText(QPointF(position_.x(), position_.y() + ascent_), shown);
  position_.setX(position_.x() +
                 QFontMetricsF(painter_->font(), printer_.get()).horizontalAdvance(shown));
}

void PrintJob::endLine() { position_ = QPointF(0, position_.y() + textHeight_); }

void PrintJob::printLine(const std::string& text) {
  makeRoomForLine();
  printText(text);
  endLine();
}

void PrintJob::printWrappedLine(const std::string& text) {
  if (!painter_) return;
  const QFontMetricsF metrics(painter_->font(), printer_.get());
  QString rest = ToQString(text);
  // The body runs once even for empty text, which gives a blank line.
  do {
    qsizetype fits = rest.size();
    if (metrics.horizontalAdvance(rest) > pageWidth_) {
      // The longest head that fits, at least one character.
      qsizetype low = 1, high = rest.size() - 1;
      while (low < high) {
        // Rounded up so that the search ends: with low 4 and high 5, rounding down would try 4 for
        // ever.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(rest.left(middle)) <= pageWidth_) {
          low = middle;
        } else {
          high = middle - 1;
        }
      }
      fits = low;
      // A surrogate pair stays whole.
      if (fits < rest.size() && rest[fits].isLowSurrogate()) fits += fits == 1 ? 1 : -1;
    }
    makeRoomForLine();
    printText(rest.left(fits));
    endLine();
    rest = rest.mid(fits);
  } while (!rest.isEmpty());
}

void PrintJob::drawLine(QPointF from, QPointF to) {
  if (painter_) painter_->drawLine(from, to);
  position_ = to;
}

void PrintJob::drawPicture(QPointF at, double side, const QIcon& picture) {
  if (!painter_ || picture.isNull() || side < 1) return;
  // Drawn at the printer's resolution, so an SVG picture stays sharp.
  const QRect square(at.toPoint(), QSize(qRound(side), qRound(side)));
  picture.paint(painter_.get(), square);
}

bool PrintJob::finish() {
  if (!painter_) return false;
  // The painter must end before the printer's state is read, as ending it completes the output.
  const bool ended = painter_->end();
  painter_.reset();
  return ended && printer_->printerState() != QPrinter::Error;
}

}  // namespace velquin::webtrail
