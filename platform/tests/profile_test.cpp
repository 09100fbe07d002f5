/*
 * Tests the free functions that read and write INI files by path. Most tests put known bytes into
 * a temporary file, make a few calls and compare the whole file, so that untouched lines, their
 * order and their line ends are covered along with the values. Names match without regard to case
 * or to blanks around them, and only the first section of a name counts. A write returns false
 * when a name or value cannot be stored or the file cannot be replaced, and the old bytes must
 * then remain.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/testing/file_access.h"
#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // Each call puts its bytes into the same test.ini and gives back the path, so a loop can start
  // every case from fresh contents. Contents reads that same file.
  std::string File(const std::string& bytes) { return dir_.Write("test.ini", bytes); }
  std::string Contents() { return dir_.Read("test.ini"); }
  testing::TempDir dir_;
};

TEST_F(ProfileTest, ReadsValuesCaseBlindTrimmedAndCut) {
  std::string path = File(
      "; a comment written by hand\r\n"
      "[Main]\r\n"
      "MaxLinks = 250\r\n"
      "  Title=  Site tools  \r\n"
      "Empty=\r\n"
      "Negative=-12abc\r\n"
      "Word=abc\r\n"
      "\r\n"
      "[View Preferences]\r\n"
      "Font=Courier\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // A key with nothing after its equals sign gives an empty string, not the default. Font is in
  // the file, but under another section, so asking for it in Main gives the default.
  for (const Case& c : {Case{"Main", "MaxLinks", "250"}, Case{"main", "maxlinks", "250"},
                        Case{"MAIN", "title", "Site tools"}, Case{"Main", "Empty", ""},
                        Case{"Main", "Font", "dflt"}, Case{"Missing", "Font", "dflt"},
                        Case{"view preferences", "FONT", "Courier"}}) {
    EXPECT_EQ(c.expected, GetPrivateProfileString(c.section, c.key, "dflt", 255, path))
        << c.section << "/" << c.key;
  }
  // The size counts one place for a closing NUL, so 4 leaves three characters and "Site tools"
  // becomes "Sit". The default is cut by the same rule, "dflt" at size 3 giving "df", and size 0
  // gives an empty string.
  EXPECT_EQ("Sit", GetPrivateProfileString("Main", "Title", "", 4, path));
  EXPECT_EQ("df", GetPrivateProfileString("Main", "None", "dflt", 3, path));
  EXPECT_EQ("", GetPrivateProfileString("Main", "Title", "dflt", 0, path));

  EXPECT_EQ(250, GetPrivateProfileInt("main", "MAXLINKS", 1500, path));
  // Reading a number stops at the first character that does not belong to it, so "-12abc" is -12.
  // Where no digit comes first, as in "abc" or an empty value, the default 7 is returned, just as
  // for a missing key or file.
  EXPECT_EQ(-12, GetPrivateProfileInt("Main", "Negative", 7, path));
  EXPECT_EQ(7, GetPrivateProfileInt("Main", "Word", 7, path));
  EXPECT_EQ(7, GetPrivateProfileInt("Main", "Empty", 7, path));
  EXPECT_EQ(7, GetPrivateProfileInt("Main", "Nothing", 7, path));
  EXPECT_EQ(7, GetPrivateProfileInt("Main", "MaxLinks", 7, dir_.Path() + "absent.ini"));
}

TEST_F(ProfileTest, WriteReplacesInPlaceAndKeepsHandWrittenLines) {
  std::string path = File(
      "; keep me\n"
      "[Main]\n"
      "MaxLinks=1500\n"
      "# also keep me\n"
      "Other=1\n"
      "\n"
      "[Mappings]\n"
      "Count=0\n");
  // The key is found whatever its case, but the line is written anew with the caller's spelling,
  // so MaxLinks=1500 turns into MAXLINKS=40 in the same place.
  ASSERT_TRUE(WritePrivateProfileString("main", "MAXLINKS", "40", path));
  // A new key goes after the last filled line of its section, ahead of the blank line that parts
  // it from the next heading. A new section goes to the end of the file.
  ASSERT_TRUE(WritePrivateProfileString("Main", "NewKey", "x", path));
  ASSERT_TRUE(WritePrivateProfileString("Extra", "A", "b c", path));
  EXPECT_EQ(
      "; keep me\n"
      "[Main]\n"
      "MAXLINKS=40\n"
      "# also keep me\n"
      "Other=1\n"
      "NewKey=x\n"
      "\n"
      "[Mappings]\n"
      "Count=0\n"
      "[Extra]\n"
      "A=b c\n",
      Contents());
  EXPECT_EQ("40", GetPrivateProfileString("Main", "MaxLinks", "", 255, path));
}

TEST_F(ProfileTest, KeepsCrLfAndAFileWithoutFinalLineEnd) {
  // The last line has no end of its own. It has to get one before y=2 is added, or the two would
  // run together as "x=1y=2"; both then end in CR LF like the first line.
  std::string path = File("[A]\r\nx=1");
  ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", path));
  EXPECT_EQ("[A]\r\nx=1\r\ny=2\r\n", Contents());
}

TEST_F(ProfileTest, CreatesTheFileAndRemovesKeysAndSections) {
  std::string path = dir_.Path() + "new.ini";
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", path));
  ASSERT_TRUE(WritePrivateProfileString("S", "j", "w", path));
  ASSERT_TRUE(WritePrivateProfileString("T", "k", "v", path));
  EXPECT_EQ("[S]\nk=v\nj=w\n[T]\nk=v\n", dir_.Read("new.ini"));
  // Removal ignores case too: "K" takes out k in S and leaves the k in T alone, and "t" then takes
  // out the section T with its key.
  ASSERT_TRUE(WritePrivateProfileString("S", "K", std::nullopt, path));
  ASSERT_TRUE(WritePrivateProfileString("t", std::nullopt, std::nullopt, path));
  EXPECT_EQ("[S]\nj=w\n", dir_.Read("new.ini"));
  EXPECT_EQ((std::vector<std::string>{"S"}), GetPrivateProfileSectionNames(path));
  EXPECT_EQ((std::vector<std::string>{"j"}), GetPrivateProfileKeys("s", path));
}

// The file keeps no blanks around a section or key name, so a name written
// with them is the same section or key as the one without.
TEST_F(ProfileTest, BlanksAroundANameMakeNoOtherSectionOrKey) {
  std::string path = dir_.Path() + "new.ini";
  // The first write makes the heading with its blank, and later writes find that section by its
  // trimmed name and leave the heading as it is.
  ASSERT_TRUE(WritePrivateProfileString(" Orders.htm", "Numfields", " 2", path));
  ASSERT_TRUE(WritePrivateProfileString(" Orders.htm", "Field_ 0_Name", "code", path));
  ASSERT_TRUE(WritePrivateProfileString("Orders.htm ", " Numfields\t", " 3", path));
  // A replaced key line is written with the blanks the caller gave, which is why " Numfields" and
  // its tab show up here, while the reading calls below give the name and the value without them.
  // The blank inside "Field_ 0_Name" is part of the name and stays.
  EXPECT_EQ("[ Orders.htm]\n Numfields\t= 3\nField_ 0_Name=code\n", dir_.Read("new.ini"));
  for (const char* section : {" Orders.htm", "Orders.htm", "\tORDERS.HTM "}) {
    EXPECT_EQ("3", GetPrivateProfileString(section, " Numfields ", "", 255, path)) << section;
    EXPECT_EQ("code", GetPrivateProfileString(section, "Field_ 0_Name", "", 255, path)) << section;
  }
  EXPECT_EQ((std::vector<std::string>{"Numfields", "Field_ 0_Name"}),
            GetPrivateProfileKeys(" Orders.htm", path));
  ASSERT_TRUE(WritePrivateProfileString("Orders.htm", std::nullopt, std::nullopt, path));
  EXPECT_EQ("", dir_.Read("new.ini"));
}

TEST_F(ProfileTest, PlainNameLiesInTheSettingsDirectory) {
  std::string settings = dir_.Path() + "settings/";
  // A name without a directory is placed under this variable's directory. It has to be set before
  // the first call with such a name, and it is cleared at the end because the environment is
  // shared by later tests in the same process.
  setenv("VELQUIN_SETTINGS_DIR", settings.c_str(), 1);
  ASSERT_TRUE(WritePrivateProfileString("Main", "MaxLinks", "9", "default.lnk"));
  EXPECT_EQ("[Main]\nMaxLinks=9\n", dir_.Read("settings/default.lnk"));
  EXPECT_EQ(9, GetPrivateProfileInt("Main", "MaxLinks", 0, "default.lnk"));
  unsetenv("VELQUIN_SETTINGS_DIR");
}

TEST_F(ProfileTest, RewriteKeepsModeAndWritesThroughALink) {
  std::string path = File("[A]\nx=1\n");
  ASSERT_EQ(0, chmod(path.c_str(), 0640));
  std::string link = dir_.Path() + "link.ini";
  ASSERT_EQ(0, symlink(path.c_str(), link.c_str()));
  // The write is made through the link, and must reach the file behind it. Renaming a new file
  // onto the link's own path would turn the link into a plain file and leave the target with x=1.
  ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", link));
  struct stat st;
  // lstat looks at the link itself, whereas stat follows it; the mode and the bytes are checked on
  // the target.
  ASSERT_EQ(0, lstat(link.c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(0, stat(path.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
  EXPECT_EQ("[A]\nx=2\n", Contents());
}

TEST_F(ProfileTest, NewFileModeIsHonoured) {
  std::string path = dir_.Path() + "secret.ini";
  ASSERT_TRUE(WritePrivateProfileStringWithMode("A", "PWD", "x", path, 0640));
  struct stat st;
  ASSERT_EQ(0, stat(path.c_str(), &st));
  // Only the bits for others are compared, since the umask in force may take further bits from
  // 0640 but cannot add one.
  EXPECT_EQ(0u, st.st_mode & 0007);
}

TEST_F(ProfileTest, UnwritableDirectoryFailsAndKeepsTheOldFile) {
  std::string path = File("[A]\nx=1\n");
  // The bar is on the directory and not on the file, so the save has to fail and may not fall back
  // to writing over the old file in place.
  ASSERT_EQ(0, chmod(dir_.Path().c_str(), 0500));
  // Exit status 0 means that the write returned false, as it should. The child gives up its
  // special file access, without which the mode bits might not hold it back.
  EXPECT_EXIT(
      {
        testing::DropFileAccessOverride();
        std::_Exit(WritePrivateProfileString("A", "x", "2", path) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  chmod(dir_.Path().c_str(), 0700);
  EXPECT_EQ("[A]\nx=1\n", Contents());
}

TEST_F(ProfileTest, MissingDirectoryFails) {
  // Directories missing from a full path are not made; the write just reports failure.
  EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", dir_.Path() + "no/such/dir/f.ini"));
}

TEST_F(ProfileTest, OnlyTheFirstSectionOfANameIsReadAndWritten) {
  // "[A]" and "[a]" are the same name, so the later block is hidden: y=2 is not found, and x is 1
  // and not 3. Writing y adds a line to the first block instead of changing the one in the second.
  std::string path = File("[A]\nx=1\n[B]\n[a]\ny=2\nx=3\n");
  EXPECT_EQ("none", GetPrivateProfileString("A", "y", "none", 255, path));
  EXPECT_EQ(1, GetPrivateProfileInt("A", "x", 0, path));
  EXPECT_EQ((std::vector<std::string>{"x"}), GetPrivateProfileKeys("a", path));
  ASSERT_TRUE(WritePrivateProfileString("a", "y", "4", path));
  EXPECT_EQ("[A]\nx=1\ny=4\n[B]\n[a]\ny=2\nx=3\n", Contents());
}

TEST_F(ProfileTest, NamesWithLineBreaksOrNulAreRefusedAndTheFileLeftAlone) {
  const std::string before = "[ORDERS.HTM]\r\nNumfields= 1\r\n";
  std::string path = File(before);
  using std::string_view_literals::operator""sv;
  // Views carry their length, so with the sv suffix a NUL in the middle of a name or value reaches
  // the call; a plain char pointer would end the text there.
  struct Case {
    std::string_view section, key, value;
  };
  // A line break inside a name or value would add lines of its own to the file, such as a new key
  // or heading, and a closing bracket would end a heading early. Such text is refused whole and
  // not cleaned up, so no part of it may be stored.
  for (const Case& c : {
           Case{"ORDERS.HTM", "Field_ 0_Name",
                "x\r\nPWD=STOLEN\r\n[other.htm]\r\nConnection=DSN=evil"},
           Case{"ORDERS.HTM", "Field_ 0_Name", "x\rPWD=STOLEN"},
           Case{"ORDERS.HTM", "Field_ 0_Name", "x\nPWD=STOLEN"},
           Case{"ORDERS.HTM", "Field_ 0_Name", "x\0y"sv},
           Case{"ORDERS.HTM", "PWD\r\nUID", "x"},
           Case{"ORDERS.HTM", "PWD\0"sv, "x"},
           Case{"x]\r\n[other.htm", "Connection", "DSN=evil"},
           Case{"other.htm]", "Connection", "DSN=evil"},
           Case{"ORDERS.HTM\n", "Numfields", " 2"},
           Case{"ORDERS\0.HTM"sv, "Numfields", " 2"},
       }) {
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, path))
        << c.section << "/" << c.key << "=" << c.value;
  }
  // Removals go through the same check of names, even though they would store no text.
  EXPECT_FALSE(WritePrivateProfileString("ORDERS.HTM", "Numfields\n", std::nullopt, path));
  EXPECT_FALSE(WritePrivateProfileString("ORDERS]", std::nullopt, std::nullopt, path));
  EXPECT_EQ(before, Contents());

  // "=", "[" and "]" inside a value or a key's text are ordinary characters.
  ASSERT_TRUE(WritePrivateProfileString("ORDERS.HTM", "Connection", "DSN=Shop;[x]", path));
  EXPECT_EQ("DSN=Shop;[x]", GetPrivateProfileString("orders.htm", "CONNECTION", "", 255, path));
  // The part taken out is "odd", without its brackets. A closing bracket is barred from section
  // names only, which is why "a]" fails the first of the next two checks and passes the second.
  EXPECT_TRUE(IsStorableProfileSection("[odd] name"sv.substr(1, 3)));
  EXPECT_FALSE(IsStorableProfileSection("a]"));
  EXPECT_TRUE(IsStorableProfileText("a]"));
}

TEST_F(ProfileTest, EachLineEndIsReadAndARewriteKeepsTheFilesOwn) {
  struct Case {
    const char* before;
    const char* after;
  };
  // In the fifth case the lines end in CR, CR LF and LF; the first one decides, so j=v, [T] and
  // x=1 all get a lone CR. In the sixth the last line is blank, so j=v goes in before it and [T]
  // after it, both with CR LF.
  for (const Case& c : {
           Case{"[S]\rk=cr\r", "[S]\rk=cr\rj=v\r[T]\rx=1\r"},
           Case{"[S]\rk=cr", "[S]\rk=cr\rj=v\r[T]\rx=1\r"},
           Case{"[S]\nk=cr\n", "[S]\nk=cr\nj=v\n[T]\nx=1\n"},
           Case{"[S]\r\nk=cr\r\n", "[S]\r\nk=cr\r\nj=v\r\n[T]\r\nx=1\r\n"},
           Case{"[S]\r\r\nk=cr\n", "[S]\r\r\nk=cr\nj=v\r[T]\rx=1\r"},
           // Every line keeps its own end; added lines take the first one.
           Case{"[S]\r\nk=cr\n\r", "[S]\r\nk=cr\nj=v\r\n\r[T]\r\nx=1\r\n"},
           Case{"[S]\r\nk=cr\rz=1\n", "[S]\r\nk=cr\rz=1\nj=v\r\n[T]\r\nx=1\r\n"},
       }) {
    std::string path = File(c.before);
    EXPECT_EQ("cr", GetPrivateProfileString("S", "k", "", 255, path)) << c.before;
    ASSERT_TRUE(WritePrivateProfileString("S", "j", "v", path));
    ASSERT_TRUE(WritePrivateProfileString("T", "x", "1", path));
    EXPECT_EQ(c.after, Contents()) << c.before;
    EXPECT_EQ((std::vector<std::string>{"S", "T"}), GetPrivateProfileSectionNames(path))
        << c.before;
  }
  // A replaced line keeps its own end, and a removed line takes its end along, so no stray CR is
  // left behind.
  std::string path = File("[S]\rk=cr\rz=1\r");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "replaced", path));
  ASSERT_TRUE(WritePrivateProfileString("S", "z", std::nullopt, path));
  EXPECT_EQ("[S]\rk=replaced\r", Contents());
}

// A lookup is one pass over the file: a section of 80,000 keys took seconds
// per missing key when its end was searched again at every key (the test's
// time limit stops such a build).
TEST_F(ProfileTest, LargeSectionsAreReadInOnePassPerCall) {
  constexpr int kKeys = 80000;
  std::string bytes = "[Big]\r\n";
  for (int i = 0; i < kKeys; ++i)
    bytes += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  bytes += "[After]\r\nLast=found\r\n";
  std::string path = File(bytes);
  // A missing key is the dearest lookup, as the whole section has to be passed before the answer
  // is known. Ten rounds of two calls make 20 such passes over 80,000 keys.
  for (int round = 0; round < 10; ++round) {
    EXPECT_EQ("none", GetPrivateProfileString("Big", "Missing", "none", 255, path));
    EXPECT_EQ(-1, GetPrivateProfileInt("big", "missing", -1, path));
  }
  EXPECT_EQ("79999", GetPrivateProfileString("Big", "Key79999", "", 255, path));
  EXPECT_EQ("found", GetPrivateProfileString("After", "Last", "", 255, path));
  std::vector<std::string> keys = GetPrivateProfileKeys("Big", path);
  ASSERT_EQ(static_cast<size_t>(kKeys), keys.size());
  // Keys come back in file order, so the last one written above is the last in the list.
  EXPECT_EQ("Key79999", keys.back());
  ASSERT_TRUE(WritePrivateProfileString("Big", "Added", "x", path));
  EXPECT_EQ("x", GetPrivateProfileString("Big", "Added", "", 255, path));
  // The added key stands right behind the last of the 80,000 and before the next heading.
  EXPECT_NE(std::string::npos, Contents().find("Key79999=79999\r\nAdded=x\r\n[After]\r\n"));
}

// A file without an end (/dev/zero named as a view file) or one larger than
// any profile file reads as none, and is never replaced: reading it whole
// would take all memory.
TEST_F(ProfileTest, AFileLargerThanTheMostIsReadAsNoneAndLeftAlone) {
  std::string big = "[Main]\r\nWidth=9000\r\n";
  // The filler comment brings the file to exactly the limit: the 4 taken off are the two
  // characters in front of the filler and the CR LF behind it.
  big += "; " + std::string(kLongestProfileFile - big.size() - 4, 'x') + "\r\n";
  ASSERT_EQ(kLongestProfileFile, big.size());
  const std::string path = File(big);
  EXPECT_EQ("9000", GetPrivateProfileString("Main", "Width", "dflt", 255, path)) << "at the most";
  EXPECT_EQ(1, GetPrivateProfileKeys("Main", path).size());

  // One more x before the closing CR LF puts the file a single byte over the limit. The Width line
  // is still at the front, so a reader that merely stopped at the limit would find it; the calls
  // must give their defaults instead.
  big.insert(big.size() - 2, "x");
  File(big);
  EXPECT_EQ("dflt", GetPrivateProfileString("Main", "Width", "dflt", 255, path));
  EXPECT_EQ(7, GetPrivateProfileInt("Main", "Width", 7, path));
  EXPECT_TRUE(GetPrivateProfileKeys("Main", path).empty());
  EXPECT_TRUE(GetPrivateProfileSectionNames(path).empty());
  // Were the file taken as empty here, as it is for reading, the write would replace it with
  // Height alone. It has to fail and leave every byte.
  EXPECT_FALSE(WritePrivateProfileString("Main", "Height", "6000", path));
  EXPECT_EQ(big, Contents());

  // Neither device ever reports an end, so these calls come back only if reading stops at a bound
  // of its own.
  for (const char* endless : {"/dev/zero", "/dev/urandom"}) {
    EXPECT_EQ("dflt", GetPrivateProfileString("Main", "Width", "dflt", 255, endless)) << endless;
    EXPECT_EQ(7, GetPrivateProfileInt("Main", "Width", 7, endless)) << endless;
  }
}

}  // namespace
}  // namespace velquin
