/*
 * Checks how a command line becomes an argument list and how that list is started as a program of
 * its own. SplitCommandWords cuts the text into words, CommandWithDocument adds the document as
 * the last argument, and StartDetached runs the result. No shell takes part, so characters special
 * to a shell reach the program unchanged. An empty list means there is nothing to start.
 */
#include "platform/launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandWords, QuotesAndBlanksAsAShellWithoutExpansion) {
  struct Case {
    const char* command;
    Words words;
  };
  for (const Case& c : {
           Case{"gedit", {"gedit"}},
           Case{"  gedit   --new-window ", {"gedit", "--new-window"}},
           Case{"'/opt/My Editor/ed' -x", {"/opt/My Editor/ed", "-x"}},
           Case{"\"/opt/My Editor/ed\" \"a\\\"b\"", {"/opt/My Editor/ed", "a\"b"}},
           Case{"ed $HOME *.htm `id` ;rm", {"ed", "$HOME", "*.htm", "`id`", ";rm"}},
           Case{"my\\ editor", {"my editor"}},
           Case{"", {}},
       }) {
    EXPECT_EQ(c.words, SplitCommandWords(c.command)) << c.command;
  }
}

TEST(CommandWithDocument, WholeProgramPathWinsOverSplitting) {
  testing::TempDir dir;
  std::string program = dir.Write("My Editor/edit", "#!/bin/sh\n");
  // The file is made executable so that the path with a blank can be taken as one program instead
  // of being split at "My".
  ASSERT_EQ(0, chmod(program.c_str(), 0755));
  EXPECT_EQ((Words{program, "/site/a b.htm"}), CommandWithDocument(program, "/site/a b.htm"));
  EXPECT_EQ((Words{"gedit", "--new-window", "/x; rm -rf /"}),
            CommandWithDocument("gedit --new-window", "/x; rm -rf /"));
}

TEST(CommandWithDocument, NoProgramNoCommandAndNoDocumentReadAsAnOption) {
  struct Case {
    const char* command;
    const char* document;
    Words argv;
  };
  // An empty first word counts as no program, even with more words after it. A document starting
  // with "-" gets "./" in front, so that the program does not read it as an option; "site/-x.htm"
  // starts otherwise and stays.
  for (const Case& c : {
           Case{"", "/site/a.htm", {}},
           Case{" \t ", "/site/a.htm", {}},
           Case{"''", "/site/a.htm", {}},
           Case{"\"\" -x", "/site/a.htm", {}},
           Case{"gedit", "-rf.htm", {"gedit", "./-rf.htm"}},
           Case{"gedit", "-", {"gedit", "./-"}},
           Case{"gedit", "--help", {"gedit", "./--help"}},
           Case{"gedit", "/site/-x.htm", {"gedit", "/site/-x.htm"}},
           Case{"gedit", "site/-x.htm", {"gedit", "site/-x.htm"}},
           Case{"gedit", "", {"gedit", ""}},
       }) {
    EXPECT_EQ(c.argv, CommandWithDocument(c.command, c.document))
        << "[" << c.command << "] [" << c.document << "]";
  }
  // The document, though it is a program, is not started in place of one.
  testing::TempDir dir;
  std::string document = dir.Write("page.htm", "#!/bin/sh\ntouch \"$0.ran\"\n");
  ASSERT_EQ(0, chmod(document.c_str(), 0755));
  EXPECT_FALSE(StartDetached(CommandWithDocument("   ", document)));
}

TEST(StartDetached, PassesEachArgumentWholeAndLeavesNoChild) {
  testing::TempDir dir;
  // Writes each argument on a line of its own to "<first argument>.out", so an argument split at
  // its blank would show as an extra line.
  std::string script = dir.Write(
      "record", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$1.out\"\n");
  ASSERT_EQ(0, chmod(script.c_str(), 0755));
  std::string target = dir.Path() + "with blank";
  ASSERT_TRUE(StartDetached({script, target, "two words"}));
  // StartDetached does not wait for the program, so the output is polled for, up to 200 * 10 ms =
  // 2 s.
  for (int i = 0; i < 200 && dir.Read("with blank.out").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(target + "\ntwo words\n", dir.Read("with blank.out"));
  // With WNOHANG, waitpid gives 0 while a child is still running and -1 when there is none, so -1
  // rules out both running and unreaped children.
  EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG)) << "no child of ours is left to reap";
  // A program that cannot be started is reported to the caller, not just lost in the detached
  // process.
  EXPECT_FALSE(StartDetached({dir.Path() + "absent-program"}));
  EXPECT_FALSE(StartDetached({}));
}

TEST(FindProgramOnPath, SearchesPath) {
  EXPECT_FALSE(FindProgramOnPath("sh").empty());
  EXPECT_EQ("", FindProgramOnPath("surely-no-such-program-here"));
}

}  // namespace
}  // namespace velquin
