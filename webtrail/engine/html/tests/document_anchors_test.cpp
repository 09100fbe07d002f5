#include "webtrail/engine/html/document_anchors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

TEST(DocumentAnchors, ReadAsMuchAsTheLinkReadersRead) {
  velquin::testing::TempDir dir;
  const std::string page = dir.Write("page.htm", "<p id=\"sec\"><a name=\"top\">");
  EXPECT_EQ((std::unordered_set<std::string>{"sec", "top"}), ReadDocumentAnchors(page).names);
  EXPECT_EQ(EFBIG, ReadDocumentAnchors(page, 10).error);
  // A file of /proc that tells no size is empty, as a web server sends it.
  const std::string pagemap = dir.Path() + "pagemap.htm";
  ASSERT_EQ(0, symlink("/proc/self/pagemap", pagemap.c_str()));
  const DocumentAnchors none = ReadDocumentAnchors(pagemap);
  EXPECT_EQ(0, none.error);
  EXPECT_TRUE(none.names.empty());
  EXPECT_EQ(EISDIR, ReadDocumentAnchors(dir.Path()).error);
}

TEST(DocumentAnchors, TheQuickTestPassesEveryTagThatNamesAnAnchor) {
  struct Case {
    std::string tag;
    bool names;  // the tag adds an anchor
  };
  const std::vector<Case> cases = {
      {"<h2 id=\"intro\">", true},     {"<a NAME = top>", true},
      {"<div ID\n=\n'x'>", true},      {"<a href=\"#x\">", false},
      {"<p class=\"valid\">", false},  {"<img name=\"pic\">", false},
      {"<span data-id=\"3\">", false}, {"<a name>", false},
      {"<p title=\"id=x\">", false},   {"<a\tname='n'>", true},
  };
  for (const Case& c : cases) {
    DocumentAnchors anchors;
    AddAnchorsOfTag(c.tag, anchors);
    EXPECT_EQ(c.names, !anchors.names.empty()) << c.tag;
    if (c.names) {
      EXPECT_TRUE(MayNameAnchor(c.tag)) << c.tag;
    }
  }
  // Random tags: the quick test never keeps a tag from naming its anchor.
  const std::vector<std::string> pieces{" ", "=",  "\"", "'",  "id", "ID", "name",  "Name", "a",
                                        "x", "\n", "/",  "<a", "<p", ">",  "data-", "-"};
  std::mt19937 random(3);
  for (int round = 0; round < 20000; ++round) {
    std::string tag = random() % 2 ? "<a " : "<p ";
    const size_t length = 2 + random() % 12;
    for (size_t k = 0; k < length; ++k) tag += pieces[random() % pieces.size()];
    DocumentAnchors anchors;
    AddAnchorsOfTag(tag, anchors);
    if (!anchors.names.empty()) {
      ASSERT_TRUE(MayNameAnchor(tag)) << tag;
    }
  }
}

}  // namespace
}  // namespace velquin::webtrail
