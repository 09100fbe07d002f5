#include "formsmith/layout/layout_tool_strip.h"

#include <QBoxLayout>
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
constexpr int kEndMargin = 90;

}  // namespace

// These lookups do not check the index; it must be from 0 to kToolButtonCount - 1.
const char* ToolButtonTag(int index) { return kToolButtons[index].tag; }
const char* ToolButtonHelp(int index) { return kToolButtons[index].help; }
int ToolButtonLeft(int index) { return kToolButtons[index].left; }

LayoutToolStrip::LayoutToolStrip(QWidget* parent) : QFrame(parent), row_(new QHBoxLayout(this)) {
  setObjectName("VSElastic1");
  setFrameShape(QFrame::StyledPanel);
  setMouseTracking(true);
  // The buttons at their design places inside the frame: the first at its
  // left, the gaps between them those of the design.
  const int frame = frameWidth();
  const int top = TwipsToPixels(kButtonTop);
  row_->setContentsMargins(
      TwipsToPixels(kToolButtons[0].left) - frame, top - frame, TwipsToPixels(kEndMargin) - frame,
      TwipsToPixels(kToolStripHeight) - top - TwipsToPixels(kButtonHeight) - frame);
  row_->setSpacing(0);
  for (int i = 0; i < kToolButtonCount; ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString("ToolButton(%1)").arg(i));
    button->setProperty("tag", kToolButtons[i].tag);
    // A picture only: a screen reader names it by its tag.
    button->setAccessibleName(kToolButtons[i].tag);
    button->setAccessibleDescription(kToolButtons[i].help);
    button->setIcon(style()->standardIcon(kToolButtons[i].icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(false);
    button->setMouseTracking(true);
    button->setFixedSize(TwipsToPixels(kButtonWidth), TwipsToPixels(kButtonHeight));
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, i] { emit toolClicked(i); });
    if (i > 0) {
      row_->addSpacing(TwipsToPixels(kToolButtons[i].left) -
                       TwipsToPixels(kToolButtons[i - 1].left + kButtonWidth));
    }
    row_->addWidget(button, 0, Qt::AlignVCenter);
    buttons_[i] = button;
  }
  row_->addStretch(1);
  setMinimumHeight(TwipsToPixels(kToolStripHeight));
}

void LayoutToolStrip::addAtEnd(QWidget* control) {
  row_->addSpacing(TwipsToPixels(kEndMargin));
  row_->addWidget(control, 0, Qt::AlignVCenter);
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
  // The event is only observed and goes on to the button, which still needs it for its own hover
  // and press handling.
  return QFrame::eventFilter(watched, event);
}

void LayoutToolStrip::mouseMoveEvent(QMouseEvent* event) {
  // Moves over a button reach here too, passed up by the button.
  if (!childAt(event->position().toPoint())) emit pointerOverStrip();
  QFrame::mouseMoveEvent(event);
}

}  // namespace velquin::formsmith
