#pragma once
// One print job drawn line by line, as a printer statement prints: a print
// position that starts at the page's top left, text that is written from it
// and ends its line, short lines drawn beside the text, and a new page when a
// line no longer fits; pictures drawn beside the text. Positions are in the
// printer's device pixels.

#include <QFont>
#include <QPointF>
#include <QString>
#include <memory>
#include <string>

class QIcon;
class QPainter;
class QPrinter;

namespace velquin::webtrail {

class PrintJob {
 public:
  // Starts drawing on printer; isOpen() tells whether it could.
  explicit PrintJob(std::shared_ptr<QPrinter> printer);
  ~PrintJob();  // ends the job (sends it to the printer) when still open
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  bool isOpen() const;

  // The text height of "Testing" and the width of "T" in the printer's font.
  double textHeight() const { return textHeight_; }
  double letterWidth() const { return letterWidth_; }
  // The width of one print column (the font's average character width).
  double columnWidth() const { return columnWidth_; }

  QPointF position() const { return position_; }
  // Moves the print position to column (0 is the left edge) of this line.
  void tabToColumn(int column);
  void moveTo(QPointF position) { position_ = position; }
  // Starts a new page first when the next line does not fit on this one.
  void makeRoomForLine();
  // Writes text (8-bit, shown as UTF-8 or Latin-1) from the print position
  // and moves the position past it.
  void printText(const std::string& text);
  // Back to the left edge, one line down.
  void endLine();
  // A whole line of text from the left edge.
  void printLine(const std::string& text);
  // A whole line of text from the left edge, carried on over as many lines
  // as it takes where it is wider than the page, so that none of it is cut.
  void printWrappedLine(const std::string& text);
  // Draws a line and leaves the print position at its end.
  void drawLine(QPointF from, QPointF to);
  // Draws a picture into a square of size side whose top left is at, the
  // print position left where it was.
  void drawPicture(QPointF at, double side, const QIcon& picture);
  // Ends the job; false when the printer reported a failure.
  bool finish();

 private:
  void printText(const QString& shown);

  std::shared_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  QPointF position_;
  double pageHeight_ = 0;
  double pageWidth_ = 0;
  double textHeight_ = 0;
  double letterWidth_ = 0;
  double columnWidth_ = 0;
  double ascent_ = 0;
};

}  // namespace velquin::webtrail
