/*
 * Takes the private folder through reuse, removal, loss and remaking, then checks how awkward
 * names are reduced to plain ones. The steps share the one folder of the process, so their order
 * counts, and the last call removes what they made.
 */
#include "webtrail/engine/remote/temp_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace velquin::webtrail {
namespace {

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
  // Removed without RemoveTempDirectory, so the path is still remembered and the next call has to
  // notice by itself that the folder is gone.
  ASSERT_EQ(0, rmdir(again.c_str()));
  EXPECT_NE(again, GetTempDirectory()) << "made anew when it has gone";
  dir = GetTempDirectory();
  ASSERT_EQ(0, stat(dir.c_str(), &st));
  EXPECT_EQ(0700u, st.st_mode & 0777);
  using namespace std::string_literals;
  // name is a std::string so that the s literals below keep their full length; from a plain
  // literal it would end at the first NUL.
  struct Case {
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
