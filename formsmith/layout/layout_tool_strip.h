#pragma once
// The Layout page's tool strip with its three buttons, "Save to Disk",
// "View HTML Source" and "Restore Form Layout". It tells where the pointer
// is, so that the page can show the tool tip and the status help.

#include <QFrame>
#include <array>

class QHBoxLayout;
class QToolButton;

namespace velquin::formsmith {

constexpr int kToolButtonCount = 3;
constexpr int kToolStripHeight = 675;  // twips
constexpr int kToolTipTop = 705;

// The tag of a tool button (its tool tip), its status help and its left edge.
const char* ToolButtonTag(int index);
const char* ToolButtonHelp(int index);
int ToolButtonLeft(int index);

class LayoutToolStrip : public QFrame {
  Q_OBJECT
 public:
  explicit LayoutToolStrip(QWidget* parent = nullptr);
  QToolButton* button(int index) const { return buttons_[index]; }
  // Puts control at the strip's right end, after those put there before (the
  // page's Help and Exit buttons); the strip is as high as they need.
  void addAtEnd(QWidget* control);

 signals:
  void toolClicked(int index);
  void pointerOverButton(int index);
  void pointerLeftButton(int index);
  void pointerOverStrip();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::array<QToolButton*, kToolButtonCount> buttons_{};
  QHBoxLayout* row_;
};

}  // namespace velquin::formsmith
