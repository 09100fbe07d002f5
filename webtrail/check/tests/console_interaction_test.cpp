/*
 * Puts questions to a ConsoleInteraction and checks both the answer it gives and the exact text it
 * writes. A temporary file takes the place of standard error: it is written, rewound and read
 * back. The table of message boxes uses a new object and file for each row, so no row sees
 * another's output. The input boxes share one object, and their joint output is read at the end.
 */
#include "webtrail/check/console_interaction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "webtrail/engine/traversal/questions.h"

namespace velquin::webtrail {
namespace {

// What one answer gave, and what was written to standard error for it.
struct Reply {
  Answer answer = Answer::Ok;
  std::string err;
};

// Reads back at most 1024 bytes, so a longer expected text could not match.
Reply Ask(const std::string& text, const std::string& title, MessageButtons buttons) {
  std::FILE* err = std::tmpfile();
  ConsoleInteraction ui(err, "/srv/logical", false);
  Reply reply;
  reply.answer = ui.showMessage(text, title, MessageIcon::Question, buttons, 0);
  // C needs a reposition or a flush between writing a stream and reading it; this one also goes
  // back to the first byte.
  std::rewind(err);
  char buffer[1024];
  size_t n = std::fread(buffer, 1, sizeof buffer, err);
  reply.err.assign(buffer, n);
  std::fclose(err);
  return reply;
}

TEST(ConsoleInteraction, AnswersEachQuestionByWhatItAsks) {
  struct Case {
    const char* what;
    std::string text;
    MessageButtons buttons;
    Answer answer;
    std::string err;
  };
  // One text serves two rows that differ in buttons alone: YesNo gets a silent Yes, YesNoCancel is
  // shown and gets Cancel.
  const std::string lowMemory = LowMemoryQuestion(123456789);
  const Case cases[] = {
      {"the low-memory question stops reading, and nobody is shown it as asked", lowMemory,
       MessageButtons::YesNo, Answer::Yes, ""},
      {"a message is only shown", "No Memory Availible", MessageButtons::Ok, Answer::Ok,
       "Webtrail: No Memory Availible\n"},
      {"another Yes/No question gets No, and says so", "Replace the old file?",
       MessageButtons::YesNo, Answer::No,
       "Webtrail: Replace the old file?\nwebtrail: a question without a user: answered No\n"},
      {"the low-memory text with other buttons is another question", lowMemory,
       MessageButtons::YesNoCancel, Answer::Cancel,
       "Webtrail: " + lowMemory + "\nwebtrail: a question without a user: answered Cancel\n"},
      {"Cancel where it is offered", "Save the changes?", MessageButtons::YesNoCancel,
       Answer::Cancel,
       "Webtrail: Save the changes?\nwebtrail: a question without a user: answered Cancel\n"},
      {"Ok or Cancel", "Print the tree?", MessageButtons::OkCancel, Answer::Cancel,
       "Webtrail: Print the tree?\nwebtrail: a question without a user: answered Cancel\n"},
      {"Retry or Cancel", "Drive not ready.", MessageButtons::RetryCancel, Answer::Cancel,
       "Webtrail: Drive not ready.\nwebtrail: a question without a user: answered Cancel\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply reply = Ask(c.text, "Webtrail", c.buttons);
    EXPECT_EQ(c.answer, reply.answer);
    EXPECT_EQ(c.err, reply.err);
  }
}

TEST(ConsoleInteraction, TheAbsolutePathQuestionTakesTheLogicalDirectory) {
  std::FILE* err = std::tmpfile();
  ConsoleInteraction ui(err, "/srv/logical", false);
  // The answer is the directory given to the constructor, not the third argument, /srv/data/.
  EXPECT_EQ("/srv/logical", ui.inputBox("Link Reference ...", kAbsolutePathTitle, "/srv/data/"));
  // Any other input box is cancelled, and shown.
  EXPECT_EQ(std::nullopt, ui.inputBox("Enter a name", "Rename", "x"));
  std::rewind(err);
  char buffer[1024];
  const size_t n = std::fread(buffer, 1, sizeof buffer, err);
  // Holds the second box's lines alone, which also proves that the first box wrote nothing.
  EXPECT_EQ("Rename: Enter a name\nwebtrail: a question without a user: answered Cancel\n",
            std::string(buffer, n));
  std::fclose(err);
}

}  // namespace
}  // namespace velquin::webtrail
