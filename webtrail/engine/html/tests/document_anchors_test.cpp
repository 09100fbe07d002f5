#include "webtrail/engine/html/document_anchors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

TEST(DocumentAnchors, ReadAsMuchAsTheLinkReadersRead) {
  velquin::testing::TempDir dir;
  const std::string page = dir.Write("page.htm", "<p id=\"sec\"><a name=\"top\">");
  EXPECT_EQ((std::unordered_set<std::string>{"sec", "top"}),
            ReadDocumentAnchors(page).names.ToSet());
  EXPECT_EQ(EFBIG, ReadDocumentAnchors(page, 10).error);
  // A file of /proc that tells no size is empty, as a web server sends it.
  const std::string pagemap = dir.Path() + "pagemap.htm";
  ASSERT_EQ(0, symlink("/proc/self/pagemap", pagemap.c_str()));
  const DocumentAnchors none = ReadDocumentAnchors(pagemap);
  EXPECT_EQ(0, none.error);
  EXPECT_TRUE(none.names.Empty());
  EXPECT_EQ(EISDIR, ReadDocumentAnchors(dir.Path()).error);
}

TEST(DocumentAnchors, TheQuickTestPassesEveryTagThatNamesAnAnchor) {
  struct Case {
    std::string tag;
    bool names;  // the tag adds an anchor
    bool quick;  // the quick test lets it through
  };
  const std::vector<Case> cases = {
      {"<h2 id=\"intro\">", true, true},
      {"<a NAME = top>", true, true},
      {"<div ID\n=\n'x'>", true, true},
      {"<a href=\"#x\">", false, false},
      {"<p class=\"valid\">", false, false},
      {"<img name=\"pic\">", false, true},
      {"<span data-id=\"3\">", false, true},
      {"<a name>", false, false},
      {"<p title=\"id=x\">", false, true},
      {"<a\tname='n'>", true, true},
      // Past the first 16 bytes, and in the last few of a longer tag.
      {"<a class=\"reference internal\" href=\"library/functions.html#open\">", false, false},
      {"<a class=\"reference internal\" title=\"Built-in\" Id=z>", true, true},
      {"<section class=\"highlight-python3 notranslate\" id=\"s\">", true, true},
  };
  for (const Case& c : cases) {
    DocumentAnchors anchors;
    AddAnchorsOfTag(c.tag, anchors);
    EXPECT_EQ(c.names, !anchors.names.Empty()) << c.tag;
    EXPECT_EQ(c.quick, MayNameAnchor(c.tag)) << c.tag;
  }
  // Random tags: the quick test never keeps a tag from naming its anchor.
  const std::vector<std::string> pieces{" ", "=",  "\"", "'",  "id", "ID", "name",  "Name", "a",
                                        "x", "\n", "/",  "<a", "<p", ">",  "data-", "-"};
  std::mt19937 random(3);
  for (int round = 0; round < 20000; ++round) {
    std::string tag = random() % 2 ? "<a " : "<p ";
    // Long enough for the "=" to fall in and after the 16-byte compares.
    const size_t length = 2 + random() % 24;
    for (size_t k = 0; k < length; ++k) tag += pieces[random() % pieces.size()];
    DocumentAnchors anchors;
    AddAnchorsOfTag(tag, anchors);
    if (!anchors.names.Empty()) {
      ASSERT_TRUE(MayNameAnchor(tag)) << tag;
    }
  }
}

// The fragment comes from the readers with its character references decoded
// (href="#s&amp;c" gives "s&c"); an id is decoded as a browser decodes the
// attribute, never its %XX escapes, and a fragment reaches it as written or
// with its escapes decoded, as a browser looks for it.
TEST(DocumentAnchors, AFragmentReachesTheAnchorABrowserScrollsTo) {
  struct Case {
    std::string tag;
    std::string fragment;
    bool reached;
  };
  const std::vector<Case> cases = {
      {"<p id=\"s&amp;c\">", "s&c", true},
      {"<p id=\"s&amp;c\">", "s&amp;c", false},  // href="#s&amp;amp;c"
      {"<p id=\"a%41\">", "a%41", true},
      {"<p id=\"a%41\">", "aA", false},
      {"<p id=\"aA\">", "a%41", true},
      {"<p id=\"caf&#233;\">", "caf%C3%A9", true},
      {"<a name=\"r&#38;d\">", "r%26d", true},
      {"<p id=\"Sec\">", "sec", false},
      {"<p id=\"x\">", "TOP", true},
  };
  for (const Case& c : cases) {
    DocumentAnchors anchors;
    AddAnchorsOfTag(c.tag, anchors);
    EXPECT_EQ(c.reached, ReachesAnchor(anchors, c.fragment)) << c.tag << " #" << c.fragment;
  }
}

}  // namespace
}  // namespace velquin::webtrail
