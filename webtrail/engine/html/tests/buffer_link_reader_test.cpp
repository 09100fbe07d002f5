/*
 * Checks the reader that looks for links in a chunk of HTML held in memory and makes each tag it
 * finds the current selection. The tests load a chunk, step through it with FindNextLink or
 * GetNextTag, and compare the returned tag and link parts with the selection and scan position
 * left behind. Selection offsets count from 0 and scan positions from 1, so comparing the two
 * takes an added 1. Loading a chunk resets both. A search that finds no link returns an empty
 * string and leaves the caller's link as it was.
 */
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
  // Declared before reader_, which is constructed from it: members are initialised in the order of
  // their declaration.
  ScriptedInteraction ui_;
  BufferLinkReader reader_{ui_};
};

TEST_F(BufferLinkReaderTest, SelectsEachTagItReturns) {
  const std::string chunk =
      "<html>\r\n<p>See <a  href = \"sub/page.htm\">this</a>\r\n<img src=pic.gif alt=\"x\">\r\n";
  reader_.LoadChunk(chunk);
  EXPECT_EQ(1, reader_.ScanPosition());
  FoundLink link;
  // The returned tag has its spacing normalised, while the selection covers the bytes as they
  // stand in the chunk. Here it starts at 15 and is 26 long, so the scan position becomes 42.
  EXPECT_EQ("<a href=\"sub/page.htm\" >", reader_.FindNextLink(link));
  EXPECT_EQ("sub/", link.location);
  EXPECT_EQ("page.htm", link.name);
  EXPECT_EQ(static_cast<int64_t>(chunk.find("<a ")), reader_.SelectionStart());
  EXPECT_EQ("<a  href = \"sub/page.htm\">", reader_.SelectedText());
  // The scan position is 1-based and just past the tag's ">".
  EXPECT_EQ(reader_.SelectionStart() + reader_.SelectionLength() + 1, reader_.ScanPosition());

  EXPECT_EQ("<img src=pic.gif alt=\"x\" >", reader_.FindNextLink(link));
  EXPECT_EQ("pic.gif", link.name);
  EXPECT_EQ("<img src=pic.gif alt=\"x\">", reader_.SelectedText());
  EXPECT_EQ("", reader_.FindNextLink(link));
  EXPECT_EQ("pic.gif", link.name);
  // With no link left, the scan has run through the chunk and stands one past its last byte,
  // counted from 1.
  EXPECT_EQ(static_cast<int64_t>(chunk.size()) + 1, reader_.ScanPosition());
}

TEST_F(BufferLinkReaderTest, KeepsQueriesAndFragmentsAsTheValueHasThem) {
  // A query stays in the name and a value that begins with "#" is kept whole, but a fragment
  // behind a name is cut off. The stream reader treats the first two differently: it cuts the
  // query and names the document.
  reader_.LoadChunk("<a href=cgi/run.pl?x=1><a href=\"#top\"><a href=\"page.htm#sec\">");
  FoundLink link;
  ASSERT_NE("", reader_.FindNextLink(link));
  EXPECT_EQ("cgi/", link.location);
  EXPECT_EQ("run.pl?x=1", link.name);
  ASSERT_NE("", reader_.FindNextLink(link));
  EXPECT_EQ("#top", link.name);
  ASSERT_NE("", reader_.FindNextLink(link));
  EXPECT_EQ("page.htm", link.name);
}

TEST_F(BufferLinkReaderTest, SplitsTheValueAfterItsCharacterReferencesAndSelectsItAsWritten) {
  const std::string chunk =
      "<a href=\"page&#46;html\"><a href=\"d&#47;t.html\"><a href=\"t.html&#35;sec\">";
  reader_.LoadChunk(chunk);
  struct Want {
    const char* written;
    const char* location;
    const char* name;
  };
  for (const Want& want : {Want{"<a href=\"page&#46;html\">", "", "page.html"},
                           Want{"<a href=\"d&#47;t.html\">", "d/", "t.html"},
                           Want{"<a href=\"t.html&#35;sec\">", "", "t.html"}}) {
    FoundLink link;
    ASSERT_NE("", reader_.FindNextLink(link)) << want.written;
    EXPECT_EQ(want.location, link.location) << want.written;
    EXPECT_EQ(want.name, link.name) << want.written;
    // The references stay undecoded in the selection, which has to cover exactly the bytes a
    // replacement would take out.
    EXPECT_EQ(want.written, reader_.SelectedText());
  }
}

TEST_F(BufferLinkReaderTest, ReplacingTheSelectionLeavesTheScanPositionWhereItWas) {
  reader_.LoadChunk("ab<a href=old.htm>cd<a href=next.htm>");
  FoundLink link;
  ASSERT_EQ("<a href=old.htm>", reader_.FindNextLink(link));
  EXPECT_EQ(2, reader_.SelectionStart());
  EXPECT_EQ(16, reader_.SelectionLength());
  const int64_t scan = reader_.ScanPosition();
  reader_.ReplaceSelection("<a href=\"new/old.htm\">");
  EXPECT_EQ("ab<a href=\"new/old.htm\">cd<a href=next.htm>", reader_.Text());
  // A tag of 16 bytes at offset 2 gives way to one of 22, so the empty selection lands at 2 + 22 =
  // 24, while the scan position stays at 2 + 16 + 1 = 19.
  EXPECT_EQ(scan, reader_.ScanPosition());
  EXPECT_EQ(24, reader_.SelectionStart());
  EXPECT_EQ(0, reader_.SelectionLength());
  // The scan goes on at the same position in the changed text: here inside
  // the new tag, whose ">" is skipped as text.
  ASSERT_EQ("<a href=next.htm>", reader_.FindNextLink(link));
  EXPECT_EQ("next.htm", link.name);
}

TEST_F(BufferLinkReaderTest, GetNextTagScansEveryTag) {
  reader_.LoadChunk("x<p>y<a\r\nhref=z>");
  std::string tag;
  // Starts as A, so that the check for Other shows that the call has set it.
  TagType type = TagType::A;
  ASSERT_TRUE(reader_.GetNextTag(tag, type));
  EXPECT_EQ("<p>", tag);
  EXPECT_EQ(TagType::Other, type);
  EXPECT_EQ(1, reader_.SelectionStart());
  EXPECT_EQ(3, reader_.SelectionLength());
  ASSERT_TRUE(reader_.GetNextTag(tag, type));
  EXPECT_EQ(TagType::Other, type);  // the name runs into the line break
  EXPECT_FALSE(reader_.GetNextTag(tag, type));
}

TEST_F(BufferLinkReaderTest, AnUnclosedTagAtTheEndIsDropped) {
  reader_.LoadChunk("<a href=x.htm>text<a href=\"split.htm\"\r\n");
  FoundLink link;
  ASSERT_EQ("<a href=x.htm>", reader_.FindNextLink(link));
  EXPECT_EQ("", reader_.FindNextLink(link));
  EXPECT_EQ("x.htm", link.name);
  // The selection marks where the unclosed tag began, and nothing more.
  EXPECT_EQ(18, reader_.SelectionStart());
  EXPECT_EQ(0, reader_.SelectionLength());
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(BufferLinkReaderTest, BadInputEndsQuietly) {
  FoundLink link;
  for (const std::string& chunk :
       {std::string(), std::string("<"), std::string(">>>"), std::string("\0<\0>\0", 5),
        std::string("\xff\xfe<a name=\xe9>"), std::string(2 << 20, '<')}) {
    reader_.LoadChunk(chunk);
    EXPECT_EQ("", reader_.FindNextLink(link));
  }
  // The length is passed because the literal holds a NUL, at which a plain C string would end.
  reader_.LoadChunk(std::string("<a href='q\0.htm'>", 17));
  ASSERT_NE("", reader_.FindNextLink(link));
  EXPECT_EQ(std::string("q\0.htm", 6), link.name);
  // A scan position outside the buffer finds nothing.
  reader_.LoadChunk("<a href=x>");
  reader_.SetScanPosition(0);
  EXPECT_EQ("", reader_.FindNextLink(link));
  reader_.SetScanPosition(50);
  EXPECT_EQ("", reader_.FindNextLink(link));
  // The two searches from outside the buffer must not spoil the reader: a valid position finds the
  // link again.
  reader_.SetScanPosition(1);
  EXPECT_EQ("<a href=x>", reader_.FindNextLink(link));
}

TEST_F(BufferLinkReaderTest, LoadingAChunkStartsOver) {
  reader_.LoadChunk("<a href=one.htm>");
  FoundLink link;
  ASSERT_NE("", reader_.FindNextLink(link));
  reader_.LoadChunk("   <img src=two.gif>");
  EXPECT_EQ(1, reader_.ScanPosition());
  EXPECT_EQ(0, reader_.SelectionStart());
  EXPECT_EQ(0, reader_.SelectionLength());
  ASSERT_NE("", reader_.FindNextLink(link));
  EXPECT_EQ("two.gif", link.name);
  EXPECT_EQ(3, reader_.SelectionStart());
}

}  // namespace
}  // namespace velquin::webtrail
