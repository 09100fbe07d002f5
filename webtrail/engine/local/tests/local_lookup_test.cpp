/*
 * Runs a table of links against a temporary site and compares the file, error code and folder flag
 * of each lookup. Each case goes through LookUpLocalFile and again through LookUpInServedDirectory
 * without the missing-directory check, so both ways are held to the same results except where a
 * directory is missing.
 */
#include "webtrail/engine/local/local_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

TEST(LookUpLocalFile, FindsWhatAServerWouldServe) {
  testing::TempDir site;
  site.Write("a.htm", "12345");
  site.Write("my page.htm", "x");
  site.Write("docs/index.htm", "<html>");
  // docs holds two default documents, so the cases also show that the earlier name in the list
  // wins.
  site.Write("docs/default.htm", "<html>");
  site.Write("empty/readme.txt", "");
  // A folder with a document's name: it holds no default document, so the lookup must give
  // NotFound rather than the folder itself.
  ASSERT_EQ(0, mkdir((site.Path() + "folder.htm").c_str(), 0755));
  ASSERT_EQ(0, symlink("a.htm", (site.Path() + "alias.htm").c_str()));
  ASSERT_EQ(0, symlink("docs", (site.Path() + "dirlink.htm").c_str()));
  const std::string root = site.Path();
  using R = LocalLookup::Result;
  struct Case {
    std::string location, name;
    R result;
    int code;
    std::string file;
    bool folder = false;  // found as the default document of a folder the name names
  };
  // Dot steps fold by text before the file system is asked, so "gone/../" works though gone
  // doesn't exist, and ".." from docs/sub/ reaches docs/.
  for (const Case& c : {
           Case{root, "a.htm", R::Found, 0, root + "a.htm"},
           Case{root + "gone/../", "a.htm", R::Found, 0, root + "a.htm"},
           Case{root, "my%20page.htm", R::Found, 0, root + "my page.htm"},
           Case{root, "alias.htm", R::Found, 0, root + "alias.htm"},
           Case{root, "folder.htm", R::NotFound, 0, ""},
           Case{root, "dirlink.htm", R::Found, 0, root + "dirlink.htm/index.htm", true},
           Case{root, "docs", R::Found, 0, root + "docs/index.htm", true},
           Case{root + "docs/../", "docs", R::Found, 0, root + "docs/index.htm", true},
           Case{root + "docs/", ".", R::Found, 0, root + "docs/index.htm", true},
           Case{root + "docs/sub/", "..", R::Found, 0, root + "docs/index.htm", true},
           Case{root + "docs/", "%2E", R::Found, 0, root + "docs/index.htm", true},
           Case{root, "empty", R::NotFound, 0, ""},
           Case{root, "missing.htm", R::NotFound, 0, ""},
           Case{root + "nodir/", "x.htm", R::Failed, 76, ""},
           Case{root + "a.htm/", "x.htm", R::Failed, 76, ""},
           Case{root + "docs/", "<default>", R::Found, 0, root + "docs/index.htm"},
           Case{root + "empty/", "<default>", R::NotFound, 0, ""},
           Case{root + "nodir/", "<default>", R::Failed, 76, ""},
       }) {
    LocalLookup found = LookUpLocalFile(c.location, c.name, StandardDefaultDocuments());
    EXPECT_EQ(c.result, found.result) << c.location << c.name;
    EXPECT_EQ(c.code, found.errorCode) << c.location << c.name;
    EXPECT_EQ(c.file, found.file) << c.location << c.name;
    EXPECT_EQ(c.folder, found.folder) << c.location << c.name;
    // Traversal need not tell a missing directory from a missing file.
    const bool missingDirectory = c.location == root + "nodir/";
    LocalLookup quick = LookUpInServedDirectory(ServedDirectory(c.location), c.name,
                                                StandardDefaultDocuments(), false);
    // Only nodir/ differs in the quick lookup. Below a.htm/ the system reports a file used as a
    // directory, not a missing entry, so that case still fails with 76.
    EXPECT_EQ(missingDirectory ? R::NotFound : c.result, quick.result) << c.location << c.name;
    EXPECT_EQ(missingDirectory ? 0 : c.code, quick.errorCode) << c.location << c.name;
    EXPECT_EQ(c.file, quick.file) << c.location << c.name;
    EXPECT_EQ(c.folder, quick.folder) << c.location << c.name;
  }
  LocalLookup a = LookUpLocalFile(root, "a.htm", StandardDefaultDocuments());
  EXPECT_EQ(5, a.size);
  EXPECT_GT(a.modified, 0);
  // Reversing the order of the list changes which document is served.
  EXPECT_EQ(root + "docs/default.htm",
            LookUpLocalFile(root + "docs/", "<default>", {"default.htm", "index.htm"}).file);
}

}  // namespace
}  // namespace velquin::webtrail
