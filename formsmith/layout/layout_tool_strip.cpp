#include "formsmith/layout/layout_tool_strip.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

struct ToolButtonFacts {
  const char* tag;
  const char* help;
  int left;
  QStyle::StandardPixmap icon;
};

constexpr ToolButtonFacts kToolButtons[kToolButtonCount] = {
    {"Save to Disk", "Save current information in an HTML file.", 105, QStyle::SP_DialogSaveButton},
    {"View HTML Source", "View Saved HTML Source Code", 825, QStyle::SP_FileDialogContentsView},
    {"Restore Form Layout", "Restore Original Form Layout", 1545, QStyle::SP_BrowserReload},
};
constexpr int kButtonTop = 45;
constexpr int kButtonWidth = 630;
constexpr int kButtonHeight = 585;

}  // namespace

const char* ToolButtonTag(int index) { return kToolButtons[index].tag; }
const char* ToolButtonHelp(int index) { return kToolButtons[index].help; }
int ToolButtonLeft(int index) { return kToolButtons[index].left; }

LayoutToolStrip::LayoutToolStrip(QWidget* parent) : QFrame(parent) {
  setObjectName("VSElastic1");
  setFrameShape(QFrame::StyledPanel);
  setMouseTracking(true);
  for (int i = 0; i < kToolButtonCount; ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString("ToolButton(%1)").arg(i));
    button->setProperty("tag", kToolButtons[i].tag);
    button->setIcon(style()->standardIcon(kToolButtons[i].icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(false);
    button->setMouseTracking(true);
    button->setGeometry(TwipsToPixels(kToolButtons[i].left), TwipsToPixels(kButtonTop),
                        TwipsToPixels(kButtonWidth), TwipsToPixels(kButtonHeight));
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, i] { emit toolClicked(i); });
    buttons_[i] = button;
  }
  setMinimumHeight(TwipsToPixels(kToolStripHeight));
}

bool LayoutToolStrip::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::Leave) {
    for (int i = 0; i < kToolButtonCount; ++i) {
      if (watched != buttons_[i]) continue;
      if (type == QEvent::Leave) {
        emit pointerLeftButton(i);
      } else {
        emit pointerOverButton(i);
      }
    }
  }
  return QFrame::eventFilter(watched, event);
}

void LayoutToolStrip::mouseMoveEvent(QMouseEvent* event) {
  // Moves over a button reach here too, passed up by the button.
  if (!childAt(event->position().toPoint())) emit pointerOverStrip();
  QFrame::mouseMoveEvent(event);
}

}  // namespace velquin::formsmith
