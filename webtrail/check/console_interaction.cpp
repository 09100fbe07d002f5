/*
 * Stands in for a user at a window: it draws a progress line on err, prints messages there and
 * answers questions by itself. Each message passes through Print, which first wipes the progress
 * line so that the two never share a row. progressShown_ remembers whether there is a line to
 * wipe.
 */
#include "webtrail/check/console_interaction.h"

#include "webtrail/engine/traversal/questions.h"

namespace velquin::webtrail {

ConsoleInteraction::ConsoleInteraction(std::FILE* err, std::string logicalDirectory,
                                       bool showProgress)
    : err_(err), logicalDirectory_(std::move(logicalDirectory)), showProgress_(showProgress) {}

void ConsoleInteraction::setStatus(const std::string& text) { status_ = text; }

void ConsoleInteraction::yield() {
  // The mask lets one call in 1024 through, so the clock is not read on each yield; without
  // progress the count does not even advance.
  if (!showProgress_ || (++yieldCount_ & 1023) != 0) return;
  auto now = std::chrono::steady_clock::now();
  if (now - lastProgress_ < std::chrono::milliseconds(200)) return;
  lastProgress_ = now;
  std::string line = progress ? progress() : status_;
  // "\r" goes back to the first column and "\033[K" clears the row, so a shorter text leaves no
  // tail of a longer one.
  std::fprintf(err_, "\r\033[K%s", line.c_str());
  std::fflush(err_);
  progressShown_ = true;
}

void ConsoleInteraction::EndProgress() {
  if (progressShown_) std::fprintf(err_, "\r\033[K");
  progressShown_ = false;
}

void ConsoleInteraction::Print(const std::string& title, const std::string& text) {
  EndProgress();
  std::fprintf(err_, "%s: %s\n", title.c_str(), text.c_str());
}

Answer ConsoleInteraction::showMessage(const std::string& text, const std::string& title,
                                       MessageIcon, MessageButtons buttons, int) {
  // Nobody is asked: the check tells of its stop itself once it has ended.
  if (buttons == MessageButtons::YesNo && IsLowMemoryQuestion(text)) return Answer::Yes;
  Print(title, text);
  if (buttons == MessageButtons::Ok) return Answer::Ok;

  // YesNo is the one set treated as having no Cancel, so it gets No.
  const bool cancel = buttons != MessageButtons::YesNo;
  std::fprintf(err_, "webtrail: a question without a user: answered %s\n",
               cancel ? "Cancel" : "No");
  return cancel ? Answer::Cancel : Answer::No;
}

std::optional<std::string> ConsoleInteraction::inputBox(const std::string& prompt,
                                                        const std::string& title,
                                                        const std::string&) {
  // The title alone tells this question apart, and it is answered without printing.
  if (title == kAbsolutePathTitle) return logicalDirectory_;
  Print(title, prompt);
  std::fprintf(err_, "webtrail: a question without a user: answered Cancel\n");
  return std::nullopt;
}

}  // namespace velquin::webtrail
