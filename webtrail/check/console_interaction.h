#pragma once
// The user of the check run from the command line: messages go to standard
// error, progress too when it is a terminal. The engine's questions are
// answered by what they ask: the low-memory question Yes, unprinted (stop
// reading, as --max-links promises), the absolute-path question with the logical
// directory of the command line. Any other question is shown with the answer
// taken, which is the one that changes nothing: Cancel where offered, else No.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/user_interaction.h"

namespace velquin::webtrail {

class ConsoleInteraction : public UserInteraction {
 public:
  ConsoleInteraction(std::FILE* err, std::string logicalDirectory, bool showProgress);

  void setStatus(const std::string& text) override;
  void yield() override;
  Answer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                     MessageButtons buttons, int defaultButton) override;
  std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;

  // Clears the progress line before the summary is printed.
  void EndProgress();

  // The text of the progress line; the status text when not set.
  std::function<std::string()> progress;

 private:
  void Print(const std::string& title, const std::string& text);

  std::FILE* err_;
  std::string logicalDirectory_;
  bool showProgress_;
  bool progressShown_ = false;
  std::string status_;
  std::chrono::steady_clock::time_point lastProgress_{};
  unsigned yieldCount_ = 0;
};

}  // namespace velquin::webtrail
