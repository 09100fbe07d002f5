#include "webtrail/engine/html/buffer_link_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/scripted_interaction.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;

class BufferLinkReaderTest : public ::testing::Test {
 protected:
  ScriptedInteraction ui;
  BufferLinkReader reader{ui};
};

TEST_F(BufferLinkReaderTest, SelectsEachTagItReturns) {
  const std::string chunk =
      "<html>\r\n<p>See <a  href = \"sub/page.htm\">this</a>\r\n<img src=pic.gif alt=\"x\">\r\n";
  reader.LoadChunk(chunk);
  EXPECT_EQ(1, reader.ScanPosition());
  FoundLink link;
  EXPECT_EQ("<a href=\"sub/page.htm\" >", reader.FindNextLink(link));
  EXPECT_EQ("sub/", link.location);
  EXPECT_EQ("page.htm", link.name);
  EXPECT_EQ(static_cast<int64_t>(chunk.find("<a ")), reader.SelectionStart());
  EXPECT_EQ("<a  href = \"sub/page.htm\">", reader.SelectedText());
  // The scan position is 1-based and just past the tag's ">".
  EXPECT_EQ(reader.SelectionStart() + reader.SelectionLength() + 1, reader.ScanPosition());

  EXPECT_EQ("<img src=pic.gif alt=\"x\" >", reader.FindNextLink(link));
  EXPECT_EQ("pic.gif", link.name);
  EXPECT_EQ("<img src=pic.gif alt=\"x\">", reader.SelectedText());
  EXPECT_EQ("", reader.FindNextLink(link));
  EXPECT_EQ("pic.gif", link.name);
  EXPECT_EQ(static_cast<int64_t>(chunk.size()) + 1, reader.ScanPosition());
}

TEST_F(BufferLinkReaderTest, KeepsQueriesAndFragmentsAsTheValueHasThem) {
  reader.LoadChunk("<a href=cgi/run.pl?x=1><a href=\"#top\"><a href=\"page.htm#sec\">");
  FoundLink link;
  ASSERT_NE("", reader.FindNextLink(link));
  EXPECT_EQ("cgi/", link.location);
  EXPECT_EQ("run.pl?x=1", link.name);
  ASSERT_NE("", reader.FindNextLink(link));
  EXPECT_EQ("#top", link.name);
  ASSERT_NE("", reader.FindNextLink(link));
  EXPECT_EQ("page.htm", link.name);
}

TEST_F(BufferLinkReaderTest, SplitsTheValueAfterItsCharacterReferencesAndSelectsItAsWritten) {
  const std::string chunk =
      "<a href=\"page&#46;html\"><a href=\"d&#47;t.html\"><a href=\"t.html&#35;sec\">";
  reader.LoadChunk(chunk);
  struct Want {
    const char* written;
    const char* location;
    const char* name;
  };
  for (const Want& want : {Want{"<a href=\"page&#46;html\">", "", "page.html"},
                           Want{"<a href=\"d&#47;t.html\">", "d/", "t.html"},
                           Want{"<a href=\"t.html&#35;sec\">", "", "t.html"}}) {
    FoundLink link;
    ASSERT_NE("", reader.FindNextLink(link)) << want.written;
    EXPECT_EQ(want.location, link.location) << want.written;
    EXPECT_EQ(want.name, link.name) << want.written;
    EXPECT_EQ(want.written, reader.SelectedText());
  }
}

TEST_F(BufferLinkReaderTest, ReplacingTheSelectionLeavesTheScanPositionWhereItWas) {
  reader.LoadChunk("ab<a href=old.htm>cd<a href=next.htm>");
  FoundLink link;
  ASSERT_EQ("<a href=old.htm>", reader.FindNextLink(link));
  EXPECT_EQ(2, reader.SelectionStart());
  EXPECT_EQ(16, reader.SelectionLength());
  const int64_t scan = reader.ScanPosition();
  reader.ReplaceSelection("<a href=\"new/old.htm\">");
  EXPECT_EQ("ab<a href=\"new/old.htm\">cd<a href=next.htm>", reader.Text());
  EXPECT_EQ(scan, reader.ScanPosition());
  EXPECT_EQ(24, reader.SelectionStart());
  EXPECT_EQ(0, reader.SelectionLength());
  // The scan goes on at the same position in the changed text: here inside
  // the new tag, whose ">" is skipped as text.
  ASSERT_EQ("<a href=next.htm>", reader.FindNextLink(link));
  EXPECT_EQ("next.htm", link.name);
}

TEST_F(BufferLinkReaderTest, GetNextTagScansEveryTag) {
  reader.LoadChunk("x<p>y<a\r\nhref=z>");
  std::string tag;
  TagType type = TagType::A;
  ASSERT_TRUE(reader.GetNextTag(tag, type));
  EXPECT_EQ("<p>", tag);
  EXPECT_EQ(TagType::Other, type);
  EXPECT_EQ(1, reader.SelectionStart());
  EXPECT_EQ(3, reader.SelectionLength());
  ASSERT_TRUE(reader.GetNextTag(tag, type));
  EXPECT_EQ(TagType::Other, type);  // the name runs into the line break
  EXPECT_FALSE(reader.GetNextTag(tag, type));
}

TEST_F(BufferLinkReaderTest, AnUnclosedTagAtTheEndIsDropped) {
  reader.LoadChunk("<a href=x.htm>text<a href=\"split.htm\"\r\n");
  FoundLink link;
  ASSERT_EQ("<a href=x.htm>", reader.FindNextLink(link));
  EXPECT_EQ("", reader.FindNextLink(link));
  EXPECT_EQ("x.htm", link.name);
  // The selection marks where the unclosed tag began, and nothing more.
  EXPECT_EQ(18, reader.SelectionStart());
  EXPECT_EQ(0, reader.SelectionLength());
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(BufferLinkReaderTest, BadInputEndsQuietly) {
  FoundLink link;
  for (const std::string& chunk :
       {std::string(), std::string("<"), std::string(">>>"), std::string("\0<\0>\0", 5),
        std::string("\xff\xfe<a name=\xe9>"), std::string(2 << 20, '<')}) {
    reader.LoadChunk(chunk);
    EXPECT_EQ("", reader.FindNextLink(link));
  }
  reader.LoadChunk(std::string("<a href='q\0.htm'>", 17));
  ASSERT_NE("", reader.FindNextLink(link));
  EXPECT_EQ(std::string("q\0.htm", 6), link.name);
  // A scan position outside the buffer finds nothing.
  reader.LoadChunk("<a href=x>");
  reader.SetScanPosition(0);
  EXPECT_EQ("", reader.FindNextLink(link));
  reader.SetScanPosition(50);
  EXPECT_EQ("", reader.FindNextLink(link));
  reader.SetScanPosition(1);
  EXPECT_EQ("<a href=x>", reader.FindNextLink(link));
}

TEST_F(BufferLinkReaderTest, LoadingAChunkStartsOver) {
  reader.LoadChunk("<a href=one.htm>");
  FoundLink link;
  ASSERT_NE("", reader.FindNextLink(link));
  reader.LoadChunk("   <img src=two.gif>");
  EXPECT_EQ(1, reader.ScanPosition());
  EXPECT_EQ(0, reader.SelectionStart());
  EXPECT_EQ(0, reader.SelectionLength());
  ASSERT_NE("", reader.FindNextLink(link));
  EXPECT_EQ("two.gif", link.name);
  EXPECT_EQ(3, reader.SelectionStart());
}

}  // namespace
}  // namespace velquin::webtrail
