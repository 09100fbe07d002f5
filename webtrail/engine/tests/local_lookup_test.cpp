/*
 * Checks the steps that lead from a link's text to a file on disk: decoding it, resolving its dot
 * segments, looking it up, and choosing a local name for a copy. Most tests run a table of cases
 * and print the failing input with the mismatch. The lookup test builds a small site in a
 * temporary folder and puts each case through both LookUpLocalFile and LookUpInServedDirectory,
 * which must agree except about a directory that doesn't exist.
 */
#include "webtrail/engine/local_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/testing/temp_dir.h"
#include "webtrail/engine/temp_directory.h"

namespace velquin::webtrail {
namespace {

TEST(DecodeLinkText, ReferencesThenEscapes) {
  struct Case {
    const char* text;
    const char* decoded;
  };
  // "a%26amp;b" pins the order: it holds no reference at first, and the "&amp;" that unescaping
  // produces must not be decoded again. Malformed escapes, "%00" and unknown references stay as
  // written. Reference 233 is U+00E9, expected as the two UTF-8 bytes C3 A9.
  for (const Case& c :
       {Case{"my%20page.htm", "my page.htm"}, Case{"a&amp;b.htm", "a&b.htm"},
        Case{"&lt;&gt;&quot;", "<>\""}, Case{"caf&#233;.htm", "caf\xc3\xa9.htm"},
        Case{"&#x41;.htm", "A.htm"}, Case{"100%.htm", "100%.htm"}, Case{"%zz%4", "%zz%4"},
        Case{"%00x", "%00x"}, Case{"&nbsp;&#;", "&nbsp;&#;"}, Case{"a%26amp;b", "a&amp;b"},
        Case{"%C3%A9", "\xc3\xa9"}}) {
    EXPECT_EQ(c.decoded, DecodeLinkText(c.text)) << c.text;
  }
}

TEST(RemoveDotSegments, AsAWebServerDoes) {
  struct Case {
    const char* path;
    const char* result;
  };
  // A rooted path can't climb above its root, so "/../../a" gives "/a". In the relative
  // "a/../../b" the first ".." cancels "a" and the second has nothing left to cancel, so it is
  // kept.
  for (const Case& c :
       {Case{"/site/gone/../a.htm", "/site/a.htm"}, Case{"/site/./a.htm", "/site/a.htm"},
        Case{"/site/sub/", "/site/sub/"}, Case{"/site/sub/..", "/site/"}, Case{"/../../a", "/a"},
        Case{"a/../../b", "../b"}, Case{"/site//x.htm", "/site/x.htm"}, Case{"/", "/"}}) {
    EXPECT_EQ(c.result, RemoveDotSegments(c.path)) << c.path;
  }
}

TEST(LookUpLocalFile, FindsWhatAServerWouldServe) {
  testing::TempDir site;
  site.write("a.htm", "12345");
  site.write("my page.htm", "x");
  site.write("docs/index.htm", "<html>");
  site.write("docs/default.htm", "<html>");
  site.write("empty/readme.txt", "");
  // A directory may bear a document's name, directly or through a link, and must not be reported
  // as a file. The link to a.htm does count, under its own path rather than its target's.
  ASSERT_EQ(0, mkdir((site.path() + "folder.htm").c_str(), 0755));
  ASSERT_EQ(0, symlink("a.htm", (site.path() + "alias.htm").c_str()));
  ASSERT_EQ(0, symlink("docs", (site.path() + "dirlink.htm").c_str()));
  const std::string root = site.path();
  using R = LocalLookup::Result;
  struct Case {
    std::string location, name;
    R result;
    int code;
    std::string file;
  };
  // "gone" is never created, so "gone/../" can only work if the dots are resolved in the text
  // before the disk is asked. A directory without a default document is NotFound, whereas a
  // location that is no directory is Failed.
  for (const Case& c : {
           Case{root, "a.htm", R::Found, 0, root + "a.htm"},
           Case{root + "gone/../", "a.htm", R::Found, 0, root + "a.htm"},
           Case{root, "my%20page.htm", R::Found, 0, root + "my page.htm"},
           Case{root, "alias.htm", R::Found, 0, root + "alias.htm"},
           Case{root, "folder.htm", R::NotFound, 0, ""},
           Case{root, "dirlink.htm", R::NotFound, 0, ""},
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
    // Traversal need not tell a missing directory from a missing file.
    const bool missingDirectory = c.location == root + "nodir/";
    // Only the nonexistent directory is softened to NotFound with code 0. A file standing where a
    // directory should be, as in "a.htm/", must still fail here with the same code.
    LocalLookup quick = LookUpInServedDirectory(ServedDirectory(c.location), c.name,
                                                StandardDefaultDocuments(), false);
    EXPECT_EQ(missingDirectory ? R::NotFound : c.result, quick.result) << c.location << c.name;
    EXPECT_EQ(missingDirectory ? 0 : c.code, quick.errorCode) << c.location << c.name;
    EXPECT_EQ(c.file, quick.file) << c.location << c.name;
  }
  LocalLookup a = LookUpLocalFile(root, "a.htm", StandardDefaultDocuments());
  EXPECT_EQ(5, a.size);
  EXPECT_GT(a.modified, 0);
  // Both default documents exist in docs, so the order of the list decides: the standard one gave
  // index.htm above, and this one gives default.htm.
  EXPECT_EQ(root + "docs/default.htm",
            LookUpLocalFile(root + "docs/", "<default>", {"default.htm", "index.htm"}).file);
}

TEST(TempDirectory, PrivateFolderAndSafeNames) {
  std::string dir = GetTempDirectory();
  ASSERT_FALSE(dir.empty());
  struct stat st;
  EXPECT_EQ(dir, GetTempDirectory()) << "made once per run";
  { std::ofstream(dir + "copy.htm") << "x"; }
  RemoveTempDirectory();
  EXPECT_NE(0, stat(dir.c_str(), &st)) << "removed with its copies";
  const std::string again = GetTempDirectory();
  ASSERT_FALSE(again.empty());
  ASSERT_EQ(0, rmdir(again.c_str()));
  EXPECT_NE(again, GetTempDirectory()) << "made anew when it has gone";
  dir = GetTempDirectory();
  ASSERT_EQ(0, stat(dir.c_str(), &st));
  // The mask drops the file type bits of st_mode and leaves the permissions, which must give
  // access to the owner alone.
  EXPECT_EQ(0700u, st.st_mode & 0777);
  using namespace std::string_literals;
  struct Case {
    // A std::string, since some cases contain NULs: ".\0."s keeps its three characters, where a
    // const char* would end at the first NUL.
    std::string name;
    const char* safe;
  };
  for (const Case& c :
       {Case{"page.htm", "page.htm"}, Case{"../../etc/passwd", "passwd"},
        Case{"a\\..\\b.htm", "b.htm"}, Case{"..", "default.htm"}, Case{".", "default.htm"},
        Case{"x..y.htm", "xy.htm"}, Case{"", "default.htm"},
        // A NUL between two dots must not leave ".." behind.
        Case{".\0."s, "default.htm"}, Case{"/srv/.\0.\0\0."s, "default.htm"},
        Case{"a.\0.b.htm"s, "ab.htm"}, Case{"\0"s, "default.htm"},
        Case{"pa\0ge.htm"s, "page.htm"}}) {
    EXPECT_EQ(c.safe, SafeLocalName(c.name)) << c.name;
  }
  RemoveTempDirectory();
}

}  // namespace
}  // namespace velquin::webtrail
