/*
 * Checks how folders and files are located, named and created. ScopedEnv sets environment
 * variables for one scope, so the lookups that depend on them get known input and the process gets
 * its own values back. TempDir gives the file tests a real folder whose path ends in "/". Folder
 * results are expected with a final "/", so that a file name can be appended directly.
 */
#include "platform/directories.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

// Sets or, for a null value, removes a variable until the end of the scope. An empty string is a
// third case: the variable then exists but is empty. Only the name's pointer is kept, so the name
// must outlive the object; string literals do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, because the text getenv points to may change with the
    // environment.
    if (const char* old = getenv(name)) old_ = old, hadOld_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // A variable that did not exist before is removed again rather than left behind empty.
    if (hadOld_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

TEST(SettingsDirectory, OwnVariableThenXdgThenHome) {
  ScopedEnv home("HOME", "/home/ann");
  {
    // This variable wins over XDG_CONFIG_HOME and is the folder itself: it gains a final "/" but
    // no "velquin" part.
    ScopedEnv own("VELQUIN_SETTINGS_DIR", "/srv/conf");
    ScopedEnv xdg("XDG_CONFIG_HOME", "/x");
    EXPECT_EQ("/srv/conf/", SettingsDirectory());
  }
  {
    ScopedEnv own("VELQUIN_SETTINGS_DIR", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", "/x/");
    EXPECT_EQ("/x/velquin/", SettingsDirectory());
  }
  ScopedEnv own("VELQUIN_SETTINGS_DIR", nullptr);
  // An empty XDG_CONFIG_HOME counts as unset, so the path is built from HOME instead.
  ScopedEnv xdg("XDG_CONFIG_HOME", "");
  EXPECT_EQ("/home/ann/.config/velquin/", SettingsDirectory());
  EXPECT_EQ("/home/ann/.config/velquin/default.lnk", ResolveSettingsPath("default.lnk"));
  // A name that starts with "./" stays as given, while the bare name above goes into the settings
  // folder.
  EXPECT_EQ("./x.lnk", ResolveSettingsPath("./x.lnk"));
}

TEST(SystemTempDirectory, TmpdirOrTmp) {
  {
    ScopedEnv tmp("TMPDIR", "/var/tmp");
    EXPECT_EQ("/var/tmp/", SystemTempDirectory());
  }
  ScopedEnv tmp("TMPDIR", "");
  EXPECT_EQ("/tmp/", SystemTempDirectory());
}

TEST(CreateUniqueFile, MakesDistinctEmptyFiles) {
  testing::TempDir dir;
  std::string a = CreateUniqueFile(dir.Path(), "wt");
  std::string b = CreateUniqueFile(dir.Path(), "wt");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  struct stat st;
  ASSERT_EQ(0, stat(a.c_str(), &st));
  EXPECT_EQ(0, st.st_size);
  // Failure is told by an empty name; the parent folder is not created.
  EXPECT_TRUE(CreateUniqueFile(dir.Path() + "missing/", "wt").empty());
}

TEST(MakeDirectories, CreatesParents) {
  testing::TempDir dir;
  EXPECT_TRUE(MakeDirectories(dir.Path() + "a/b/c/"));
  // Folders that already exist count as success, with or without the final "/".
  EXPECT_TRUE(MakeDirectories(dir.Path() + "a/b/c"));
  dir.Write("file", "x");
  EXPECT_FALSE(MakeDirectories(dir.Path() + "file/d"));
}

TEST(ProgramDirectory, IsTheTestExecutablesFolder) {
  std::string dir = ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ('/', dir.back());
  struct stat st;
  // Ties the test to its executable's name: it must be called platform_tests.
  EXPECT_EQ(0, stat((dir + "platform_tests").c_str(), &st));
  EXPECT_EQ(dir + "platform_tests", FindProgramResource("platform_tests"));
  EXPECT_EQ("", FindProgramResource("no-such-resource.hlp"));
}

TEST(InstallationFolders, AnchorThenTheInstallationsFolderThenTheConfiguredOne) {
  struct Case {
    std::string anchor, fromAnchor, configured;
    std::vector<std::string> folders;
  };
  const Case cases[] = {
      // An installation moved to a prefix of its own.
      {"/opt/velquin/bin/",
       "../share/velquin",
       "/usr/local/share/velquin",
       {"/opt/velquin/bin/", "/opt/velquin/share/velquin/", "/usr/local/share/velquin/"}},
      // Installed where it was configured to be: each folder once.
      {"/usr/local/bin/",
       "../share/velquin",
       "/usr/local/share/velquin/",
       {"/usr/local/bin/", "/usr/local/share/velquin/"}},
      // From a library's folder back to the programs'.
      {"/opt/velquin/lib/velquin/",
       "../../bin",
       "",
       {"/opt/velquin/lib/velquin/", "/opt/velquin/bin/"}},
      // Folders as they come: no final "/", doubled "/", ".".
      {"/a//bin/.", "../share/velquin/", "/c/./d", {"/a/bin/", "/a/share/velquin/", "/c/d/"}},
      // Nothing known of the anchor: only the configured folder.
      {"", "../share/velquin", "/usr/share/velquin", {"/usr/share/velquin/"}},
      {"/opt/velquin/bin/", "", "", {"/opt/velquin/bin/"}},
  };
  for (const Case& c : cases) {
    // Whole lists are compared, so order and the dropping of duplicates both count.
    EXPECT_EQ(c.folders, InstallationFolders(c.anchor, c.fromAnchor, c.configured))
        << c.anchor << " + " << c.fromAnchor << ", " << c.configured;
  }
}

TEST(ResourceDirectories, StartBesideTheProgram) {
  ASSERT_FALSE(ResourceDirectories().empty());
  EXPECT_EQ(ProgramDirectory(), ResourceDirectories().front());
  ASSERT_FALSE(LibraryDirectories().empty());
  EXPECT_EQ(ProgramDirectory(), LibraryDirectories().front());
}

}  // namespace
}  // namespace velquin
