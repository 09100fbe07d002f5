#pragma once
// frmRecall, "Recall SnapShot": the textual picture of a snapshot in a
// viewport with two scroll bars, a Close and a Print button. The picture
// keeps what is drawn on it; scrolling moves it inside the viewport.

#include <QWidget>
#include <functional>
#include <string>

class QFrame;
class QPushButton;
class QScrollBar;

namespace velquin::webtrail {

class RecallPicture;

class RecallWindow : public QWidget {
  Q_OBJECT
 public:
  explicit RecallWindow(QWidget* parent = nullptr);

  RecallPicture* snapshotPicture() const { return snapshotPicture_; }

  // What the Print button does.
  void setPrintAction(std::function<void()> print) { print_ = std::move(print); }

  // Clears the picture (its size stays) and writes the header line.
  void startPicture(const std::string& header);
  // Starts a new line and writes a record's text; the picture grows first,
  // in steps of 100 twips, so that the line can be reached.
  void drawRecord(int level, const std::string& text);
  // The scroll ranges for the picture in its viewport.
  void setupRecallScrollBars();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void onCloseClicked();
  void onPrintClicked();
  void onHorizontalScrolled(int value);
  void onVerticalScrolled(int value);
  void onReadingLineMoved(const QRect& line);

 private:
  QFrame* pictureFrame_;
  RecallPicture* snapshotPicture_;
  QScrollBar* horizontalBar_;
  QScrollBar* verticalBar_;
  QPushButton* closeButton_;
  QPushButton* printButton_;
  std::function<void()> print_;
};

}  // namespace velquin::webtrail
