#pragma once
// The window's port: every status text goes into the window's status line
// and on to the port behind it, which also answers the messages and runs the
// yields. So the engine writes the status line, and tests that script the
// port behind still see every text.

#include <functional>
#include <string>

#include "platform/user_interaction.h"

namespace velquin::webtrail {

class StatusLineInteraction : public UserInteraction {
 public:
  StatusLineInteraction(UserInteraction& behind,
                        std::function<void(const std::string&)> showStatus);

  void setStatus(const std::string& text) override;
  void yield() override { behind_.yield(); }
  Answer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                     MessageButtons buttons, int defaultButton = 0) override {
    return behind_.showMessage(text, title, icon, buttons, defaultButton);
  }
  std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override {
    return behind_.inputBox(prompt, title, defaultText);
  }
  void beep() override { behind_.beep(); }

 private:
  UserInteraction& behind_;
  std::function<void(const std::string&)> showStatus_;
};

}  // namespace velquin::webtrail
