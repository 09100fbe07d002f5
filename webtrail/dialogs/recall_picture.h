#pragma once
// picSnapShot, the drawn picture of the recall window: a white sheet that
// keeps what is drawn on it, written line by line from a drawing position
// as a printer statement writes. Sizes and positions are in twips. What is
// drawn is kept as texts at their places and painted where it is exposed,
// so that a picture of many thousand lines costs no more than its texts.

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

  // Wipes the sheet (its size stays) and puts the position at the top left.
  void clearPicture();
  // Draws text from the position, which moves past it; what runs past the
  // sheet's edge is cut off.
  void printText(const std::string& text);
  // Moves the position to the start of the next line.
  void endLine();

  // The texts written, one entry per line.
  const std::vector<std::string>& lines() const { return lines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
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
};

}  // namespace velquin::webtrail
