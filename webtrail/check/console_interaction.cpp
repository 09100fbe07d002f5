#include "webtrail/check/console_interaction.h"

namespace velquin::webtrail {

ConsoleInteraction::ConsoleInteraction(std::FILE* err, std::string logicalDirectory,
                                       bool showProgress)
    : err_(err), logicalDirectory_(std::move(logicalDirectory)), showProgress_(showProgress) {}

void ConsoleInteraction::setStatus(const std::string& text) { status_ = text; }

void ConsoleInteraction::yield() {
  if (!showProgress_ || (++yieldCount_ & 1023) != 0) return;
  auto now = std::chrono::steady_clock::now();
  if (now - lastProgress_ < std::chrono::milliseconds(200)) return;
  lastProgress_ = now;
  std::string line = progress ? progress() : status_;
  std::fprintf(err_, "\r\033[K%s", line.c_str());
  std::fflush(err_);
  progressShown_ = true;
}

void ConsoleInteraction::endProgress() {
  if (progressShown_) std::fprintf(err_, "\r\033[K");
  progressShown_ = false;
}

Answer ConsoleInteraction::showMessage(const std::string& text, const std::string& title,
                                       MessageIcon, MessageButtons buttons, int) {
  endProgress();
  std::fprintf(err_, "%s: %s\n", title.c_str(), text.c_str());
  switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return Answer::Yes;
    case MessageButtons::RetryCancel:
    case MessageButtons::OkCancel: return Answer::Cancel;
    case MessageButtons::Ok: break;
  }
  return Answer::Ok;
}

std::optional<std::string> ConsoleInteraction::inputBox(const std::string&, const std::string&,
                                                        const std::string&) {
  return logicalDirectory_;
}

}  // namespace velquin::webtrail
