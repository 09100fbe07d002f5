/*
 * Runs ReferenceChanger on real files in a temporary directory and checks what it asks, shows,
 * writes and counts. A test writes its documents, queues link answers in the ScriptedHost and the
 * expected messages in the ScriptedInteraction, and then starts a run over one document or a list.
 * Both queues must be filled before the run, in the order in which the run will use them.
 * Afterwards the test compares files byte by byte and lists the directory, so that a changed byte
 * outside a link or a working file left behind fails it.
 */
#include "webtrail/engine/references/reference_change.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/testing/file_access.h"
#include "platform/testing/other_user.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/engine/references/reference_change_value.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// Told when a single document ends up unchanged, also when it was the only one of a list. Longer
// lists get one message with numbers instead.
constexpr const char* kNoChange = "No Change made!";

// Answers the per-link questions from a script and records what it was shown.
class ScriptedHost : public ReferenceChangeHost {
 public:
  // Catches a run that asks too little: an answer still queued when the host is destroyed fails
  // the test.
  ~ScriptedHost() override {
    EXPECT_TRUE(answers.empty()) << answers.size() << " link answer(s) never asked for";
  }
  // Records the question first, then runs the hook, then answers, so a hook can look at the disk
  // while the run waits. With no answer queued it fails the test and cancels, which ends the run
  // instead of inviting further questions.
  LinkChangeAnswer askAboutLink(const LinkChangeQuestion& question) override {
    questions.push_back(question);
    if (onQuestion) onQuestion();
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question about " << question.foundLink;
      return LinkChangeAnswer::CancelRun();
    }
    // Copied before the pop, because pop_front() invalidates the reference that front() returns.
    LinkChangeAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Chunks pile up over documents and runs until a test clears them; only the latest document name
  // is kept.
  void showChunk(const std::string& document, const std::string& chunk) override {
    shownDocument = document;
    shownChunks.push_back(chunk);
  }
  // Start and length count bytes in the chunk shown last. The text is cut out at once, since a
  // later chunk would make the same offsets mean something else.
  void showSelection(int64_t start, int64_t length) override {
    shownSelections.push_back(shownChunks.empty() ? std::string()
                                                  : shownChunks.back().substr(start, length));
  }
  void documentDone() override { ++documentsDone; }
  void setBusy(bool busy) override { busyNow = busy; }

  std::deque<LinkChangeAnswer> answers;
  std::vector<LinkChangeQuestion> questions;
  // Optional: an empty function is skipped.
  std::function<void()> onQuestion;
  std::string shownDocument;
  std::vector<std::string> shownChunks;
  std::vector<std::string> shownSelections;  // the bytes selected before each question
  int documentsDone = 0;
  bool busyNow = false;
};

// Lists one level only, by bare name. A set makes the comparison independent of the order in which
// the file system returns entries.
std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// A data directory "www/" in a temporary directory, with the changer set on it.
class ReferenceChangeTest : public ::testing::Test {
 protected:
  ReferenceChangeTest() { changer_.SetDataDirectory(Site()); }

  // Ends in a slash, so that relative names can be appended directly.
  std::string Site() const { return tmp_.Path() + "www/"; }
  std::string Write(const std::string& relative, const std::string& bytes) {
    return tmp_.Write("www/" + relative, bytes);
  }
  std::string Read(const std::string& relative) const { return tmp_.Read("www/" + relative); }
  // The new directory is always www/new, which need not exist: directory listings after successful
  // changes do not contain it.
  ChangeOutcome Change(const std::string& document, const std::string& oldDirectory,
                       const std::string& linkName = "page.htm") {
    return changer_.ChangeReferences(Site() + document, oldDirectory, Site() + "new", linkName);
  }

  TempDir tmp_;
  ScriptedInteraction ui_;
  ScriptedHost host_;
  // Declared last because it works on ui_ and host_: members are built in order and destroyed in
  // reverse, so both outlive it.
  ReferenceChanger changer_{ui_, host_};
};

TEST_F(ReferenceChangeTest, DocumentWithoutTheLinkIsLeftAsItWas) {
  // The image lies in the old directory but has another name, so the directory alone must not make
  // a match. Mixed line endings and a missing final newline would show any rewriting of the text.
  const std::string bytes = "<a href=\"other.htm\">x</a>\n<img src=sub/pic.gif>\r\nend";
  Write("index.htm", bytes);
  ui_.Acknowledge(kNoChange);
  EXPECT_EQ(ChangeOutcome::GoOn, Change("index.htm", Site() + "sub"));
  EXPECT_TRUE(host_.questions.empty());
  EXPECT_EQ(bytes, Read("index.htm"));
  // No working copy may remain beside the document.
  EXPECT_EQ(std::set<std::string>{"index.htm"}, Entries(Site()));
  EXPECT_EQ("Change Reference", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::Information, ui_.prompts.back().icon);
  // The document's bytes were shown as they are.
  EXPECT_EQ(Site() + "index.htm", host_.shownDocument);
  EXPECT_EQ(std::vector<std::string>{bytes}, host_.shownChunks);
  EXPECT_EQ(1, host_.documentsDone);
}

// Which links name the moved document sub/page.htm of the data directory.
TEST_F(ReferenceChangeTest, OnlyLocalLinksToTheSamePathMatch) {
  // One link in one document, and whether it names page.htm in the old directory.
  struct Case {
    std::string document;  // below the data directory
    std::string value;
    std::string oldDirectory;  // below the data directory, "" for the data directory
    bool matches;
  };
  // Each value is resolved from its document's folder. From docs/chapters/install.htm,
  // "../page.htm" gives docs/page.htm, which matches "docs" but not "docs/chapters". From
  // sub/index.htm, "../../page.htm" climbs above www/ and is not held back at its top, so it does
  // not match www/page.htm.
  const std::vector<Case> cases = {
      {"index.htm", "sub/page.htm", "sub", true},
      {"index.htm", "sub/page.htm#part", "sub", true},
      // A query names the same file, as the traversal takes it.
      {"index.htm", "sub/page.htm?lang=en", "sub", true},
      {"index.htm", "sub/page.htm?lang=en#part", "sub", true},
      {"index.htm", "sub/page.htm&#63;x", "sub", true},
      {"index.htm", "sub/page.html?x", "sub", false},
      {"sub/index.htm", "page.htm", "sub", true},
      // Character references are decoded first, as a browser does.
      {"index.htm", "sub&#47;page&#46;htm", "sub", true},
      {"index.htm", "sub/page.htm&#35;part", "sub", true},
      {"index.htm", "sub/page.htm&amp;x", "sub", false},
      // Names are compared exactly.
      {"index.htm", "SUB/page.htm", "sub", false},
      {"index.htm", "sub/Page.htm", "sub", false},
      {"index.htm", "sub/page.html", "sub", false},
      // A link matches by the file it names from its document's folder, as
      // the traversal finds it: dot steps folded, escapes decoded.
      {"index.htm", "./sub/page.htm", "sub", true},
      {"sub/index.htm", "../page.htm", "", true},
      {"sub/index.htm", "../sub/page.htm", "sub", true},
      {"docs/chapters/install.htm", "../page.htm", "docs", true},
      {"docs/chapters/install.htm", "../../sub/page.htm", "sub", true},
      {"docs/chapters/install.htm", "../page.htm", "docs/chapters", false},
      {"index.htm", "sub/x/../page.htm", "sub", true},
      {"index.htm", "sub//page.htm", "sub", true},
      {"index.htm", "sub/page%2Ehtm", "sub", true},
      {"sub/index.htm", "../../page.htm", "", false},
      // Absolute locations start at the data directory.
      {"sub/index.htm", "/page.htm", "", true},
      {"other/index.htm", "/sub/page.htm", "sub", true},
      {"other/index.htm", "/other/../sub/page.htm", "sub", true},
      {"other/index.htm", "/other/sub/page.htm", "sub", false},
      // Other servers' pages are never local files.
      {"index.htm", "http://other/sub/page.htm", "sub", false},
      {"index.htm", "http://other/page.htm", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document + ": " + c.value + " against " + c.oldDirectory);
    const std::string bytes = "<p><a href=\"" + c.value + "\">x</a>\n";
    // Only the document is written, not the page it links to: a match is decided by paths, not by
    // what exists on disk.
    Write(c.document, bytes);
    // The data directory is spelled without its final slash here, because the expected target
    // below is built by adding "/page.htm".
    const std::string oldDirectory =
        c.oldDirectory.empty() ? tmp_.Path() + "www" : Site() + c.oldDirectory;
    // Queued for matches only, so a wrong match fails as an unexpected question and a missed one
    // as an answer left over.
    if (c.matches) host_.answers.push_back(LinkChangeAnswer::Skip());
    ui_.Acknowledge(kNoChange);
    // The host serves all cases, so the questions of the case before must go first.
    host_.questions.clear();
    Change(c.document, oldDirectory);
    // An assertion that stops the test, since the first question is read below.
    ASSERT_EQ(c.matches ? 1u : 0u, host_.questions.size());
    if (c.matches) {
      const LinkChangeQuestion& q = host_.questions[0];
      EXPECT_EQ(Site() + c.document, q.document);
      // The question shows a tidied tag, with the value in double quotes and a blank before the
      // ">". The value itself stays as written, character references included.
      EXPECT_EQ("<a href=\"" + c.value + "\" >", q.foundLink);
      // The target is the plain file: for "sub/page.htm#part" it ends in /sub/page.htm, without
      // the fragment.
      EXPECT_EQ(oldDirectory + "/page.htm", q.matchedTarget);
      EXPECT_EQ(Site() + "new/page.htm", q.proposedTarget);
    }
    EXPECT_EQ(bytes, Read(c.document));
  }
}

TEST_F(ReferenceChangeTest, ChangeReplacesOnlyTheValueAndYesKeepsIt) {
  Write("sub/page.htm", "moved");
  // Five links: double-quoted, unquoted, single-quoted, with a fragment, and with the slash and
  // the "#" written as character references. Odd spacing and letter case around them must survive.
  const std::string before =
      "<p><A  HREF = \"sub/page.htm\" download class=\"x\">one</A>\n"
      "<a href=sub/page.htm TARGET=\"_top\" >two</a><IMG SRC='sub/page.htm'  ALT = \"p\">\n"
      "<a href=\"sub/page.htm#end\">three</a><a href=\"sub&#47;page.htm&#35;e\">four</a>\n";
  // In the last link the whole path "sub&#47;page.htm" is replaced, while "&#35;e" is kept as
  // written, because it decodes to the start of a fragment.
  const std::string after =
      "<p><A  HREF = \"new/page.htm\" download class=\"x\">one</A>\n"
      "<a href=new/page.htm TARGET=\"_top\" >two</a><IMG SRC='new/page.htm'  ALT = \"p\">\n"
      "<a href=\"new/page.htm#end\">three</a><a href=\"new/page.htm&#35;e\">four</a>\n";
  const std::string document = Write("index.htm", before);
  for (int i = 0; i < 5; ++i) host_.answers.push_back(LinkChangeAnswer::Change("new/page.htm"));
  // Saving is asked once per document, after its last link, not once per change.
  ui_.Reply(Answer::Yes, "Save changes to " + document + "?");
  EXPECT_EQ(ChangeOutcome::GoOn, Change("index.htm", Site() + "sub"));
  EXPECT_EQ(after, Read("index.htm"));
  EXPECT_EQ(5, changer_.ChangedReferenceCount());
  EXPECT_EQ("Change Reference", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::Question, ui_.prompts.back().icon);
  EXPECT_EQ(MessageButtons::YesNo, ui_.prompts.back().buttons);
  // The chunk is shown again after a change, so the last one shown holds all five.
  EXPECT_EQ(after, host_.shownChunks.back());
  EXPECT_EQ((std::set<std::string>{"index.htm", "sub"}), Entries(Site()));
}

TEST_F(ReferenceChangeTest, ScanGoesOnRightAfterAShorterReplacement) {
  // The replacement is 22 bytes shorter: the next link starts right after it.
  const std::string document =
      Write("index.htm",
            "<a href=\"deep/er/and/deeper/page.htm\"><a href=\"deep/er/and/deeper/page.htm\">");
  // The first tag shrinks from 38 bytes to 21, so the second now starts at offset 21. A scan that
  // went on at 38 would land inside the second tag and miss it.
  host_.answers = {LinkChangeAnswer::Change("n/page.htm"), LinkChangeAnswer::Change("n/page.htm")};
  ui_.Reply(Answer::Yes, "Save changes to " + document + "?");
  Change("index.htm", Site() + "deep/er/and/deeper");
  EXPECT_EQ(2u, host_.questions.size());
  EXPECT_EQ("<a href=\"n/page.htm\"><a href=\"n/page.htm\">", Read("index.htm"));
}

TEST_F(ReferenceChangeTest, SkipOnEveryQuestionChangesNothing) {
  // Neither tag has the tidied form shown in questions, so writing that form back for a skipped
  // link would change these bytes.
  const std::string bytes = "<a  href = \"sub/page.htm\"   class=x>a</a>\r\n<a href=sub/page.htm>";
  Write("index.htm", bytes);
  host_.answers = {LinkChangeAnswer::Skip(), LinkChangeAnswer::Skip()};
  // No save question is scripted: with nothing changed there is nothing to save.
  ui_.Acknowledge(kNoChange);
  EXPECT_EQ(ChangeOutcome::GoOn, Change("index.htm", Site() + "sub"));
  EXPECT_EQ(bytes, Read("index.htm"));
  EXPECT_EQ(0, changer_.ChangedReferenceCount());
}

TEST_F(ReferenceChangeTest, EachQuestionShowsItsTagSelectedAsWritten) {
  // The accented letter takes two bytes and stands before the first tag, so offsets counted in
  // characters would select one byte too early. The link to x.htm does not match and must give no
  // selection.
  Write("index.htm",
        "<p>caf\xc3\xa9\r\n<A  HREF = \"sub/page.htm\">one</A><a href=x.htm>\n"
        "<img src=sub/page.htm>");
  host_.answers = {LinkChangeAnswer::Skip(), LinkChangeAnswer::Skip()};
  ui_.Acknowledge(kNoChange);
  Change("index.htm", Site() + "sub");
  // Selections hold the raw tag, unlike the tidied one in the question.
  EXPECT_EQ((std::vector<std::string>{"<A  HREF = \"sub/page.htm\">", "<img src=sub/page.htm>"}),
            host_.shownSelections);
}

TEST_F(ReferenceChangeTest, ChangeToTheSameValueIsNoChange) {
  const std::string bytes = "<a href=\"sub/page.htm\">";
  Write("index.htm", bytes);
  // The answer is a change, but the value equals the old one. It is neither counted nor followed
  // by a save question.
  host_.answers = {LinkChangeAnswer::Change("sub/page.htm")};
  ui_.Acknowledge(kNoChange);
  Change("index.htm", Site() + "sub");
  EXPECT_EQ(0, changer_.ChangedReferenceCount());
  EXPECT_EQ(bytes, Read("index.htm"));
}

TEST_F(ReferenceChangeTest, NoDiscardsOnlyThisDocumentsCount) {
  // An earlier run keeps five changes; the next run counts from 0 again.
  std::string fiveLinks;
  for (int i = 0; i < 5; ++i) fiveLinks += "<a href=\"sub/page.htm\">";
  const std::string earlier = Write("earlier.htm", fiveLinks);
  // One answer for each of the five links.
  for (int i = 0; i < 5; ++i) host_.answers.push_back(LinkChangeAnswer::Change("new/page.htm"));
  // The save question comes during the run, the count of changed links at its end.
  ui_.Reply(Answer::Yes, "Save changes to " + earlier + "?")
      .Acknowledge(
          "Changed 5 Link Reference(s).  Click on Reload Button to Display Changed "
          "References.");
  changer_.ChangeReferencesInFiles({earlier}, Site() + "sub", Site() + "new", "page.htm");
  // Makes sure there is an old count that the next run could wrongly carry on.
  ASSERT_EQ(5, changer_.ChangedReferenceCount());

  const std::string first = Write("a.htm", "<a href=\"sub/page.htm\">");
  const std::string second = Write("b.htm", "<a href=\"sub/page.htm\"><a href=\"sub/page.htm\">");
  const std::string third = Write("c.htm", "<a href=\"x.htm\">");
  // One change for a.htm and two for b.htm; c.htm has no matching link and takes none.
  host_.answers = {LinkChangeAnswer::Change("new/page.htm"),
                   LinkChangeAnswer::Change("new/page.htm"),
                   LinkChangeAnswer::Change("new/page.htm")};
  // Yes keeps the one change in a.htm and No drops the two in b.htm, so the total is 1, not 3 or
  // 0. The message about unchanged documents counts c.htm only: b.htm had changes, even though
  // they were not kept.
  ui_.Reply(Answer::Yes, "Save changes to " + first + "?")
      .Reply(Answer::No, "Save changes to " + second + "?")
      .Acknowledge("No Change made in 1 of the 3 documents searched.")
      .Acknowledge(
          "Changed 1 Link Reference(s).  Click on Reload Button to Display Changed "
          "References.");
  changer_.ChangeReferencesInFiles({first, second, third}, Site() + "sub", Site() + "new",
                                   "page.htm");
  EXPECT_EQ(1, changer_.ChangedReferenceCount());
  // The closing count has its own title and no icon, unlike the other messages.
  EXPECT_EQ("Change Link References", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::None, ui_.prompts.back().icon);
  EXPECT_EQ("<a href=\"new/page.htm\">", Read("a.htm"));
  EXPECT_EQ("<a href=\"sub/page.htm\"><a href=\"sub/page.htm\">", Read("b.htm"));
  // The busy state is switched off again by the end of the run.
  EXPECT_FALSE(host_.busyNow);
}

// The moved page of the issue: docs/guide.htm, linked as "../guide.htm" from
// docs/chapters/, now lives in docs/manual/.
TEST_F(ReferenceChangeTest, LinkWithDotDotToAMovedPageIsRewritten) {
  Write("docs/manual/guide.htm", "moved here");
  // Only the first link names docs/guide.htm. The second has the same "../" but resolves to
  // docs/index.htm, so a single question is expected.
  const std::string before =
      "<p><a href=\"../guide.htm#intro\">Guide</a> <a href=\"../index.htm\">up</a>\r\n";
  const std::string document = Write("docs/chapters/install.htm", before);
  // From docs/chapters/ the way goes up one step to docs/ and down into manual/.
  const std::string reference = RelativeReference(document, Site() + "docs/manual/guide.htm");
  EXPECT_EQ("../manual/guide.htm", reference);
  host_.answers = {LinkChangeAnswer::Change(reference)};
  ui_.Reply(Answer::Yes, "Save changes to " + document + "?");
  EXPECT_EQ(ChangeOutcome::GoOn, changer_.ChangeReferences(document, Site() + "docs",
                                                           Site() + "docs/manual", "guide.htm"));
  ASSERT_EQ(1u, host_.questions.size());
  EXPECT_EQ("<a href=\"../guide.htm#intro\" >", host_.questions[0].foundLink);
  EXPECT_EQ(Site() + "docs/guide.htm", host_.questions[0].matchedTarget);
  // The answer had no fragment: "#intro" is carried over from the old value.
  EXPECT_EQ(
      "<p><a href=\"../manual/guide.htm#intro\">Guide</a> <a href=\"../index.htm\">up</a>\r\n",
      Read("docs/chapters/install.htm"));
  EXPECT_EQ(1, changer_.ChangedReferenceCount());
}

// A moved file whose name the links write with escapes: the question names
// the files themselves, so that the proposed target can be taken as it is.
TEST_F(ReferenceChangeTest, EscapedNamesAreAskedAboutByTheirFiles) {
  // Both spellings decode to the same file, my dir/a b.htm, so both must match.
  const std::string before = "<a href=\"my%20dir/a%20b.htm\"><a href=\"my dir/a b.htm\">\n";
  const std::string document = Write("index.htm", before);
  host_.answers = {LinkChangeAnswer::Skip(), LinkChangeAnswer::Skip()};
  ui_.Acknowledge(kNoChange);
  // The link name is passed escaped but the directory plain. The name has to be decoded before it
  // is compared and before it goes into the targets below.
  changer_.ChangeReferences(document, Site() + "my dir", Site() + "new", "a%20b.htm");
  ASSERT_EQ(2u, host_.questions.size());
  for (const LinkChangeQuestion& question : host_.questions) {
    EXPECT_EQ(Site() + "my dir/a b.htm", question.matchedTarget);
    EXPECT_EQ(Site() + "new/a b.htm", question.proposedTarget);
  }
  EXPECT_EQ(before, Read("index.htm"));
}

// A run over many documents tells those without a change once, at the end.
TEST_F(ReferenceChangeTest, RunOverAFolderTellsTheUnchangedDocumentsOnce) {
  std::vector<std::string> files;
  for (const char* name : {"a.htm", "b.htm", "c.html", "d.htm"})
    files.push_back(Write(name, "<a href=\"other.htm\">"));
  // One document whose only link is skipped: nothing changes there either.
  files.push_back(Write("e.htm", "<a href=\"sub/page.htm\">"));
  host_.answers = {LinkChangeAnswer::Skip()};
  // Four documents have no matching link and the fifth has its link skipped; both kinds count as
  // unchanged.
  ui_.Acknowledge("No Change made in 5 of the 5 documents searched.");
  changer_.ChangeReferencesInFiles(files, Site() + "sub", Site() + "new", "page.htm");
  EXPECT_EQ(1u, ui_.prompts.size()) << "one message for the run";
  EXPECT_EQ("Change Reference", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::Information, ui_.prompts.back().icon);
  EXPECT_EQ(0, changer_.ChangedReferenceCount());

  // Changed in one of three: the unchanged are told, then the count.
  const std::string changed = Write("f.htm", "<a href=\"sub/page.htm\">");
  // Only f.htm, the middle one of three, has a matching link.
  host_.answers = {LinkChangeAnswer::Change("new/page.htm")};
  ui_.Reply(Answer::Yes, "Save changes to " + changed + "?")
      .Acknowledge("No Change made in 2 of the 3 documents searched.")
      .Acknowledge(
          "Changed 1 Link Reference(s).  Click on Reload Button to Display Changed "
          "References.");
  changer_.ChangeReferencesInFiles({files[0], changed, files[1]}, Site() + "sub", Site() + "new",
                                   "page.htm");
  EXPECT_EQ("<a href=\"new/page.htm\">", Read("f.htm"));

  // Cancelled in the second document: the first was searched, the rest not.
  const std::string cancelled = Write("g.htm", "<a href=\"sub/page.htm\">");
  host_.answers = {LinkChangeAnswer::CancelRun()};
  // The total is the number of documents searched, not the number given. The cancelled g.htm
  // counts as searched and unchanged, and the third document is not reached.
  ui_.Acknowledge("No Change made in 2 of the 2 documents searched.");
  changer_.ChangeReferencesInFiles({files[0], cancelled, files[1]}, Site() + "sub", Site() + "new",
                                   "page.htm");
}

TEST_F(ReferenceChangeTest, RunThatChangesNothingTellsNoCount) {
  const std::string document = Write("a.htm", "<a href=\"x.htm\">");
  // A list of one gets the plain message, not "1 of the 1".
  ui_.Acknowledge(kNoChange);
  changer_.ChangeReferencesInFiles({document}, Site() + "sub", Site() + "new", "page.htm");
  EXPECT_EQ(0, changer_.ChangedReferenceCount());
  // An empty list has nothing to report, so no message is scripted for it.
  changer_.ChangeReferencesInFiles({}, Site() + "sub", Site() + "new", "page.htm");
}

// 70 lines in three chunks of at most 30, with every kind of line ending.
std::string LongDocument(const std::string& link, const std::string& lastEnding) {
  std::string text;
  for (int line = 1; line <= 70; ++line) {
    const std::string ending = line == 70      ? lastEnding
                               : line % 3 == 0 ? "\r\n"
                               : line % 3 == 1 ? "\n"
                                               : "\r";
    if (line == 1 || line == 31 || line == 61 || line == 70) {
      text += "<li><a href=\"" + link + "\">line " + std::to_string(line) + "</a>" + ending;
    } else if (line == 30) {
      // Starts in the first chunk and ends in the second.
      text += "<a href=\"" + link + "\"" + ending;
    } else {
      text += "text of line " + std::to_string(line) + ending;
    }
  }
  return text;
}

TEST_F(ReferenceChangeTest, LongDocumentKeepsEveryLineAndItsEnding) {
  // The missing final newline is a case of its own: none may be added.
  for (const std::string lastEnding : {"", "\n", "\r\n"}) {
    SCOPED_TRACE("last line ending of " + std::to_string(lastEnding.size()) + " bytes");
    const std::string document = Write("long.htm", LongDocument("sub/page.htm", lastEnding));
    for (int i = 0; i < 4; ++i) host_.answers.push_back(LinkChangeAnswer::Change("new/page.htm"));
    ui_.Reply(Answer::Yes, "Save changes to " + document + "?");
    Change("long.htm", Site() + "sub");
    // The tag split between line 30 and 31 is not found and stays.
    std::string expected = LongDocument("new/page.htm", lastEnding);
    const std::string split = "<a href=\"new/page.htm\"\r\n";
    expected.replace(expected.find(split), split.size(), "<a href=\"sub/page.htm\"\r\n");
    EXPECT_EQ(expected, Read("long.htm"));
    EXPECT_EQ(4u, host_.questions.size());
    host_.questions.clear();
    // Shown: each of the three chunks as loaded, and again after each change.
    EXPECT_EQ(7u, host_.shownChunks.size());
    // The next round counts its chunks from zero again.
    host_.shownChunks.clear();
  }
}

TEST_F(ReferenceChangeTest, CancelKeepsTheRestOfTheDocument) {
  const std::string before = LongDocument("sub/page.htm", "\n");
  const std::string document = Write("long.htm", before);
  const std::string other = Write("other.htm", "<a href=\"sub/page.htm\">");
  host_.answers = {LinkChangeAnswer::Change("new/page.htm"), LinkChangeAnswer::CancelRun()};
  // Cancelling does not undo earlier answers: the change already made is still offered for saving
  // and counted.
  ui_.Reply(Answer::Yes, "Save changes to " + document + "?")
      .Acknowledge(
          "Changed 1 Link Reference(s).  Click on Reload Button to Display Changed "
          "References.");
  changer_.ChangeReferencesInFiles({document, other}, Site() + "sub", Site() + "new", "page.htm");
  std::string expected = before;
  // Replaces the first occurrence only; 12 is the length of "sub/page.htm".
  expected.replace(expected.find("sub/page.htm"), 12, "new/page.htm");
  // Everything after the point of cancelling must be in the saved file too, including the third
  // chunk, which holds two more links.
  EXPECT_EQ(expected, Read("long.htm"));
  // The run stops: the second document is not searched.
  EXPECT_EQ(2u, host_.questions.size());
  EXPECT_EQ("<a href=\"sub/page.htm\">", Read("other.htm"));
  EXPECT_EQ((std::set<std::string>{"long.htm", "other.htm"}), Entries(Site()));
}

TEST_F(ReferenceChangeTest, CancelBeforeAnyChangeTellsNoChange) {
  const std::string bytes = "<a href=\"sub/page.htm\">";
  Write("index.htm", bytes);
  host_.answers = {LinkChangeAnswer::CancelRun()};
  ui_.Acknowledge(kNoChange);
  // The caller gets Cancel, not GoOn, although the message is the same as for an unchanged
  // document.
  EXPECT_EQ(ChangeOutcome::Cancel, Change("index.htm", Site() + "sub"));
  EXPECT_EQ(bytes, Read("index.htm"));
}

TEST_F(ReferenceChangeTest, CopyTakesTheNextFreeNameAndLeavesWhatStoodThere) {
  const std::string document = Write("index.htm", "<a href=\"sub/page.htm\">");
  Write("~temp11.txt", "someone's file");
  const std::string victim = tmp_.Write("victim", "not to be written");
  // The second candidate name is a symbolic link to a file outside the data directory. Opening it
  // for writing would follow the link and overwrite that file.
  ASSERT_EQ(0, ::symlink(victim.c_str(), (Site() + "~temp22.txt").c_str()));
  std::set<std::string> duringQuestion;
  // Lists the directory while the question is open, the moment at which the working copy exists.
  // The hook refers to a local variable and must not outlive this test.
  host_.onQuestion = [&] { duringQuestion = Entries(Site()); };
  host_.answers = {LinkChangeAnswer::Change("new/page.htm")};
  ui_.Reply(Answer::Yes, "Save changes to " + document + "?");
  Change("index.htm", Site() + "sub");
  // Names 11 and 22 are taken, so the copy becomes ~temp33.txt.
  EXPECT_EQ((std::set<std::string>{"index.htm", "~temp11.txt", "~temp22.txt", "~temp33.txt"}),
            duringQuestion);
  EXPECT_EQ("<a href=\"new/page.htm\">", Read("index.htm"));
  EXPECT_EQ("someone's file", Read("~temp11.txt"));
  EXPECT_EQ("not to be written", tmp_.Read("victim"));
  // Only the run's own copy is gone; both entries that stood there before remain.
  EXPECT_EQ((std::set<std::string>{"index.htm", "~temp11.txt", "~temp22.txt"}), Entries(Site()));
}

TEST_F(ReferenceChangeTest, AsRootTheReplacedDocumentStaysItsOwners) {
  const std::optional<testing::OtherUser> other = testing::OtherUserIfRoot();
  if (!other) GTEST_SKIP() << "needs root and a user nobody: only root gives files away";
  const std::string document = Write("theirs.htm", "<a href=\"sub/page.htm\">");
  // A file that root creates belongs to root, so a replacement has to be given the old owner and
  // group explicitly.
  ASSERT_EQ(0, ::chown(document.c_str(), other->uid, other->gid));
  ASSERT_EQ(0, ::chmod(document.c_str(), 0600));
  host_.answers = {LinkChangeAnswer::Change("new/page.htm")};
  ui_.Reply(Answer::Yes, "Save changes to " + document + "?");
  Change("theirs.htm", Site() + "sub");
  EXPECT_EQ("<a href=\"new/page.htm\">", Read("theirs.htm"));
  struct stat st;
  ASSERT_EQ(0, ::stat(document.c_str(), &st));
  EXPECT_EQ(other->uid, st.st_uid);
  EXPECT_EQ(other->gid, st.st_gid);
  // The mask drops the file type and leaves the permission bits.
  EXPECT_EQ(0600u, st.st_mode & 07777);
}

TEST_F(ReferenceChangeTest, ReplacedDocumentKeepsItsModeAndALinkStaysALink) {
  const std::string real = Write("real.htm", "<a href=\"sub/page.htm\">");
  // Group-readable but closed to others, a mode that a newly created file would not get by chance
  // under a common umask.
  ASSERT_EQ(0, ::chmod(real.c_str(), 0640));
  const std::string linked = Site() + "linked.htm";
  const std::string target = tmp_.Write("elsewhere/target.htm", "<a href=\"../www/sub/page.htm\">");
  ASSERT_EQ(0, ::symlink(target.c_str(), linked.c_str()));

  host_.answers = {LinkChangeAnswer::Change("new/page.htm")};
  ui_.Reply(Answer::Yes, "Save changes to " + real + "?");
  Change("real.htm", Site() + "sub");
  struct stat st;
  ASSERT_EQ(0, ::stat(real.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
  EXPECT_EQ("<a href=\"new/page.htm\">", Read("real.htm"));

  // Links in the linked document are relative to the link's directory.
  host_.answers = {LinkChangeAnswer::Change("new/page.htm")};
  ui_.Reply(Answer::Yes, "Save changes to " + linked + "?");
  // The old directory is spelled with "../" as well: www/../www/sub is www/sub, which is also
  // where the link leads.
  changer_.ChangeReferences(linked, Site() + "../www/sub", Site() + "new", "page.htm");
  // lstat looks at the link itself, where stat would follow it and report the target.
  ASSERT_EQ(0, ::lstat(linked.c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // The new text went through the link into the file outside www/, instead of replacing the link
  // with a regular file.
  EXPECT_EQ("<a href=\"new/page.htm\">", tmp_.Read("elsewhere/target.htm"));
  EXPECT_EQ((std::set<std::string>{"linked.htm", "real.htm"}), Entries(Site()));
}

TEST_F(ReferenceChangeTest, NoKeepsTheDocument) {
  const std::string bytes = "<a href=\"sub/page.htm\">";
  const std::string document = Write("index.htm", bytes);
  host_.answers = {LinkChangeAnswer::Change("new/page.htm")};
  ui_.Reply(Answer::No, "Save changes to " + document + "?");
  // No refuses this document's changes but does not stop a run, so the outcome is GoOn, not
  // Cancel.
  EXPECT_EQ(ChangeOutcome::GoOn, Change("index.htm", Site() + "sub"));
  EXPECT_EQ(bytes, Read("index.htm"));
  EXPECT_EQ(0, changer_.ChangedReferenceCount());
  EXPECT_EQ(std::set<std::string>{"index.htm"}, Entries(Site()));
}

TEST_F(ReferenceChangeTest, DocumentThatCannotBeReadIsToldAndEndsTheRun) {
  Write("sub/page.htm", "x");
  const std::string later = Write("later.htm", "<a href=\"sub/page.htm\">");
  // The first message belongs to the run over the list, the second to the later call with a
  // directory as its document.
  ui_.Acknowledge("ERROR 53: File not found: " + Site() + "gone.htm")
      .Acknowledge("ERROR 75: Path/File access error: " + Site() + "sub");
  // later.htm holds a matching link but has no answer queued: the failure on gone.htm ends the run
  // before it, and no summary follows.
  changer_.ChangeReferencesInFiles({Site() + "gone.htm", later}, Site() + "sub", Site() + "new",
                                   "page.htm");
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts.front().icon);
  EXPECT_EQ("Change Reference", ui_.prompts.front().title);
  // A directory is no document.
  Change("sub", Site() + "sub");
  EXPECT_TRUE(host_.questions.empty());
  EXPECT_EQ((std::set<std::string>{"later.htm", "sub"}), Entries(Site()));
}

TEST(ReferenceChangeDeathTest, DirectoryWithoutWriteAccessLeavesTheDocument) {
  TempDir tmp;
  const std::string document = tmp.Write("ro/index.htm", "<a href=\"sub/page.htm\">");
  // The document stays readable, but no file can be created beside it, so the run fails before its
  // first question.
  ASSERT_EQ(0, ::chmod((tmp.Path() + "ro").c_str(), 0555));
  // The block runs in a child process, so giving up file access there does not affect other tests.
  // The parent sees only the exit code, so all checks are folded into it, failures recorded by the
  // host included. _Exit skips destructors, which is why the leftover answers are checked by hand.
  EXPECT_EXIT(
      {
        testing::DropFileAccessOverride();
        ScriptedInteraction ui;
        ScriptedHost host;
        ui.Acknowledge("ERROR 70: Permission denied: " + tmp.Path() + "ro/");
        ReferenceChanger changer(ui, host);
        ChangeOutcome outcome = changer.ChangeReferences(document, tmp.Path() + "ro/sub",
                                                         tmp.Path() + "new", "page.htm");
        bool ok = outcome == ChangeOutcome::Failed && ui.AnswersLeft() == 0 &&
                  host.questions.empty() && tmp.Read("ro/index.htm") == "<a href=\"sub/page.htm\">";
        std::_Exit(ok && !::testing::Test::HasFailure() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod((tmp.Path() + "ro").c_str(), 0755);
}

}  // namespace
}  // namespace velquin::webtrail
