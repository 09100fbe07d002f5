#include "platform/atomic_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

int CountEntries(const std::string& dir) {
  int n = 0;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d)) n += e->d_name[0] != '.' || e->d_name[1] == 'x';
  closedir(d);
  return n;
}

TEST(AtomicFileWriter, ReplacesWholeOrNotAtAll) {
  testing::TempDir dir;
  std::string path = dir.write("page.htm", "old");
  {
    AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.isOpen());
    writer.write("new ");
    writer.write("text");
    EXPECT_EQ("old", dir.read("page.htm")) << "nothing changes before commit";
    writer.discard();
  }
  EXPECT_EQ("old", dir.read("page.htm"));
  {
    AtomicFileWriter writer(path);
    writer.write("new text");
    ASSERT_TRUE(writer.commit());
  }
  EXPECT_EQ("new text", dir.read("page.htm"));
  EXPECT_EQ(1, CountEntries(dir.path())) << "no copy is left behind";
}

TEST(AtomicFileWriter, DestructorDiscards) {
  testing::TempDir dir;
  std::string path = dir.write("a", "keep");
  { AtomicFileWriter writer(path); writer.write("lost"); }
  EXPECT_EQ("keep", dir.read("a"));
  struct stat st;
  EXPECT_NE(0, ::stat((dir.path() + ".a.new").c_str(), &st));
}

TEST(AtomicFileWriter, KeepsModeAndFollowsRelativeLink) {
  testing::TempDir dir;
  std::string target = dir.write("site/index.htm", "v1");
  ASSERT_EQ(0, chmod(target.c_str(), 0644));
  ASSERT_EQ(0, symlink("site/index.htm", (dir.path() + "alias.htm").c_str()));
  ASSERT_EQ(0, ReplaceFileContents(dir.path() + "alias.htm", "v2"));
  EXPECT_EQ("v2", dir.read("site/index.htm"));
  struct stat st;
  ASSERT_EQ(0, lstat((dir.path() + "alias.htm").c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(0, stat(target.c_str(), &st));
  EXPECT_EQ(0644u, st.st_mode & 07777);
}

TEST(AtomicFileWriter, MissingDirectoryReportsTheError) {
  testing::TempDir dir;
  EXPECT_EQ(ENOENT, ReplaceFileContents(dir.path() + "none/x", "data"));
  std::string bytes;
  EXPECT_FALSE(ReadFileBytes(dir.path() + "none/x", bytes));
}

TEST(ReadFileBytes, KeepsEveryByte) {
  testing::TempDir dir;
  std::string data("a\0b\r\n\xff", 6);
  std::string path = dir.write("bin", data);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(data, bytes);
}

}  // namespace
}  // namespace velquin
