/*
 * Checks that edits gathered in a ProfileBatch and stored by one Commit leave the same INI file as
 * the same edits made one at a time. Each test queues edits with Write, calls Commit, and then
 * looks at the raw bytes or the mode of a file in a temporary directory. Write tells whether an
 * edit was accepted and Commit whether the file work succeeded, so a refused edit and a failed
 * save are checked apart. Saves that must be denied access run in a child process, and the parent
 * looks at the file afterwards.
 */
#include "platform/profile_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "platform/profile.h"
#include "platform/testing/file_access.h"
#include "platform/testing/interrupted_saves.h"
#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

struct Edit {
  const char* section;
  std::optional<std::string_view> key;
  // Without a value the key is removed; without key and value the whole section goes.
  std::optional<std::string_view> value;
};

class ProfileBatchTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

// The writes of one batch give the bytes that the same writes give one call
// each, on files of every kind of line end and layout.
TEST_F(ProfileBatchTest, GivesTheBytesOfTheSameWritesOneByOne) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file yet
    std::vector<Edit> edits;
  };
  // Order matters within a case: Width is written twice and the later " 8000" has to win, and in
  // "sections removed" x is written to A after A was removed, so a batch that reordered or merged
  // its edits carelessly would give other bytes.
  const std::vector<Case> cases = {
      {"new file",
       std::nullopt,
       {{"Main", "Width", " 9000"},
        {"Main", "MaxLinks", " 250"},
        {"View Preferences", "Name", "-1"},
        {"Main", "Width", " 8000"}}},
      {"CRLF with comments and blank lines",
       "; by hand\r\n[Main]\r\nWidth= 1\r\n\r\n\r\n[Mappings]\r\nMap0=htm,ed,;\r\nMap1=x,y,;\r\n",
       {{"main", "Height", " 2"},
        {"Mappings", "Map1", std::nullopt},
        {"Mappings", "MaxEditors", " 1"},
        {"New", "Key", "value"}}},
      {"last line without its end",
       "[A]\nx=1",
       {{"A", "y", "2"}, {"B", "z", "3"}, {"A", "x", "one"}}},
      {"lone CR line ends", "[A]\rx=1\r", {{"A", "x", "2"}, {"C", "k", ""}}},
      {"sections removed",
       "[A]\nx=1\n[B]\ny=2\n[A]\nx=3\n",
       {{"A", std::nullopt, std::nullopt}, {"B", "y", "two"}, {"A", "x", "again"}}},
      {"nothing to remove", "[A]\nx=1\n", {{"Z", "x", std::nullopt}, {"A", "q", std::nullopt}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string one = dir_.Path() + "one.ini", batched = dir_.Path() + "batch.ini";
    // The cases share one directory, so without the removal a case that starts with no file could
    // find the result of an earlier one.
    std::remove(one.c_str());
    std::remove(batched.c_str());
    if (c.before) {
      dir_.Write("one.ini", *c.before);
      dir_.Write("batch.ini", *c.before);
    }
    ProfileBatch batch(batched);
    for (const Edit& edit : c.edits) {
      ASSERT_TRUE(WritePrivateProfileString(edit.section, edit.key, edit.value, one));
      ASSERT_TRUE(batch.Write(edit.section, edit.key, edit.value));
    }
    // Accepted edits stay in memory until Commit, so the file must still hold its starting bytes
    // here.
    if (c.before) {
      EXPECT_EQ(*c.before, dir_.Read("batch.ini")) << "written before Commit";
    }
    ASSERT_TRUE(batch.Commit());
    struct stat st;
    // Both ways must also agree on whether a file exists at all; reading the bytes makes sense
    // only if it does.
    const bool made = ::stat(one.c_str(), &st) == 0;
    EXPECT_EQ(made, ::stat(batched.c_str(), &st) == 0);
    if (made) {
      EXPECT_EQ(dir_.Read("one.ini"), dir_.Read("batch.ini"));
    }
  }
}

// Each Write is judged alone: a value with line breaks, a section name with a bracket and a key
// with a NUL are turned down, yet Width still becomes 2, Height is added after it and Commit
// succeeds.
TEST_F(ProfileBatchTest, ARefusedWriteChangesNothingAndTheOthersGoIn) {
  const std::string path = dir_.Write("view.lnk", "[Main]\nWidth= 1\n");
  ProfileBatch batch(path);
  EXPECT_TRUE(batch.Write("Main", "Width", " 2"));
  EXPECT_FALSE(batch.Write("Main", "Map0", "a\n[Evil]\nx=1"));
  EXPECT_FALSE(batch.Write("Ma]in", "Key", "v"));
  // The explicit length of 2 keeps the NUL inside the key; a view made from the plain literal
  // would end after K.
  EXPECT_FALSE(batch.Write("Main", std::string_view("K\0", 2), "v"));
  EXPECT_TRUE(batch.Write("Main", "Height", " 3"));
  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ("[Main]\nWidth= 2\nHeight= 3\n", dir_.Read("view.lnk"));
}

TEST_F(ProfileBatchTest, OnlyAChangeReplacesTheFile) {
  const std::string path = dir_.Path() + "absent.ini";
  ProfileBatch batch(path);
  // Removing from a file that does not exist counts as success, but it changes nothing, so Commit
  // has nothing to store.
  EXPECT_TRUE(batch.Write("A", "x", std::nullopt));
  EXPECT_TRUE(batch.Write("A", std::nullopt, std::nullopt));
  EXPECT_TRUE(batch.Commit());
  struct stat st;
  EXPECT_NE(0, ::stat(path.c_str(), &st)) << "no file is made for nothing";
}

TEST_F(ProfileBatchTest, ANewFileTakesTheModeGiven) {
  // The umask belongs to the whole process, so a known one is set for the save and the old one is
  // put back. 022 takes no bit away from 0640, so the mode can be compared exactly.
  const mode_t oldMask = ::umask(022);
  ProfileBatch batch(dir_.Path() + "wizard.ini", 0640);
  batch.Write("F.HTM", "PWD", "SECRET");
  ASSERT_TRUE(batch.Commit());
  ::umask(oldMask);
  struct stat st;
  ASSERT_EQ(0, ::stat((dir_.Path() + "wizard.ini").c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
}

// The old file stays whole when the new one cannot be put in its place, and
// a file that is there but cannot be read is never replaced by the writes
// alone.
TEST_F(ProfileBatchTest, AFailedOrUnsafeCommitKeepsTheOldFile) {
  const std::string path = dir_.Write("locked/keep.ini", "[A]\nx=1\ny=2\n");
  // With 0500 the directory can be searched and read, but no entry in it can be made or renamed.
  ASSERT_EQ(0, ::chmod((dir_.Path() + "locked").c_str(), 0500));
  // The block runs in a child process, so the access it gives up is not lost to the parent. Status
  // 0 stands for the wanted outcome, a Commit that returned false.
  EXPECT_EXIT(
      {
        testing::DropFileAccessOverride();
        ProfileBatch batch(path);
        batch.Write("A", "x", "changed");
        std::_Exit(batch.Commit() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod((dir_.Path() + "locked").c_str(), 0700);
  EXPECT_EQ("[A]\nx=1\ny=2\n", dir_.Read("locked/keep.ini"));

  // The file can now be written but not read, while its directory allows changes again. Replacing
  // it would therefore be possible, and would lose x and y; both the batch and the single write
  // have to refuse.
  ASSERT_EQ(0, ::chmod(path.c_str(), 0200));
  EXPECT_EXIT(
      {
        testing::DropFileAccessOverride();
        ProfileBatch batch(path);
        batch.Write("A", "z", "3");
        const bool committed = batch.Commit();
        std::_Exit(committed || WritePrivateProfileString("A", "z", "3", path) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ("[A]\nx=1\ny=2\n", dir_.Read("locked/keep.ini"));
}

TEST_F(ProfileBatchTest, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
  const std::string path = dir_.Path() + "many.ini";
  auto save = [&path](int version) {
    ProfileBatch batch(path);
    for (int i = 0; i < 40; ++i) {
      batch.Write("Section", "Key" + std::to_string(i), version == 0 ? "old" : "new");
    }
    batch.Commit();
  };
  // Two undisturbed saves give the complete old and new bytes first. Whatever is found after a
  // killed save must equal one of them, so a cut or mixed file fails.
  save(0);
  const std::string oldBytes = dir_.Read("many.ini");
  save(1);
  const std::string newBytes = dir_.Read("many.ini");
  for (const std::string& bytes : testing::ContentsAfterKilledSaves(path, save, 25, 20000)) {
    EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << bytes;
  }
}

}  // namespace
}  // namespace velquin
