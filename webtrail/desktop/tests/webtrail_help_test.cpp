// Webtrail's help file: its keywords and anchors, and the help window opened
// at a topic; a missing file is told.
#include "webtrail/desktop/help/webtrail_help.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QWidget>
#include <set>

#include "platform/directories.h"
#include "platform/qt/help_window.h"
#include "platform/testing/scripted_interaction.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;

// The path is built from string literals joined at compile time, so the build has to define the
// directory as a quoted string. These tests read the source file itself; only the last test looks
// at the copy beside the program.
const std::string kSourceHelpFile = WEBTRAIL_DESKTOP_SOURCE_DIR "/help/srvmain.html";

QString HelpText() {
  QFile file(QString::fromStdString(kSourceHelpFile));
  // EXPECT and not ASSERT, because a fatal assertion can only return from a void function. When
  // the file does not open, the test is marked as failed and the caller goes on with an empty
  // text.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kSourceHelpFile;
  return QString::fromUtf8(file.readAll());
}

TEST(WebtrailHelp, PartialKeywordsFindTheirTopics) {
  struct Case {
    const char* asked;
    const char* anchor;
  };
  const Case cases[] = {
      {"Velquin Webtrail", "webtrail"},
      {"Customizing Webtrail View Preferences", "view-preferences"},
      {"Changing Webtrail File Editors", "file-editors"},
      {"Changing Links between HTML Documents", "change-links"},
      {"changing webtrail file EDITORS", "file-editors"},
      {"Velquin", "webtrail"},
      {"print", "printing"},       // "Printer Setup" comes first and shares the topic
      {"Link", "link-detail"},     // the first keyword that begins so
      {"Link Tree", "link-tree"},  // an equal keyword wins over a longer one
      {"", "search"},              // the keyword index, as a search opens it
      {"Nothing like it", "search"},
      {"Webtrail", "search"},  // begins no keyword
  };
  // All the cases share this one line, so the asked text is added to the message to tell which one
  // failed.
  for (const Case& c : cases) EXPECT_EQ(c.anchor, HelpAnchorFor(c.asked)) << c.asked;
}

TEST(WebtrailHelp, TheFileHoldsEveryAnchorAndItsIndexEveryKeyword) {
  const QString text = HelpText();
  std::set<QString> anchors;
  // The patterns match the raw text and not parsed HTML: an anchor counts only when written
  // exactly as <a name="...">, with no other attribute and in lower case.
  const QRegularExpression anchor("<a name=\"([^\"]+)\">");
  for (const QRegularExpressionMatch& m : anchor.globalMatch(text)) anchors.insert(m.captured(1));
  for (const char* name : {kHelpContentsAnchor, kHelpSearchAnchor})
    EXPECT_TRUE(anchors.count(name)) << name;
  // Every link of the file leads to an anchor of it.
  const QRegularExpression link("<a href=\"#([^\"]+)\">");
  for (const QRegularExpressionMatch& m : link.globalMatch(text))
    EXPECT_TRUE(anchors.count(m.captured(1))) << "no anchor " << m.captured(1).toStdString();

  // Everything from this anchor to the end of the file is taken as the index, so link lists in
  // earlier topics are not counted as index entries.
  const int index = text.indexOf("<a name=\"search\">");
  ASSERT_GE(index, 0);
  const QString indexPart = text.mid(index);
  std::set<QString> listed;
  // The first capture is the anchor and the second the keyword. They are joined the other way
  // round, as in "Link Tree#link-tree", the same form that the known set is given below.
  const QRegularExpression entry("<li><a href=\"#([^\"]+)\">([^<]+)</a></li>");
  for (const QRegularExpressionMatch& m : entry.globalMatch(indexPart))
    listed.insert(m.captured(2) + "#" + m.captured(1));
  std::set<QString> known;
  for (const HelpKeyword& keyword : HelpKeywords()) {
    known.insert(QString(keyword.keyword) + "#" + keyword.anchor);
    EXPECT_TRUE(anchors.count(keyword.anchor)) << keyword.keyword;
  }
  // Comparing whole sets works in both directions: a keyword the file does not list fails, and so
  // does an index line that the lookup does not know.
  EXPECT_EQ(known, listed) << "the file's keyword index and the lookup disagree";
}

class HelpWindowTest : public ::testing::Test {
 protected:
  QWidget mainWindow_;
  ScriptedInteraction ui_;
};

TEST_F(HelpWindowTest, OpensAtTheContentsTheIndexAndATopic) {
  WebtrailHelp help(ui_, &mainWindow_, kSourceHelpFile);
  // The window is made by the first show call and not by the constructor.
  EXPECT_EQ(nullptr, help.window());

  ASSERT_TRUE(help.showContents());
  HelpWindow* window = help.window();
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ("Webtrail Help", window->windowTitle());
  EXPECT_EQ("contents", window->browser()->source().fragment());
  QScrollBar* scroll = window->browser()->verticalScrollBar();
  // The scroll positions are compared as well as the fragments, since a fragment alone would not
  // prove that the view moved.
  const int contents = scroll->value();

  ASSERT_TRUE(help.showKeyword("Changing Links between HTML Documents"));
  EXPECT_EQ(window, help.window()) << "one help window";
  EXPECT_EQ("change-links", window->browser()->source().fragment());
  const int topic = scroll->value();
  EXPECT_GT(topic, contents + 100) << "scrolled to the topic";

  ASSERT_TRUE(help.showSearch());
  EXPECT_EQ("search", window->browser()->source().fragment());
  // This holds only while the index stands below the change-links topic in the file.
  EXPECT_GT(scroll->value(), topic) << "the index is the last part";
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(HelpWindowTest, AMissingHelpFileIsTold) {
  const std::string missing = "/nonexistent/velquin/srvmain.html";
  WebtrailHelp help(ui_, &mainWindow_, missing);
  // The expected message is set up first, because it is told during the showKeyword call.
  ui_.Acknowledge(MissingHelpFileMessage(missing));
  EXPECT_FALSE(help.showKeyword("Velquin Webtrail"));
  ASSERT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ("Webtrail", ui_.prompts[0].title);
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts[0].icon);
  // Either no window was made or it was left hidden; both are accepted.
  EXPECT_TRUE(help.window() == nullptr || !help.window()->isVisible());
}

TEST(WebtrailHelpFile, LiesBesideTheProgram) {
  EXPECT_EQ(ProgramDirectory() + kHelpFileName, WebtrailHelpFile());
  QFile copy(QString::fromStdString(WebtrailHelpFile()));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  // The source text goes through QString and back to bytes, so the two are equal only if the file
  // is valid UTF-8.
  EXPECT_EQ(HelpText().toUtf8(), copy.readAll()) << "the build copies the current file";
}

}  // namespace
}  // namespace velquin::webtrail
