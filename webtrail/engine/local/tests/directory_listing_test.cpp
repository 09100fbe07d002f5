/*
 * Checks the listings against a real temporary folder with hidden entries, mixed letter case and
 * symbolic links.
 */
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
    dir.Write(name, "x");
  // The filter looks at the link's own name, so link.htm is listed as a document although it
  // points to d.txt.
  ASSERT_EQ(0, ::symlink((dir.Path() + "d.txt").c_str(), (dir.Path() + "link.htm").c_str()));
  ASSERT_EQ(0, ::symlink((dir.Path() + "sub").c_str(), (dir.Path() + "Linked").c_str()));
  ASSERT_EQ(0, ::symlink((dir.Path() + "none").c_str(), (dir.Path() + "dangling.htm").c_str()));

  // Starting from -1 shows that a successful listing really writes 0.
  int error = -1;
  EXPECT_EQ((Names{"A.HTML", "b.htm", "c.Htm", "link.htm"}),
            ListFiles(dir.Path(), FileFilter::HtmlDocuments, &error));
  EXPECT_EQ(0, error);
  EXPECT_EQ((Names{"A.HTML", "b.htm", "c.Htm", "d.txt", "link.htm"}),
            ListFiles(dir.Path(), FileFilter::AllFiles));
  // "Linked" sorts between "e.htm" and "sub" because case is ignored; plain byte order would put
  // it first.
  EXPECT_EQ((Names{"e.htm", "Linked", "sub"}), ListFolders(dir.Path() + "", &error));
  EXPECT_EQ((Names{}), ListFolders(dir.Path() + "sub", &error)) << "without a trailing slash";
  EXPECT_EQ(0, error);

  EXPECT_TRUE(ListFolders(dir.Path() + "missing/deeper", &error).empty());
  EXPECT_EQ(76, error);
  EXPECT_TRUE(ListFiles(dir.Path() + "d.txt", FileFilter::AllFiles, &error).empty());
  EXPECT_EQ(76, error) << "a file is no folder";
}

}  // namespace
}  // namespace velquin::webtrail
