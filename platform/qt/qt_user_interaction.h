#pragma once
// The user-interaction port in Qt Widgets: message boxes, input boxes and
// the beep; status texts go to a sink the window supplies; yield runs the
// event loop, at most every few milliseconds.

#include <QElapsedTimer>
#include <QPointer>
#include <functional>

#include "platform/user_interaction.h"

class QWidget;

namespace velquin {

// While owner is set for window, the message and input boxes of window's
// port belong to owner, a window of the program's own beside it (the editor
// that shows what a question is about), so that the window manager keeps
// owner in front instead of lifting window over it. A null owner, or one
// that has gone, gives the boxes back to window.
void SetMessageOwner(QWidget* window, QWidget* owner);
// The window that the boxes of window's port belong to.
QWidget* MessageOwner(QWidget* window);

// While it lives, the boxes of window's port belong to owner (a window of
// the program's own that stands in front, such as the one whose button
// started the command); then to the one they belonged to before.
class MessagesOwnedBy {
 public:
  MessagesOwnedBy(QWidget* window, QWidget* owner);
  ~MessagesOwnedBy();
  MessagesOwnedBy(const MessagesOwnedBy&) = delete;
  MessagesOwnedBy& operator=(const MessagesOwnedBy&) = delete;

 private:
  QWidget* window_;
  QPointer<QWidget> before_;
};

class QtUserInteraction : public UserInteraction {
 public:
  explicit QtUserInteraction(QWidget* parent = nullptr,
                             std::function<void(const std::string&)> statusSink = {});

  void setParentWindow(QWidget* parent) { parent_ = parent; }
  void setStatusSink(std::function<void(const std::string&)> sink) {
    statusSink_ = std::move(sink);
  }

  void setStatus(const std::string& text) override;
  void yield() override;
  Answer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                     MessageButtons buttons, int defaultButton = 0) override;
  std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  void beep() override;

 private:
  QWidget* parent_;
  std::function<void(const std::string&)> statusSink_;
  QElapsedTimer sinceYield_;
};

}  // namespace velquin
