/*
 * Edits the four texts of the form and copies each change into the wizard state at once, so there
 * is no separate save step. The three single-line boxes share one way of doing this, while the
 * instructions have their own handler because their length is limited. An event filter on the
 * instructions box counts the Return keys, and the count goes back to zero when the text becomes
 * empty.
 */
#include "formsmith/wizard/custom_page.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "formsmith/wizard/wizard_page_host.h"
#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

// Counted in QString characters, that is UTF-16 units.
constexpr int kMaxInstructions = 200;

}  // namespace

CustomPage::CustomPage(WizardPageHost& host)
    : host_(host),
      titleBox_(new QLineEdit(this)),
      headingBox_(new QLineEdit(this)),
      subHeadingBox_(new QLineEdit(this)),
      instructionsBox_(new QPlainTextEdit(this)) {
  setObjectName("CustomPage");
  titleBox_->setObjectName("Title");
  headingBox_->setObjectName("Heading");
  subHeadingBox_->setObjectName("SubHeading");
  instructionsBox_->setObjectName("Instructions");
  instructionsBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  instructionsBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  instructionsBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the next field instead of putting a tab character into the instructions.
  instructionsBox_->setTabChangesFocus(true);
  instructionsBox_->installEventFilter(this);
  host_.installStatusHelp(this);
  for (QWidget* text :
       {static_cast<QWidget*>(titleBox_), static_cast<QWidget*>(headingBox_),
        static_cast<QWidget*>(subHeadingBox_), static_cast<QWidget*>(instructionsBox_)}) {
    host_.installStatusHelp(text);
  }

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->addRow(new QLabel("Title:", this), titleBox_);
  form->addRow(new QLabel("Heading:", this), headingBox_);
  form->addRow(new QLabel("Sub Heading:", this), subHeadingBox_);
  form->addRow(new QLabel("Instructions:", this), instructionsBox_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  host_.addPageButtons(this, kTabCustom, buttons);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(TwipsToPixels(300), 10, 12, 10);
  column->addLayout(form, 1);
  column->addLayout(buttons);

  // Ties a box to one string member of the state. The member pointer is captured by value, because
  // the connection outlives this constructor.
  auto keep = [this](QLineEdit* box, std::string WizardState::*text) {
    connect(box, &QLineEdit::textChanged, this,
            [this, text](const QString& value) { host_.state().*text = FromQString(value); });
  };
  keep(titleBox_, &WizardState::title);
  keep(headingBox_, &WizardState::heading);
  keep(subHeadingBox_, &WizardState::subHeading);
  connect(instructionsBox_, &QPlainTextEdit::textChanged, this, &CustomPage::onInstructionsChanged);
}

void CustomPage::onInstructionsChanged() {
  QString text = instructionsBox_->toPlainText();
  if (text.size() > kMaxInstructions) {
    text.truncate(kMaxInstructions);
    // setPlainText() emits textChanged again, so this method runs a second time with the shortened
    // text and stores it. With 201 characters the outer call cuts to 200, the inner call finds 200
    // within the limit and saves them, and the outer call returns without storing anything. The
    // cursor is moved because replacing the text sets it to the start.
    instructionsBox_->setPlainText(text);
    instructionsBox_->moveCursor(QTextCursor::End);
    return;
  }
  WizardState& state = host_.state();
  state.instructions = FromQString(text);
  if (text.isEmpty()) state.instructionLines = 0;
}

// Sees the key before the editor does and only counts it; the base class's result is returned, so
// the editor still inserts the line break. The count is of Return presses, not of lines in the
// text.
bool CustomPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == instructionsBox_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Enter is the key on the number pad.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ++host_.state().instructionLines;
  }
  return QWidget::eventFilter(watched, event);
}

// The state's texts are emptied by the boxes' change signals; the line count is set here directly,
// so that it does not depend on such a signal.
void CustomPage::clearCustomTexts() {
  titleBox_->clear();
  headingBox_->clear();
  subHeadingBox_->clear();
  instructionsBox_->clear();
  host_.state().instructionLines = 0;
}

}  // namespace velquin::formsmith
