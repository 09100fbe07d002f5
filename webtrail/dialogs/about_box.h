#pragma once
// frmLAbout: the about box. The caller gives its caption, title line and
// picture; the box shows the maker and, below a line, how much of the
// system's memory is free.

#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QIcon;
class QPushButton;

namespace velquin::webtrail {

// The copyright line, the maker's name and the maker's town, each ended by a
// line feed.
std::string AboutMakerLines();
// "System Resources Free:   " + percent as number text + "%", a line feed,
// "Free Memory:   " + BytesText, a line feed.
std::string AboutResourceLines(int freeResourcePercent, int64_t freeMemoryBytes);

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  // Loading centres the box on the screen and reads the free figures.
  explicit AboutBox(QWidget* parent = nullptr);

  void setAppTitle(const std::string& title);
  void setProgramIcon(const QIcon& icon);

 private:
  QLabel* programPicture_;
  QLabel* titleLabel_;
  QLabel* makerLabel_;
  QLabel* resourcesLabel_;
  QPushButton* okButton_;
};

}  // namespace velquin::webtrail
