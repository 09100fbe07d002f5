/*
 * Checks which mount points are offered as file system roots and which root a path belongs to. The
 * mount table is passed in as text, but its mount points are looked up on the real disk, so the
 * first test creates the folders before it builds the table.
 */
#include "platform/file_system_roots.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

using Roots = std::vector<std::string>;

TEST(FileSystemRoots, DevicesAndSharesThatAreFolders) {
  testing::TempDir tmp;
  // Drops the final "/", since mount points are written without one.
  const std::string dir = tmp.Path().substr(0, tmp.Path().size() - 1);
  for (const char* name : {"usb", "nfs", "cifs", "sshfs", "proc", "with blank", "tmp"})
    ASSERT_EQ(0, ::mkdir((dir + "/" + name).c_str(), 0755));
  const std::string file = tmp.Write("hosts", "x");
  const std::string table =
      "proc /proc proc rw 0 0\n"
      "/dev/vda / ext4 rw 0 0\n"
      "/dev/sdb1 " +
      dir +
      "/usb vfat rw 0 0\n"
      "server:/export " +
      dir +
      "/nfs nfs4 rw 0 0\n"
      "//server/share " +
      dir +
      "/cifs cifs rw 0 0\n"
      "me@host:/home " +
      dir +
      "/sshfs fuse.sshfs rw 0 0\n"
      "proc " +
      dir +
      "/proc proc rw 0 0\n"
      "tmpfs " +
      dir +
      "/tmp tmpfs rw 0 0\n"
      "/dev/sdc1 " +
      dir +
      "/with\\040blank ext4 rw 0 0\n"
      "/dev/sdb1 " +
      dir +
      "/usb vfat rw 0 0\n"  // mounted twice
      "/dev/vda " +
      file +
      " ext4 rw 0 0\n"  // a file bound over a file
      "/dev/sdd1 " +
      dir +
      "/missing ext4 rw 0 0\n"
      "broken line\n";
  // The result is sorted and lists usb once despite its two lines. proc and tmpfs are left out
  // although their folders exist, and so are the mount over a file, the missing folder and the
  // broken line. "\040" is the table's octal form of a blank.
  EXPECT_EQ(
      (Roots{"/", dir + "/cifs", dir + "/nfs", dir + "/sshfs", dir + "/usb", dir + "/with blank"}),
      FileSystemRootsFrom(table));
  EXPECT_EQ(Roots{"/"}, FileSystemRootsFrom("")) << "the root is always there";
}

TEST(FileSystemRoots, ThisMachineHasItsRoot) {
  const Roots roots = FileSystemRoots();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ("/", roots.front());
}

TEST(FileSystemRoots, RootHoldingAPath) {
  // "/media/usb" is also a textual prefix of "/media/usb2" and "/media/usb3/x", so a match must
  // end at a "/" or at the end of the path. The longest match wins over "/", and a relative path
  // has no root.
  const Roots roots = {"/", "/media/usb", "/media/usb2", "/srv"};
  EXPECT_EQ("/media/usb", RootHolding(roots, "/media/usb/www/docs"));
  EXPECT_EQ("/media/usb", RootHolding(roots, "/media/usb"));
  EXPECT_EQ("/media/usb2", RootHolding(roots, "/media/usb2/"));
  EXPECT_EQ("/", RootHolding(roots, "/media/usb3/x")) << "names, not prefixes";
  EXPECT_EQ("/srv", RootHolding(roots, "/srv/"));
  EXPECT_EQ("", RootHolding(roots, "relative/path"));
  EXPECT_EQ("", RootHolding({}, "/srv"));
}

}  // namespace
}  // namespace velquin
