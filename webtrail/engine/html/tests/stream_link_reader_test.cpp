/*
 * Checks the reader that takes links out of an HTML file read from disk in blocks. Most tests
 * write a document into a temporary directory, open it and call FindNextLink or FindNextLinkParts
 * until no link is left, then compare the tags and link parts. Others drive the shared stop flag,
 * directly or from inside a yield, to see that reading ends early and can be taken up again.
 * Random documents are also compared with two independent readings: a reader that goes byte by
 * byte, and one that collects anchors alone.
 */
#include "webtrail/engine/html/stream_link_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/engine/html/reading_limits.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/testing/one_byte_link_reader.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// One step of a reading: the tag as returned, with normalised spacing, and the link taken from it.
// Keeping both together lets whole readings be compared as vectors.
struct Read {
  std::string tag;
  FoundLink link;
};

// A link of the four parts that these tests compare.
FoundLink Parts(std::string protocol, std::string host, std::string location, std::string name) {
  FoundLink link;
  link.protocol = std::move(protocol);
  link.host = std::move(host);
  link.location = std::move(location);
  link.name = std::move(name);
  return link;
}

// Only these four parts and the tag count. A difference in another field of the link, such as the
// fragment, goes unnoticed here and is covered by the tests that use LinkPartViews.
bool operator==(const Read& a, const Read& b) {
  return a.tag == b.tag && a.link.protocol == b.link.protocol && a.link.host == b.link.host &&
         a.link.location == b.link.location && a.link.name == b.link.name;
}

// GoogleTest prints the values of a failed comparison with this operator; without it, it would
// show them as raw bytes.
std::ostream& operator<<(std::ostream& out, const Read& r) {
  return out << "{" << r.tag << " | " << r.link.protocol << " | " << r.link.host << " | "
             << r.link.location << " | " << r.link.name << "}";
}

// Reads on until the returned tag is empty. That is also what a closed reader or a raised stop
// flag gives, so an empty result does not by itself show that the document was read to its end.
std::vector<Read> ReadAll(StreamLinkReader& reader, const std::string& path) {
  std::vector<Read> found;
  for (;;) {
    // A fresh one for each call, because a call that finds nothing leaves the link untouched and
    // parts of an earlier link must not show through.
    Read next;
    next.tag = reader.FindNextLink(path, next.link);
    if (next.tag.empty()) return found;
    found.push_back(next);
  }
}

class StreamLinkReaderTest : public ::testing::Test {
 protected:
  std::vector<Read> ReadDocument(const std::string& bytes, const std::string& name = "doc.htm") {
    const std::string path = dir_.Write(name, bytes);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
    // function that returns one. When the file does not open, the reading that follows is merely
    // empty.
    EXPECT_EQ(0, reader_.Open(path));
    std::vector<Read> found = ReadAll(reader_, path);
    reader_.Close();
    return found;
  }
  std::vector<std::string> Names(const std::string& bytes) {
    std::vector<std::string> names;
    for (const Read& r : ReadDocument(bytes)) names.push_back(r.link.name);
    return names;
  }

  ScriptedInteraction ui_;
  // The reader sees later changes of this flag, so a test can stop a reading under way by setting
  // it. It and ui_ are declared before reader_, which is constructed from both.
  bool stop_ = false;
  StreamLinkReader reader_{ui_, stop_};
  TempDir dir_;
};

TEST_F(StreamLinkReaderTest, FindsTheLinkOfEachKindOfTag) {
  const std::vector<Read> found = ReadDocument(
      "<html><body background=\"b.gif\">\n<p>Text <a href = \"x.htm\">x</a>\n"
      "<IMG SRC=pic.gif ALT=\"a picture\"><table><tr><td>cell</td></tr></table>\n"
      "<a name=\"top\">no link</a> a lone > here\n"
      "<A HREF=\"http://host/a/b.htm\">remote</A><a href=\"mailto:someone\">mail</a>");
  // Eight tags open an element here beyond those with links, but the count shows that "<a
  // name=...>", the table tags and a lone ">" yield nothing. Links come in the order of the
  // document.
  ASSERT_EQ(5u, found.size());
  EXPECT_EQ((Read{"<body background=\"b.gif\" >", Parts("", "", "", "b.gif")}), found[0]);
  // The spaces around "=" are gone and one follows the closing quote: the tag is returned
  // normalised, not as written.
  EXPECT_EQ((Read{"<a href=\"x.htm\" >", Parts("", "", "", "x.htm")}), found[1]);
  EXPECT_EQ((Read{"<IMG SRC=pic.gif ALT=\"a picture\" >", Parts("", "", "", "pic.gif")}), found[2]);
  EXPECT_EQ((Read{"<A HREF=\"http://host/a/b.htm\" >", Parts("http", "host", "/a/", "b.htm")}),
            found[3]);
  // A value with a scheme but no "//" is not split; it stays whole in the name.
  EXPECT_EQ((Read{"<a href=\"mailto:someone\" >", Parts("", "", "", "mailto:someone")}), found[4]);
}

TEST_F(StreamLinkReaderTest, LinkValuesAsTraversalSeesThem) {
  struct Case {
    std::string document;
    std::vector<std::string> locationAndName;  // location, name, location, name ...
  };
  const std::vector<Case> cases{
      // Into the same document: named by the document, with an empty location.
      {"<a href=\"#top\">", {"", "doc.htm"}},
      {"<a href=\"#a/b\">", {"", "doc.htm"}},
      {"<a href=\"page.htm#sec\">", {"", "page.htm"}},
      {"<a href=\"cgi/run.pl?x=1\">", {"cgi/", "run.pl"}},
      {"<a href=\"run.pl?x#y\">", {"", "run.pl"}},
      {"<a href=\"?only\">", {"", "?only"}},
      {"<a href=\"sub/\">", {"sub/", "<default>"}},
      {"<a href=\"../x.htm\">", {"../", "x.htm"}},
      // An unquoted value stops before the next attribute.
      {"<img src=pic.gif alt=\"x\">", {"", "pic.gif"}},
      {"<a href=a.htm target=\"_top\">", {"", "a.htm"}},
      // Single quotes hold a value; line breaks and tabs in it are dropped.
      {"<a href='sub/x y.htm'>", {"sub/", "x y.htm"}},
      {"<a href=\"sub/\r\nlong\tname.htm\">", {"sub/", "longname.htm"}},
      // A tag broken right after its name is no anchor.
      {"<a\nhref=\"x.htm\">", {}},
      {"<a href=\"x.htm\"\n>", {"", "x.htm"}},
      {"<p><table><form action=\"do.pl\"><a name=x>", {}},
      {"<a href=\"\">", {"", "<default>"}},
  };
  // Location and name of each link go into one flat list, so a document without links must give an
  // empty list, and a link too many shows up as two entries more.
  for (const Case& c : cases) {
    std::vector<std::string> parts;
    for (const Read& r : ReadDocument(c.document)) {
      parts.push_back(r.link.location);
      parts.push_back(r.link.name);
    }
    EXPECT_EQ(c.locationAndName, parts) << c.document;
  }
}

TEST_F(StreamLinkReaderTest, LinkPartsFragmentsAndQueriesAsTraversalReadsThem) {
  struct Case {
    std::string value;
    std::vector<std::string> parts;  // protocol, host, location, name, fragment
    // Empty by default, so the cases that leave it out also check that no query is reported.
    std::string query = "";          // what the name was cut before at its "?"
  };
  const std::vector<Case> cases{
      // Paths of no more than 8 and 16 bytes and longer ones, with and without a scheme,
      // "#" or "?".
      {"a.htm", {"", "", "", "a.htm", ""}},
      {"img/p1.gif", {"", "", "img/", "p1.gif", ""}},
      {"dir3/page123.htm", {"", "", "dir3/", "page123.htm", ""}},
      {"/long/directory/with/parts/f.htm", {"", "", "/long/directory/with/parts/", "f.htm", ""}},
      {"long/directory/with/parts/f.htm?q",
       {"", "", "long/directory/with/parts/", "f.htm", ""},
       "?q"},
      {"http://h/x/y.htm#s", {"http", "h", "/x/", "y.htm", "s"}},
      {"page.htm#sec", {"", "", "", "page.htm", "sec"}},
      {"run.pl?x=1#y#z", {"", "", "", "run.pl", "y#z"}, "?x=1"},
      {"http://h/page.php?id=3&b=%20#top", {"http", "h", "/", "page.php", "top"}, "?id=3&b=%20"},
      // A "?" that begins the name or stands in a folder is kept in the parts.
      {"http://h/dir/?id=3", {"http", "h", "/dir/", "?id=3", ""}},
      {"http://h/find?q=a/b", {"http", "h", "/find?q=a/", "b", ""}},
      {"#top", {"", "", "", "doc.htm", "top"}},
      {"mailto:someone@example.org", {"", "", "", "mailto:someone@example.org", ""}},
      // Character references are decoded before the value is split, as a
      // browser does; escapes stay for the lookup, and line breaks that a
      // reference gives are dropped.
      {"page&#46;html", {"", "", "", "page.html", ""}},
      {"d&#47;t.html", {"", "", "d/", "t.html", ""}},
      {"t.html&#35;sec", {"", "", "", "t.html", "sec"}},
      {"a&amp;b.htm?x=1&amp;y=2", {"", "", "", "a&b.htm", ""}, "?x=1&y=2"},
      {"http&#58;//h/x&#x2F;y.htm", {"http", "h", "/x/", "y.htm", ""}},
      {"a&amp;amp;b%20c.htm", {"", "", "", "a&amp;b%20c.htm", ""}},
      {"sub/long&#10;name&#9;.htm", {"", "", "sub/", "longname.htm", ""}},
      {"&#35;top", {"", "", "", "doc.htm", "top"}},
  };
  for (const Case& c : cases) {
    // The value is wrapped in a tag with another attribute in front, and the file is named
    // doc.htm, which is the name expected for values that are only a fragment. For
    // "run.pl?x=1#y#z" the first "#" ends the part before the fragment, giving "y#z", and the name
    // is then cut at its "?", leaving "run.pl" and "?x=1".
    const std::string path = dir_.Write("doc.htm", "<p><a class=x href=\"" + c.value + "\"></a>");
    ASSERT_EQ(0, reader_.Open(path));
    LinkPartViews link;
    ASSERT_TRUE(reader_.FindNextLinkParts(path, link)) << c.value;
    // The views are copied into strings before the next call on the reader, so the comparison does
    // not depend on how long they stay valid.
    const std::vector<std::string> parts{std::string(link.protocol), std::string(link.host),
                                         std::string(link.location), std::string(link.name),
                                         std::string(link.fragment)};
    EXPECT_EQ(c.parts, parts) << c.value;
    EXPECT_EQ(c.query, link.query) << c.value;
    EXPECT_FALSE(link.resource) << c.value;
    // The closing tag and the "<p>" carry no link, so a second call must find nothing, even where
    // the value holds decoded "#" or "/" characters.
    EXPECT_FALSE(reader_.FindNextLinkParts(path, link)) << c.value;
    reader_.Close();
  }
}

TEST_F(StreamLinkReaderTest, ADocumentPathNamesTheDocumentForFragments) {
  // The name comes from the last part of the path given to the search. The folder "sub dir" is not
  // put into the location, which stays empty, and the space in the name is kept as it is.
  const std::string path = dir_.Write("sub dir/Page One.htm", "<a href=#x><a href='#y'>");
  ASSERT_EQ(0, reader_.Open(path));
  const std::vector<Read> found = ReadAll(reader_, path);
  ASSERT_EQ(2u, found.size());
  EXPECT_EQ("Page One.htm", found[0].link.name);
  EXPECT_EQ("", found[0].link.location);
  EXPECT_EQ("Page One.htm", found[1].link.name);
}

TEST_F(StreamLinkReaderTest, TheOutputsStayUntouchedWhenNoLinkIsLeft) {
  const std::string path = dir_.Write("doc.htm", "<p>text<a name=x>");
  ASSERT_EQ(0, reader_.Open(path));
  // Filled with recognisable values first, since an untouched output could not be told from a
  // cleared one if it began empty.
  FoundLink link = Parts("p", "h", "l", "n");
  EXPECT_EQ("", reader_.FindNextLink(path, link));
  EXPECT_EQ("n", link.name);
  EXPECT_EQ("l", link.location);
  // Asking again after the end gives the same answer.
  EXPECT_EQ("", reader_.FindNextLink(path, link));
}

TEST_F(StreamLinkReaderTest, BadInputEndsQuietly) {
  std::string binary;
  std::mt19937 random(5);
  // A fixed seed makes the same 300000 bytes on each run. The cast keeps the low eight bits, so
  // "<", ">" and NUL turn up among them.
  for (int i = 0; i < 300000; ++i) binary.push_back(static_cast<char>(random()));

  EXPECT_TRUE(ReadDocument("").empty());
  EXPECT_TRUE(ReadDocument("no tags at all, only > and text").empty());
  // "<" without a later ">" ends the document, also when it follows a link.
  EXPECT_EQ((std::vector<std::string>{"a.htm"}), Names("<a href=a.htm><a href=b.htm"));
  EXPECT_TRUE(ReadDocument("<").empty());
  // An open quote runs to the ">" that ends the tag.
  EXPECT_EQ((std::vector<std::string>{"open.htm", "next.htm"}),
            Names("<a href=\"open.htm><a href=next.htm>"));
  EXPECT_EQ((std::vector<std::string>{std::string("n\0l.htm", 7)}),
            Names(std::string("\0\0<a href=n\0l.htm>\0", 19)));
  EXPECT_EQ((std::vector<std::string>{"\xe9t\xe9.htm", "\xff\xfe"}),
            Names("<a href=\"\xe9t\xe9.htm\">\x80\x81<img src=\xff\xfe>"));
  ReadDocument(binary);  // any result, but it ends

  // One line of 8 MB with a link at its start, middle and end.
  std::string line(8 << 20, 'x');
  // Each tag is 14 bytes and replaces 14 bytes of text, so the line keeps its length, and the last
  // tag ends exactly with the file.
  line.replace(0, 14, "<a href=1.htm>");
  line.replace(line.size() / 2, 14, "<a href=2.htm>");
  line.replace(line.size() - 14, 14, "<a href=3.htm>");
  EXPECT_EQ((std::vector<std::string>{"1.htm", "2.htm", "3.htm"}), Names(line));
  // A tag of many megabytes.
  EXPECT_EQ((std::vector<std::string>{"big.htm"}),
            Names("<a href=big.htm " + std::string(3 << 20, 'y') + ">"));
}

TEST_F(StreamLinkReaderTest, OpenReportsTheError) {
  // A failed Open returns the errno value and leaves the reader closed; a search on a closed
  // reader is allowed and finds nothing.
  EXPECT_EQ(ENOENT, reader_.Open(dir_.Path() + "missing.htm"));
  EXPECT_FALSE(reader_.IsOpen());
  EXPECT_EQ(EISDIR, reader_.Open(dir_.Path()));
  EXPECT_FALSE(reader_.IsOpen());
  FoundLink link;
  EXPECT_EQ("", reader_.FindNextLink("x", link));
  const std::string path = dir_.Write("doc.htm", "<a href=x>");
  ASSERT_EQ(0, reader_.Open(path));
  EXPECT_TRUE(reader_.IsOpen());
  EXPECT_EQ(0, reader_.ReadError());
  reader_.Close();
  EXPECT_FALSE(reader_.IsOpen());
  // After Close the link that was never read is gone too, although the file still holds it.
  EXPECT_EQ("", reader_.FindNextLink(path, link));
}

TEST_F(StreamLinkReaderTest, AValueLongerThanAReaderKeepsIsTooLongAndShortened) {
  // A value of exactly kLongestLink bytes is still taken whole; one byte more makes it too long.
  const std::string longest(kLongestLink, 'a');
  const std::string over(kLongestLink + 1, 'b');
  // Longer than the part of a tag that is kept.
  const std::string huge(kLongestTag + 100, 'c');
  struct Case {
    std::string document;
    std::vector<std::string> names;  // "!" in front of one that is too long
  };
  // A value that is too long is shown by its first kTooLongLinkHead bytes, three dots and its last
  // kTooLongLinkTail bytes. The "!" is this test's own mark for the tooLong flag and not part of
  // the name.
  const std::string overShown =
      "!" + std::string(kTooLongLinkHead, 'b') + "..." + std::string(kTooLongLinkTail, 'b');
  const std::string hugeShown =
      "!" + std::string(kTooLongLinkHead, 'c') + "..." + std::string(kTooLongLinkTail, 'c');
  // The image behind an overlong tag has to be found as well: the part of a tag that is not kept
  // must still be passed over up to its ">", or the search would go on inside the value.
  for (const Case& c : {
           Case{"<a href=\"" + longest + "\">", {longest}},
           Case{"<a href=\"" + over + "\"><img src=next.gif>", {overShown, "next.gif"}},
           Case{"<a href=" + over + ">", {overShown}},
           Case{"<a href=\"" + huge + "\"><img src=next.gif>", {hugeShown, "next.gif"}},
           Case{"<a href=\"" + huge + "\" title=x><img src=next.gif>", {hugeShown, "next.gif"}},
           Case{"<a href=" + huge + "><img src=next.gif>", {hugeShown, "next.gif"}},
           // A short value in a long tag is read as it is.
           Case{"<a href=\"x.htm\" title=\"" + huge + "\"><img src=next.gif>",
                {"x.htm", "next.gif"}},
       }) {
    const std::string path = dir_.Write("doc.htm", c.document);
    ASSERT_EQ(0, reader_.Open(path));
    std::vector<std::string> names;
    LinkPartViews link;
    while (reader_.FindNextLinkParts(path, link)) {
      names.push_back((link.tooLong ? "!" : "") + std::string(link.name));
      // The shortened value stands in the name alone; it is not split, so no location or fragment
      // may be reported for it.
      if (link.tooLong) {
        EXPECT_EQ("", link.location);
        EXPECT_EQ("", link.fragment);
      }
    }
    reader_.Close();
    // Ends the test on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(c.names.size(), names.size()) << c.document.substr(0, 40);
    for (size_t i = 0; i < names.size(); ++i) {
      // Comparing the first 120 bytes and then the length keeps a failure message readable. A
      // difference further back in names of equal length would not be noticed.
      EXPECT_EQ(c.names[i].substr(0, 120), names[i].substr(0, 120)) << i;
      EXPECT_EQ(c.names[i].size(), names[i].size()) << i;
    }
  }
}

TEST_F(StreamLinkReaderTest, AFileIsReadUpToItsSizeAndNoLargerThanTheMost) {
  // A file of /proc tells no size, as a web server sends it: nothing.
  const std::string pagemap = dir_.Path() + "pagemap.htm";
  ASSERT_EQ(0, symlink("/proc/self/pagemap", pagemap.c_str()));
  // Opening succeeds and gives an empty document; a size of 0 is not an error.
  ASSERT_EQ(0, reader_.Open(pagemap));
  EXPECT_EQ(std::vector<Read>{}, ReadAll(reader_, pagemap));
  reader_.Close();
  const std::string path = dir_.Write("doc.htm", "<a href=a.htm><a href=b.htm>");
  // The document is 28 bytes, two tags of 14. A limit of 27 refuses it with EFBIG, while 28 lets
  // it through: the limit itself is still allowed. It is set before the Open it should apply to.
  reader_.SetMaxDocumentSize(27);
  EXPECT_EQ(EFBIG, reader_.Open(path));
  EXPECT_FALSE(reader_.IsOpen());
  reader_.SetMaxDocumentSize(28);
  ASSERT_EQ(0, reader_.Open(path));
  EXPECT_EQ(2u, ReadAll(reader_, path).size());
}

TEST_F(StreamLinkReaderTest, AStopEndsReadingAtTheNextTag) {
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "<a href=" + std::to_string(i) + ".htm>";
  const std::string path = dir_.Write("doc.htm", many);
  ASSERT_EQ(0, reader_.Open(path));
  FoundLink link;
  EXPECT_EQ("<a href=0.htm>", reader_.FindNextLink(path, link));
  EXPECT_EQ("<a href=1.htm>", reader_.FindNextLink(path, link));
  stop_ = true;
  // The flag is looked at before the next tag is taken. The link keeps the values of the last one
  // found, and GetNextTag obeys the flag in the same way.
  EXPECT_EQ("", reader_.FindNextLink(path, link));
  EXPECT_EQ("1.htm", link.name);
  std::string tag;
  TagType type = TagType::Other;
  EXPECT_FALSE(reader_.GetNextTag(tag, type));
  stop_ = false;
  // The refused calls have not used up a tag, so lowering the flag resumes with the very next link
  // and no reopening is needed.
  EXPECT_EQ("<a href=2.htm>", reader_.FindNextLink(path, link));
}

TEST_F(StreamLinkReaderTest, AStopPressedWhileYieldingIsSeen) {
  // Stop is pressed from inside the first yield of a document.
  const std::string path = dir_.Write("doc.htm", "<a href=x.htm>");
  // The hook is set before Open, so it catches the first yield wherever it falls. Even a document
  // with a single tag must yield, and the flag must be looked at after that yield, or the link
  // would still be returned.
  ui_.onYield = [this] { stop_ = true; };
  ASSERT_EQ(0, reader_.Open(path));
  FoundLink link;
  EXPECT_EQ("", reader_.FindNextLink(path, link));
  EXPECT_GE(ui_.yields, 1);
}

TEST_F(StreamLinkReaderTest, AStopDuringALongTextIsSeenBeforeItsEnd) {
  // 64 MB of text after one link: reading stops long before the last link.
  std::string text = "<a href=first.htm>" + std::string(64 << 20, 't') + "<a href=last.htm>";
  const std::string path = dir_.Write("doc.htm", text);
  // Raised to the size of this file, so that the test does not depend on the default limit. It
  // must come before Open.
  reader_.SetMaxDocumentSize(static_cast<int64_t>(text.size()));
  text.clear();
  ASSERT_EQ(0, reader_.Open(path));
  FoundLink link;
  EXPECT_EQ("<a href=first.htm>", reader_.FindNextLink(path, link));
  // Yields up to the first link are not counted. Just one more is allowed: the hook raises the
  // flag in it, and the reader must return without yielding a second time.
  const long before = ui_.yields;
  ui_.onYield = [this] { stop_ = true; };
  EXPECT_EQ("", reader_.FindNextLink(path, link));
  EXPECT_EQ("first.htm", link.name);
  EXPECT_EQ(before + 1, ui_.yields);
}

TEST_F(StreamLinkReaderTest, AStopAmongManyTagsWithoutLinksIsSeenBeforeTheirEnd) {
  // A million tags that cannot carry a link are passed over between two links.
  std::string text = "<a href=first.htm>";
  // Both tags are 4 bytes, so some 4 MB lie between the links. A single FindNextLink call passes
  // over them all, so the flag must be looked at inside that call and not only between calls.
  for (int i = 0; i < 1000000; ++i) text += i % 2 ? "<td>" : "</p>";
  text += "<a href=last.htm>";
  const std::string path = dir_.Write("doc.htm", text);
  ASSERT_EQ(0, reader_.Open(path));
  FoundLink link;
  EXPECT_EQ("<a href=first.htm>", reader_.FindNextLink(path, link));
  const long before = ui_.yields;
  ui_.onYield = [this] { stop_ = true; };
  EXPECT_EQ("", reader_.FindNextLink(path, link));
  EXPECT_EQ("first.htm", link.name);
  EXPECT_EQ(before + 1, ui_.yields);
  // Once stop is let go, the next link is the last one.
  ui_.onYield = nullptr;
  // Lowering the flag alone would not do: a hook left in place would raise it again at the next
  // yield.
  stop_ = false;
  EXPECT_EQ("<a href=last.htm>", reader_.FindNextLink(path, link));
}

TEST_F(StreamLinkReaderTest, YieldsAtABoundedRateNotPerTag) {
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "<a href=p.htm><b>";
  const std::string path = dir_.Write("doc.htm", many);
  ASSERT_EQ(0, reader_.Open(path));
  const size_t links = ReadAll(reader_, path).size();
  EXPECT_EQ(200000u, links);
  // At least one yield keeps a stop possible. Fewer than 2000 for 400000 tags means less than one
  // in 200 tags.
  EXPECT_GE(ui_.yields, 1);
  EXPECT_LT(ui_.yields, 2000);  // 400000 tags
}

TEST_F(StreamLinkReaderTest, GivesTheOneByteReadersResults) {
  // The pieces break tags, quotes and values at odd places, so that many documents hold unclosed
  // quotes, stray brackets, and NUL or high bytes. The fixed seed makes a failing round repeatable
  // by its number.
  const std::vector<std::string> pieces{"<",           ">",
                                        " ",           "=",
                                        "\"",          "'",
                                        "a",           "A ",
                                        "<a ",         "<img ",
                                        "<body ",      "href",
                                        "HREF=",       "src=",
                                        "background=", "x.htm",
                                        "/",           "../",
                                        "#",           "?",
                                        "http://",     "h",
                                        "\n",          "\r\n",
                                        "\t",          std::string(1, '\0'),
                                        "\xe9",        "\xff",
                                        "text ",       "mailto:z"};
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    // Small documents, and some large enough to cross the read blocks many times.
    const size_t length = round % 4 == 0 ? 400000 : 200 + random() % 2000;
    std::string document;
    while (document.size() < length) document += pieces[random() % pieces.size()];
    const std::string path = dir_.Write("doc" + std::to_string(round) + ".htm", document);

    // The document of the round before is still open here, so Open has to start over on the new
    // file without a Close in between.
    ASSERT_EQ(0, reader_.Open(path));
    const std::vector<Read> buffered = ReadAll(reader_, path);
    testing::OneByteLinkReader plain(path);
    std::vector<Read> expected;
    for (;;) {
      Read next;
      next.tag = plain.FindNextLink(path, next.link);
      if (next.tag.empty()) break;
      expected.push_back(next);
    }
    // Compares number, order, tags and four link parts at once, and ends the test at the first
    // round that differs.
    ASSERT_EQ(expected, buffered) << "round " << round;
  }
}

// The anchors noted while the links are read are those a reading of the
// document for its anchors alone finds, whatever else the tags hold, and
// noting them changes no link.
TEST_F(StreamLinkReaderTest, AnchorsNotedWithTheLinksAreThoseOfTheirOwnReading) {
  // Besides real anchors the pieces hold near misses such as "data-id=", "valid=" and "filename=",
  // which end like the attributes looked for but name no anchor.
  const std::vector<std::string> pieces{
      "<",    ">",     " ",        "=",        "\"",       "'",     "<a ",       "<p ",   "<A\n",
      "id",   "ID = ", "name=",    "NaMe",     "x",        "sec",   "&amp;",     "%20",   "#",
      "/",    "\t",    "href=",    "data-id=", "valid=",   "<img ", "filename=", "text ", "<div ",
      "<!--", "-->",   "\xc3\xa9", "id=\"",    "name='t'", "="};
  std::mt19937 random(5);
  for (int round = 0; round < 60; ++round) {
    const size_t length = round % 6 == 0 ? 300000 : 100 + random() % 3000;
    std::string document;
    while (document.size() < length) document += pieces[random() % pieces.size()];
    const std::string path = dir_.Write("anchors" + std::to_string(round) + ".htm", document);
    // Each document is read three times in either mode: for its links alone, for links with
    // anchors noted, and for its anchors alone. Opening the same path again starts from the
    // beginning.
    for (bool allReferences : {false, true}) {
      reader_.SetAllReferences(allReferences);
      ASSERT_EQ(0, reader_.Open(path));
      const std::vector<Read> plain = ReadAll(reader_, path);
      // Switched on before Open, so that the whole document is covered. The anchors are taken
      // after the last link has been read, since tags behind it may still name some.
      reader_.SetCollectAnchors(true);
      ASSERT_EQ(0, reader_.Open(path));
      const std::vector<Read> noting = ReadAll(reader_, path);
      const DocumentAnchors noted = reader_.TakeAnchors();
      reader_.SetCollectAnchors(false);
      EXPECT_EQ(plain, noting) << "round " << round;
      const DocumentAnchors own = ReadDocumentAnchors(path, kDefaultMaxDocumentSize);
      // Looking up each set in the other proves them equal, and the two lists tell which names
      // differ and on which side.
      std::vector<std::string> missing, extra;
      for (size_t k = 0; k < own.names.Size(); ++k) {
        if (!noted.names.Contains(own.names.Name(k))) missing.emplace_back(own.names.Name(k));
      }
      for (size_t k = 0; k < noted.names.Size(); ++k) {
        if (!own.names.Contains(noted.names.Name(k))) extra.emplace_back(noted.names.Name(k));
      }
      EXPECT_EQ(std::vector<std::string>{}, missing) << "round " << round;
      EXPECT_EQ(std::vector<std::string>{}, extra) << "round " << round;
    }
  }
  reader_.SetAllReferences(false);
}

TEST_F(StreamLinkReaderTest, TagsAcrossReadBlocksAreWhole) {
  // Tags placed to straddle every position around the 64 KiB block edges.
  for (size_t shift = 0; shift < 20; ++shift) {
    std::string document(65536 - 10 + shift, ' ');
    document += "<a href=\"edge.htm\">";
    document += std::string(65536 - 5, ' ') + "<img src=two.gif>";
    // The first tag is 19 bytes and starts at 65526 + shift. At shift 0 it runs across offset
    // 65536, at shift 10 it begins exactly there, and at 19 it lies wholly behind it. A tag cut at
    // the edge would be lost or changed.
    EXPECT_EQ((std::vector<std::string>{"edge.htm", "two.gif"}), Names(document)) << shift;
  }
}

TEST_F(StreamLinkReaderTest, EveryReferenceReadsTheUrlsOfStyleElementsAndAttributes) {
  reader_.SetAllReferences(true);
  // A <style> element longer than a read block, with its last url() after
  // the block's end, and a style attribute with quotes written as references.
  const std::string document =
      "<style type=\"text/css\">p{background:url(first.png)}" + std::string(70000, ' ') +
      "q{background:url(\"last.png\")}</style><p>url(text.png)</p>"
      "<div style=\"background:url(&quot;div.png&quot;)\" class=x><a href=\"a.htm\">a</a>"
      "<span style=\"color:red\">s</span><STYLE>@import 'more.css';</STYLE>";
  // Links from styles and from tags come in the order of the document. The "url(...)" in the
  // paragraph is plain text and gives nothing, and neither does a style attribute without one,
  // while the quoted name behind "@import" counts as a link.
  EXPECT_EQ((std::vector<std::string>{"first.png", "last.png", "div.png", "a.htm", "more.css"}),
            Names(document));
  reader_.SetAllReferences(false);
  // With the setting off, the same document gives only the link of its "<a>" tag.
  EXPECT_EQ((std::vector<std::string>{"a.htm"}), Names(document));
}

}  // namespace
}  // namespace velquin::webtrail
