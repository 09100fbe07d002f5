#pragma once
// The user-interaction port in Qt Widgets: message boxes, input boxes and
// the beep; status texts go to a sink the window supplies; yield runs the
// event loop, at most every few milliseconds.

#include <QElapsedTimer>
#include <functional>

#include "platform/user_interaction.h"

class QWidget;

namespace velquin {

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
