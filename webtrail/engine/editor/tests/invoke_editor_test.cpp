// The mapped editor started for a node: the refusals with their exact
// messages, and a real program that receives the document as one argument.
#include "webtrail/engine/editor/invoke_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/launch.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/engine/remote/temp_directory.h"
#include "webtrail/engine/traversal/traversal.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;
using Words = std::vector<std::string>;

// Writes the body it was given for every fetch, or fails when it has none.
class OneDocumentFetcher : public RemoteFetcher {
 public:
  std::optional<std::string> body;
  int GetRemoteFile(const std::string&, const std::string&, const std::string& localPath,
                    std::string&) override {
    // With no body set the fetch reports 0, which InvokeEditor meets as an empty path and answers
    // with "Error Getting Remote File".
    if (!body) return 0;
    std::ofstream(localPath, std::ios::binary) << *body;
    return 1;
  }
};

// Traverses a small real site on disk, so that each test asks InvokeEditor about nodes the
// traversal itself made, with a scripted user interface and a starter that only records.
class InvokeEditorTest : public ::testing::Test {
 protected:
  InvokeEditorTest() : traversal_(ui_, table_, rows_, fetcher_) {
    // One link for each way through InvokeEditor: a present page, a missing one, a mail address, a
    // remote page, a directory and a file type without a mapping. The directory name holds a
    // blank, so every local path does too.
    dir_.Write("my site/index.htm",
               "<a href=\"page.htm\">p</a> <a href=\"gone.htm\">g</a>"
               " <a href=\"mailto:me@example.invalid\">m</a>"
               " <a href=\"http://example.invalid/news.htm\">n</a>"
               " <a href=\"docs/\">d</a> <a href=\"notes.txt\">t</a>");
    dir_.Write("my site/page.htm", "page");
    dir_.Write("my site/notes.txt", "notes");
    dir_.Write("my site/docs/index.html", "docs");
    traversal_.SetDataDirectory(dir_.Path() + "my site/");
    // The table has to be filled here, before a test looks up a node by its name.
    traversal_.TraverseLinks("index.htm", TraversalMode::Local);
    // Only htm and html are mapped, which leaves notes.txt without a program. The htm row goes in
    // first because a later test replaces row 0.
    map_.AddRow({"htm", "editor-for-htm", ""});
    map_.AddRow({"html", "editor-for-html", ""});
  }
  // Fetched documents go to the engine's temporary directory, which lies outside what dir_ holds.
  ~InvokeEditorTest() override { RemoveTempDirectory(); }

  // Gives the first match in node order; HighestNode is itself a valid index. A miss has to fail
  // the test here, since InvokeEditor answers -1 with a silent Refused that a refusal test could
  // take for its own.
  int32_t NodeNamed(const std::string& name) const {
    for (int32_t n = 0; n <= table_.HighestNode(); ++n)
      if (table_[n].Name == name) return n;
    ADD_FAILURE() << "no node " << name;
    return -1;
  }
  EditorOutcome Invoke(const std::string& name, bool remoteAllowed = false) {
    return InvokeEditor(NodeNamed(name), {table_, map_, traversal_, remoteAllowed}, ui_,
                        [this](const Words& argv) {
                          // Recorded before the result is given, so started_ also lists attempts
                          // that are told to fail.
                          started_.push_back(argv);
                          return startSucceeds_;
                        });
  }

  TempDir dir_;
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  OneDocumentFetcher fetcher_;
  // Declared after the four members its constructor is given, so that they are built before it and
  // destroyed after it.
  LinkTraversal traversal_;
  ExtensionMap map_;
  std::vector<Words> started_;
  bool startSucceeds_ = true;
};

TEST_F(InvokeEditorTest, RefusalsAreOneStopMessageEach) {
  struct Case {
    const char* node;
    const char* message;
  };
  // In the order of the checks: the broken link stops at its validation state, the mail address at
  // its name, and notes.txt passes both and stops at the empty mapping.
  for (const Case& c : {
           Case{"gone.htm", "Link is Broken - Repair before Invoking Editor"},
           Case{"mailto:me@example.invalid", "Cannot Invoke Editor for a Mailto address"},
           Case{"notes.txt", "No Association for this File"},
       }) {
    SCOPED_TRACE(c.node);
    // All cases share one fixture, so the earlier prompts must go for the count of one to hold.
    ui_.prompts.clear();
    ui_.Acknowledge(c.message);
    EXPECT_EQ(EditorOutcome::Refused, Invoke(c.node));
    ASSERT_EQ(1u, ui_.prompts.size());
    EXPECT_EQ("Webtrail", ui_.prompts[0].title);
    EXPECT_EQ(MessageIcon::Stop, ui_.prompts[0].icon);
    EXPECT_EQ(MessageButtons::Ok, ui_.prompts[0].buttons);
  }
  EXPECT_TRUE(started_.empty());
}

TEST_F(InvokeEditorTest, RemoteLinkWhileLocalOnlyOnlySetsTheStatusAndBeeps) {
  EXPECT_EQ(EditorOutcome::Refused, Invoke("news.htm", false));
  EXPECT_EQ("Activate Remote Link Access to Traverse a Remote Link", ui_.LastStatus());
  EXPECT_EQ(1, ui_.beeps);
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_TRUE(started_.empty());
}

// The same node is asked for twice, which also shows that a failed fetch does not keep a later one
// from succeeding.
TEST_F(InvokeEditorTest, RemoteLinkIsFetchedFirst) {
  ui_.Acknowledge("Error Getting Remote File");
  EXPECT_EQ(EditorOutcome::Refused, Invoke("news.htm", true));
  EXPECT_TRUE(started_.empty());

  fetcher_.body = "<p>news</p>";
  EXPECT_EQ(EditorOutcome::Started, Invoke("news.htm", true));
  ASSERT_EQ(1u, started_.size());
  // Two words: the program, then the document.
  ASSERT_EQ(2u, started_[0].size());
  EXPECT_EQ("editor-for-htm", started_[0][0]);
  EXPECT_EQ(GetTempDirectory() + "news.htm", started_[0][1]);
}

TEST_F(InvokeEditorTest, LocalDocumentsAreTheFilesTraversalFound) {
  EXPECT_EQ(EditorOutcome::Started, Invoke("page.htm"));
  // "docs/" is served by its index.html, which has a mapping of its own.
  EXPECT_EQ(EditorOutcome::Started, Invoke("<default>"));
  ASSERT_EQ(2u, started_.size());
  EXPECT_EQ((Words{"editor-for-htm", dir_.Path() + "my site/page.htm"}), started_[0]);
  // The extension comes from the file found, not from the link: "docs/" leads to index.html and so
  // to the html row.
  EXPECT_EQ((Words{"editor-for-html", dir_.Path() + "my site/docs/index.html"}), started_[1]);
}

TEST_F(InvokeEditorTest, ProgramThatCannotBeStartedIsTold) {
  startSucceeds_ = false;
  ui_.Acknowledge("Cannot start the Editor \"editor-for-htm\"");
  EXPECT_EQ(EditorOutcome::NotStarted, Invoke("page.htm"));
}

TEST_F(InvokeEditorTest, RealEditorGetsAPathWithABlankAsOneArgument) {
  // The editor's own path has a blank too: a command that names an existing
  // program as a whole is that program.
  std::string editor =
      dir_.Write("my tools/edit",
                 "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; }"
                 " > \"$(dirname \"$0\")/args.out\"\n");
  // The script must be executable to be started directly as a program.
  ASSERT_EQ(0, ::chmod(editor.c_str(), 0755));
  map_.SetRow(0, {"htm", editor, ""});
  EXPECT_EQ(
      EditorOutcome::Started,
      InvokeEditor(NodeNamed("page.htm"), {table_, map_, traversal_, false}, ui_, StartDetached));
  std::string out;
  // The program runs on its own, so its output is polled for: at most 300 waits of 10 ms, about
  // three seconds, after which an empty text fails the comparison.
  for (int i = 0; i < 300 && out.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    out = dir_.Read("my tools/args.out");
  }
  // The script writes its argument count first; a path split at the blank in "my site" would give
  // 2 instead of 1.
  EXPECT_EQ("1\n" + dir_.Path() + "my site/page.htm\n", out);
}

}  // namespace
}  // namespace velquin::webtrail
