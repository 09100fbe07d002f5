/*
 * Runs modal Qt boxes and turns their outcome into the port's answers. The owner of a box is kept
 * as a dynamic property on the window and looked up afresh for each box, so a change of owner
 * takes effect from the next box on. MessagesOwnedBy swaps that property for a scope. Button lists
 * are ordered, and both the default button's index and the Esc answer depend on that order.
 */
#include "platform/qt/qt_user_interaction.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <vector>

#include "platform/qt/qt_text.h"

namespace velquin {
namespace {

constexpr int kYieldIntervalMs = 15;

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonChoice {
  QMessageBox::StandardButton button;
  Answer answer;
};

// The order matters: showMessage counts defaultButton from 0 in this list and takes the last entry
// as the answer to Esc, so a refusal has to come last. The list must never be empty.
std::vector<ButtonChoice> ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return {{QMessageBox::Ok, Answer::Ok}};
    case MessageButtons::OkCancel:
      return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case MessageButtons::YesNo:
      return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case MessageButtons::YesNoCancel:
      return {{QMessageBox::Yes, Answer::Yes},
              {QMessageBox::No, Answer::No},
              {QMessageBox::Cancel, Answer::Cancel}};
    case MessageButtons::RetryCancel:
      return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
  }
  return {{QMessageBox::Ok, Answer::Ok}};
}

// Message texts break lines with CR LF; a label wants plain LF.
QString DisplayText(const std::string& text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// The dynamic property of a window that names the owner of its boxes.
constexpr const char* kMessageOwner = "velquinMessageOwner";

}  // namespace

void SetMessageOwner(QWidget* window, QWidget* owner) {
  if (!window) return;
  // QPointer becomes null when the owner is destroyed, so a stale owner is never used from the
  // property.
  window->setProperty(kMessageOwner, QVariant::fromValue(QPointer<QWidget>(owner)));
}

QWidget* MessageOwner(QWidget* window) {
  if (!window) return nullptr;
  const QPointer<QWidget> owner = window->property(kMessageOwner).value<QPointer<QWidget>>();
  // A hidden owner is passed over too, since a box belonging to it would have no visible window to
  // stand on.
  return owner && owner->isVisible() ? owner.data() : window;
}

// before_ is read before the new owner is set. With no earlier owner it holds window itself, which
// gives the same boxes as no owner. Window must outlive this object, as the destructor writes to
// it, and nested ones must end in reverse order.
MessagesOwnedBy::MessagesOwnedBy(QWidget* window, QWidget* owner)
    : window_(window), before_(MessageOwner(window)) {
  SetMessageOwner(window_, owner);
}

MessagesOwnedBy::~MessagesOwnedBy() { SetMessageOwner(window_, before_); }

QtUserInteraction::QtUserInteraction(QWidget* parent,
                                     std::function<void(const std::string&)> statusSink)
    : parent_(parent), statusSink_(std::move(statusSink)) {
  sinceYield_.start();
}

void QtUserInteraction::setStatus(const std::string& text) {
  if (statusSink_) statusSink_(text);
}

void QtUserInteraction::yield() {
  // Long loops may call this at every step: calls within 15 ms of the last event run return at
  // once. Otherwise handlers run inside this call, so the caller's state must bear being
  // re-entered.
  if (sinceYield_.elapsed() < kYieldIntervalMs) return;
  QCoreApplication::processEvents();
  // Restarted after the events, so the time their handlers took does not count towards the next
  // interval.
  sinceYield_.restart();
}

Answer QtUserInteraction::showMessage(const std::string& text, const std::string& title,
                                      MessageIcon icon, MessageButtons buttons, int defaultButton) {
  QMessageBox box(IconOf(icon), ToQString(title), DisplayText(text), QMessageBox::NoButton,
                  MessageOwner(parent_));
  const std::vector<ButtonChoice> choices = ButtonsOf(buttons);
  for (size_t i = 0; i < choices.size(); ++i) {
    QPushButton* button = box.addButton(choices[i].button);
    // With YesNo, defaultButton 1 makes No the default; an index outside the list sets none here.
    if (static_cast<int>(i) == defaultButton) box.setDefaultButton(button);
  }
  // Esc answers with the last button (Cancel or No), as a closed box does.
  box.setEscapeButton(box.button(choices.back().button));
  box.exec();
  for (const ButtonChoice& choice : choices) {
    if (box.clickedButton() == box.button(choice.button)) return choice.answer;
  }
  // Reached when no listed button was clicked; the answer is then the same as for Esc.
  return choices.back().answer;
}

std::optional<std::string> QtUserInteraction::inputBox(const std::string& prompt,
                                                       const std::string& title,
                                                       const std::string& defaultText) {
  bool accepted = false;
  const QString answer =
      QInputDialog::getText(MessageOwner(parent_), ToQString(title), DisplayText(prompt),
                            QLineEdit::Normal, ToQString(defaultText), &accepted);
  // A cancelled box gives nullopt, while an accepted empty text gives "", so callers can tell them
  // apart.
  if (!accepted) return std::nullopt;
  return FromQString(answer);
}

void QtUserInteraction::beep() { QApplication::beep(); }

}  // namespace velquin
