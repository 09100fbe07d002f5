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
// A count of bytes with its unit: "512 bytes", "123.5 kB", "20.0 GB" (powers of
// 1000, one decimal); "unknown" for a negative count.
std::string MemoryText(int64_t bytes);
// "System Resources Free:   " + percent as number text + "%", a line feed,
// "Free Memory:   " + MemoryText, a line feed.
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
