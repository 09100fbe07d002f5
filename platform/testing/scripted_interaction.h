#pragma once
// A UserInteraction for tests: every prompt (message box or input box) takes
// the next scripted answer, and may check its text; a prompt with no answer
// left fails the test and shows the prompt's text. Status texts and yields
// are recorded.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_interaction.h"

namespace velquin::testing {

struct RecordedPrompt {
  bool isInput = false;
  std::string text;  // message text or input prompt
  std::string title;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  std::string defaultText;  // input boxes
  int defaultButton = 0;    // message boxes: the focused button, from 0
};

class ScriptedInteraction : public UserInteraction {
 public:
  ~ScriptedInteraction() override;  // fails the test when answers are left

  // The next message box gets this answer. With expectedText, its text must
  // be exactly that.
  ScriptedInteraction& Reply(Answer reply, std::optional<std::string> expectedText = {});
  // Shorthand for an OK message whose text must be exactly text.
  ScriptedInteraction& Acknowledge(const std::string& text) { return Reply(Answer::Ok, text); }
  // The next input box returns reply (nullopt: Cancel).
  ScriptedInteraction& AnswerInput(std::optional<std::string> reply,
                                   std::optional<std::string> expectedPrompt = {});

  void setStatus(const std::string& text) override;
  void yield() override;
  Answer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                     MessageButtons buttons, int defaultButton) override;
  std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  void beep() override { ++beeps; }

  size_t AnswersLeft() const { return script_.size(); }

  std::vector<RecordedPrompt> prompts;
  std::vector<std::string> statuses;
  std::string LastStatus() const { return statuses.empty() ? std::string() : statuses.back(); }
  long yields = 0;
  int beeps = 0;
  // Runs inside every yield; tests press Stop from here.
  std::function<void()> onYield;

 private:
  struct Entry {
    bool isInput = false;
    Answer reply = Answer::Ok;
    std::optional<std::string> inputReply;
    std::optional<std::string> expectedText;
  };
  std::deque<Entry> script_;
};

}  // namespace velquin::testing
