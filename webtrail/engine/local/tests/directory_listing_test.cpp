#include "webtrail/engine/local/directory_listing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

using Names = std::vector<std::string>;

TEST(DirectoryListing, FilesAndFoldersByNameWithoutHiddenOnes) {
  testing::TempDir dir;
  for (const char* name : {"b.htm", "A.HTML", "c.Htm", "d.txt", ".hidden.htm", "e.htm/inner.htm",
                           "sub/f.htm", ".git/x"})
    dir.write(name, "x");
  ASSERT_EQ(0, ::symlink((dir.path() + "d.txt").c_str(), (dir.path() + "link.htm").c_str()));
  ASSERT_EQ(0, ::symlink((dir.path() + "sub").c_str(), (dir.path() + "Linked").c_str()));
  ASSERT_EQ(0, ::symlink((dir.path() + "none").c_str(), (dir.path() + "dangling.htm").c_str()));

  int error = -1;
  EXPECT_EQ((Names{"A.HTML", "b.htm", "c.Htm", "link.htm"}),
            ListFiles(dir.path(), FileFilter::HtmlDocuments, &error));
  EXPECT_EQ(0, error);
  EXPECT_EQ((Names{"A.HTML", "b.htm", "c.Htm", "d.txt", "link.htm"}),
            ListFiles(dir.path(), FileFilter::AllFiles));
  EXPECT_EQ((Names{"e.htm", "Linked", "sub"}), ListFolders(dir.path() + "", &error));
  EXPECT_EQ((Names{}), ListFolders(dir.path() + "sub", &error)) << "without a trailing slash";
  EXPECT_EQ(0, error);

  EXPECT_TRUE(ListFolders(dir.path() + "missing/deeper", &error).empty());
  EXPECT_EQ(76, error);
  EXPECT_TRUE(ListFiles(dir.path() + "d.txt", FileFilter::AllFiles, &error).empty());
  EXPECT_EQ(76, error) << "a file is no folder";
}

}  // namespace
}  // namespace velquin::webtrail
