/*
 * Measures the controls of a laid-out window against the room their texts need. ClippedTexts walks
 * the window's descendants, compares each visible one's present size with what Needed works out
 * from Qt's size hints, and words a shortfall with NameOf and Sizes; a control that is big enough
 * is then checked against the window's edges. WrappedLines repeats a label's line breaking with
 * QTextLayout, and ScaledDesktopFont swaps the application font so that windows can be measured at
 * another text size.
 */
#include "platform/testing/clipped_texts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextLayout>
#include <QWidget>

namespace velquin::testing {
namespace {

// The room a control's text needs at its width.
QSize Needed(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) {
    // The default QSize is invalid (-1 x -1), which ClippedTexts takes as nothing to check.
    if (label->text().isEmpty()) return {};
    // A wrapping label can trade width for height, so its height is asked for at the width it
    // really has.
    if (label->wordWrap())
      return QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
    return label->sizeHint();
  }
  // A list box shows its chosen entry whole; one the user types in scrolls.
  if (auto* box = qobject_cast<QComboBox*>(control)) {
    if (box->isEditable() || box->currentText().isEmpty()) return {};
    // The style adds the frame and the arrow to the bare text size, so that the result compares
    // with the size of the whole control.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.currentText = box->currentText();
    const QFontMetrics metrics = box->fontMetrics();
    const QSize text(metrics.horizontalAdvance(box->currentText()), metrics.height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box);
  }
  auto* button = qobject_cast<QAbstractButton*>(control);
  // A button with a picture only (an arrow, an icon) has no text to cut.
  if (button && button->text().isEmpty()) return {};
  if (button || qobject_cast<QGroupBox*>(control)) {
    // A frame of wrapping lines needs at its width the height they take there.
    if (control->hasHeightForWidth())
      return QSize(control->minimumSizeHint().width(), control->heightForWidth(control->width()));
    return control->minimumSizeHint();
  }
  return {};
}

bool InScrollArea(QWidget* control, QWidget* window) {
  // Stops below window: a scroll area that window itself is or stands in does not count.
  for (QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
    if (qobject_cast<QAbstractScrollArea*>(up)) return true;
  }
  return false;
}

// An unnamed group box falls through to its class name, "QGroupBox".
std::string NameOf(QWidget* control) {
  if (!control->objectName().isEmpty()) return control->objectName().toStdString();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text().toStdString();
  if (auto* box = qobject_cast<QComboBox*>(control)) return box->currentText().toStdString();
  return control->metaObject()->className();
}

// Reads like "40x12 for 55x14": the room there is, then the room needed.
std::string Sizes(const QSize& has, const QSize& needs) {
  return std::to_string(has.width()) + "x" + std::to_string(has.height()) + " for " +
         std::to_string(needs.width()) + "x" + std::to_string(needs.height());
}

}  // namespace

QString TextAsRead(QString text) {
  return text.remove(QChar(0x200B)).remove(QChar(0x2060)).replace(QChar(0x00A0), ' ');
}

QStringList WrappedLines(const QLabel& label) {
  QStringList wrapped;
  int indent = label.indent();
  if (indent < 0)
    indent = label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance('x') / 2 : 0;
  // Must come to the width QLabel itself wraps at, or the lines would break elsewhere. The margin
  // counts on both sides, the indent once: a contents width of 200 with margin 4 and indent 3
  // leaves 189.
  const int width = label.contentsRect().width() - 2 * label.margin() - indent;
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  for (const QString& paragraph : label.text().split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, label.font());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      // A line that reaches the paragraph's end was not wrapped there: of 20 characters broken
      // after 12, the first line (0 + 12) is kept and the second (12 + 8) is passed over.
      if (line.textStart() + line.textLength() >= paragraph.size()) continue;
      wrapped.push_back(TextAsRead(paragraph.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
  }
  return wrapped;
}

ScaledDesktopFont::ScaledDesktopFont(double factor) : before_(QApplication::font()) {
  QFont font = before_;
  font.setPointSizeF(before_.pointSizeF() * factor);
  QApplication::setFont(font);
}

// Puts back the font found at construction, so nested objects must go in the reverse order of
// their making.
ScaledDesktopFont::~ScaledDesktopFont() { QApplication::setFont(before_); }

std::vector<std::string> ClippedTexts(QWidget* window) {
  std::vector<std::string> clipped;
  const QRect inside = window->rect();
  for (QWidget* control : window->findChildren<QWidget*>()) {
    // isVisibleTo asks whether the control would show if window did, so window itself may still be
    // hidden. A child that is a window of its own has its own edges and is left out.
    if (!control->isVisibleTo(window) || control->window() != window) continue;
    const QSize needed = Needed(control);
    if (!needed.isValid() || needed.isEmpty()) continue;
    const QSize has = control->size();
    // One short side is enough: 80x20 for 95x16 is cut.
    if (has.width() < needed.width() || has.height() < needed.height()) {
      clipped.push_back(NameOf(control) + ": " + Sizes(has, needed));
      continue;
    }
    // What a scroll area holds is scrolled to, not cut.
    if (InScrollArea(control, window)) continue;
    const QRect place(control->mapTo(window, QPoint(0, 0)), has);
    if (!inside.contains(place)) clipped.push_back(NameOf(control) + ": outside the window");
  }
  return clipped;
}

}  // namespace velquin::testing
