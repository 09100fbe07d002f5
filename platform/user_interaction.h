#pragma once
// The one way the engines talk to the user: message boxes, questions, input
// boxes, the status line and the event-loop yield. The GUI implements it with
// Qt; tests use ScriptedInteraction (platform/testing).

#include <optional>
#include <string>

namespace velquin {

enum class MessageIcon { None, Stop, Question, Exclamation, Information };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

enum class Answer { Ok, Cancel, Yes, No, Retry };

// Qt classes implement the port, so it names its calls in Qt's style.
// NOLINTBEGIN(readability-identifier-naming)
class UserInteraction {
 public:
  virtual ~UserInteraction() = default;

  virtual void setStatus(const std::string& text) = 0;
  // Lets pending events run (repaint, the Stop button). Cheap to call often.
  virtual void yield() = 0;
  // defaultButton is the 0-based index of the focused button.
  virtual Answer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons, int defaultButton = 0) = 0;
  // Returns nullopt for Cancel.
  virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;
  virtual void beep() {}

  // A Yes/No question; true for Yes.
  bool ask(const std::string& text, const std::string& title,
           MessageIcon icon = MessageIcon::Question, int defaultButton = 0) {
    return showMessage(text, title, icon, MessageButtons::YesNo, defaultButton) == Answer::Yes;
  }
  // A message with an OK button.
  void tell(const std::string& text, const std::string& title,
            MessageIcon icon = MessageIcon::None) {
    showMessage(text, title, icon, MessageButtons::Ok);
  }
};
// NOLINTEND(readability-identifier-naming)

}  // namespace velquin
