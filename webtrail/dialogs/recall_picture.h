#pragma once
// picSnapShot, the drawn picture of the recall window: a white sheet that
// keeps what is drawn on it, written line by line from a drawing position
// as a printer statement writes. Sizes and positions are in twips. What is
// drawn is kept as texts at their places and painted where it is exposed,
// so that a picture of many thousand lines costs no more than its texts.
//
// The picture can be read line by line: it takes the keyboard focus, the
// arrow and page keys move a reading line (framed), and a screen reader
// reads the picture's lines as text with its caret on that line.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace velquin::webtrail {

class RecallPicture : public QWidget {
  Q_OBJECT
 public:
  explicit RecallPicture(QWidget* parent = nullptr);

  int widthTwips() const { return widthTwips_; }
  int heightTwips() const { return heightTwips_; }
  // Keeps what is drawn; a smaller sheet cuts it off.
  void resizeTwips(int width, int height);

  // The drawing position: where the next text starts.
  int currentX() const { return currentX_; }
  int currentY() const { return currentY_; }
  int lineHeightTwips() const;
  // The most lines the sheet can hold in its font: a widget is at most
  // QWIDGETSIZE_MAX pixels tall, and lines below that could not be seen.
  int mostLines() const;

  // Wipes the sheet (its size stays) and puts the position at the top left.
  void clearPicture();
  // Draws text from the position, which moves past it; what runs past the
  // sheet's edge is cut off.
  void printText(const std::string& text);
  // Moves the position to the start of the next line.
  void endLine();

  // The texts written, one entry per line.
  const std::vector<std::string>& lines() const { return lines_; }

  // The lines as one text, "\n" between them, and where each line starts in it.
  const QString& text() const;
  int lineStart(int line) const;
  int lineOfOffset(int offset) const;
  // Where a line is drawn, in the picture's pixels.
  QRect lineRect(int line) const;

  // The line the keyboard reads, from 0; moving it tells the screen reader.
  int readingLine() const { return readingLine_; }
  void setReadingLine(int line);

 signals:
  // The reading line moved: the window scrolls it into sight.
  void readingLineMoved(const QRect& lineRect);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void linesChanged();

  struct Piece {
    int x = 0, y = 0;  // pixels
    QString text;
  };
  std::vector<Piece> pieces_;  // in the order drawn: y never decreases
  int widthTwips_;
  int heightTwips_;
  int currentX_ = 0;
  int currentY_ = 0;
  std::vector<std::string> lines_{std::string()};
  int readingLine_ = 0;
  // Made when first asked for after a change.
  mutable QString text_;
  mutable std::vector<int> lineStarts_;
  mutable bool textStale_ = true;
};

}  // namespace velquin::webtrail
