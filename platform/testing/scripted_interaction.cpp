/*
 * Plays a user from a queue of prepared answers. Reply and AnswerInput add entries at the back;
 * showMessage and inputBox record the prompt, then take the entry at the front if it is of their
 * kind. A prompt without a fitting entry, a differing text and entries left at destruction are
 * reported as test failures, none of which stops the code under test.
 */
#include "platform/testing/scripted_interaction.h"

#include <gtest/gtest.h>

namespace velquin::testing {

ScriptedInteraction::~ScriptedInteraction() {
  if (!script_.empty()) {
    ADD_FAILURE() << script_.size() << " scripted answer(s) were never asked for; the first "
                  << (script_.front().expectedText
                          ? "expects \"" + *script_.front().expectedText + "\""
                          : std::string("expects any text"));
  }
}

ScriptedInteraction& ScriptedInteraction::Reply(Answer reply,
                                                std::optional<std::string> expectedText) {
  // The nullopt fills inputReply, which showMessage does not read; AnswerInput in turn passes an
  // Answer that inputBox does not read.
  script_.push_back(Entry{false, reply, std::nullopt, std::move(expectedText)});
  return *this;
}

ScriptedInteraction& ScriptedInteraction::AnswerInput(std::optional<std::string> reply,
                                                      std::optional<std::string> expectedPrompt) {
  script_.push_back(Entry{true, Answer::Ok, std::move(reply), std::move(expectedPrompt)});
  return *this;
}

void ScriptedInteraction::setStatus(const std::string& text) { statuses.push_back(text); }

void ScriptedInteraction::yield() {
  ++yields;
  // Counted first, so that onYield already sees this yield in yields.
  if (onYield) onYield();
}

Answer ScriptedInteraction::showMessage(const std::string& text, const std::string& title,
                                        MessageIcon icon, MessageButtons buttons,
                                        int defaultButton) {
  prompts.push_back(RecordedPrompt{false, text, title, icon, buttons, {}, defaultButton});
  // An entry of the other kind is a mismatch too and stays in the queue, so the order of message
  // and input boxes is checked as well.
  if (script_.empty() || script_.front().isInput) {
    ADD_FAILURE() << "unexpected message box \"" << text << "\" (title \"" << title << "\")";
    // The code under test still needs an answer to go on: No where the box has that button, Cancel
    // for the others.
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
               ? Answer::No
               : Answer::Cancel;
  }
  // Copied out, as pop_front destroys the entry.
  Entry entry = script_.front();
  script_.pop_front();
  if (entry.expectedText) {
    EXPECT_EQ(*entry.expectedText, text) << "message box text (title \"" << title << "\")";
  }
  return entry.reply;
}

std::optional<std::string> ScriptedInteraction::inputBox(const std::string& prompt,
                                                         const std::string& title,
                                                         const std::string& defaultText) {
  prompts.push_back(RecordedPrompt{true, prompt, title, MessageIcon::None, MessageButtons::OkCancel,
                                   defaultText});
  if (script_.empty() || !script_.front().isInput) {
    ADD_FAILURE() << "unexpected input box \"" << prompt << "\" (title \"" << title << "\")";
    // The same value as a cancelled input box.
    return std::nullopt;
  }
  Entry entry = script_.front();
  script_.pop_front();
  if (entry.expectedText) {
    EXPECT_EQ(*entry.expectedText, prompt) << "input box prompt (title \"" << title << "\")";
  }
  return entry.inputReply;
}

}  // namespace velquin::testing
