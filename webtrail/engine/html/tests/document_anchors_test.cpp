#include "webtrail/engine/html/document_anchors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace
}  // namespace velquin::webtrail
