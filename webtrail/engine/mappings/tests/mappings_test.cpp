/*
 * Checks how the exporter's mappings file becomes a list of directories and an extension table,
 * and how lookups then use them. Most file tests write their text into a fresh temporary
 * directory, read it through ReadMappings with a scripted user interface, and compare the returned
 * counts, rows, outcome and prompts. The two sections are read by separate calls over the same
 * file, so one text can be checked from both sides. The later tests fill an ExtensionMap directly
 * and cover file names, editor and icon choice, and the limits of the table.
 */
#include "webtrail/engine/mappings/mappings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/testing/file_access.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

using testing::ScriptedInteraction;
using testing::TempDir;

MappingsRead ReadApplications(const std::string& path, ExtensionMap& map, ScriptedInteraction& ui) {
  return ReadMappings(MappingsSection::Applications, map, ui, path);
}

// Reads into a map of its own and expects it to stay empty, so each directory read also checks
// that application lines in the same file add no rows.
MappingsRead ReadDirectories(const std::string& path, ScriptedInteraction& ui) {
  ExtensionMap untouched;
  MappingsRead read = ReadMappings(MappingsSection::Directories, untouched, ui, path);
  EXPECT_EQ(0, untouched.MapCount());
  return read;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the environment changes.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  // Empty when the variable was not set before. The destructor then removes the variable instead
  // of leaving it set to an empty text.
  std::optional<std::string> old_;
};

// Rows keep the order of the list, which matters to tests with duplicate extensions. A refused row
// fails the calling test.
ExtensionMap MapOf(std::initializer_list<ExtensionMapping> rows) {
  ExtensionMap map;
  for (const ExtensionMapping& row : rows) EXPECT_TRUE(map.AddRow(row));
  return map;
}

TEST(ReadMappings, ThreeLineFileGivesOneDirectoryAndTwoRows) {
  TempDir dir;
  std::string path = dir.Write("trailnet.txt",
                               "Directory=/srv/www/Site\n"
                               ".htm=/usr/bin/editor\n"
                               ".gif=/usr/bin/paint --open\n");
  ScriptedInteraction ui;

  MappingsRead directories = ReadDirectories(path, ui);
  // lastIndex is the index of the last entry, not a count: one directory gives 0, the two
  // application rows below give 1, and nothing found gives -1.
  EXPECT_EQ(0, directories.lastIndex);
  EXPECT_EQ(std::vector<std::string>{"/srv/www/Site"}, directories.directories);

  ExtensionMap map;
  MappingsRead applications = ReadApplications(path, map, ui);
  EXPECT_EQ(1, applications.lastIndex);
  EXPECT_TRUE(applications.directories.empty());
  EXPECT_EQ(MappingsOutcome::Read, applications.outcome);
  ASSERT_EQ(2, map.MapCount());
  EXPECT_EQ("htm", map.Row(0).Extension);
  EXPECT_EQ("/usr/bin/editor", map.Row(0).Application);
  EXPECT_EQ("", map.Row(0).IconFile);
  EXPECT_EQ("gif", map.Row(1).Extension);
  EXPECT_EQ("/usr/bin/paint --open", map.Row(1).Application);
  EXPECT_EQ("/usr/bin/editor", GetEditorForFile(map, "index.htm"));
  // The folder plays no part and case is ignored: "images/logo.GIF" has the extension "GIF", which
  // finds the row stored as "gif".
  EXPECT_EQ("/usr/bin/paint --open", GetEditorForFile(map, "images/logo.GIF"));
  EXPECT_TRUE(ui.prompts.empty());
  // A lower bound over both reads together, so the reader is free to yield more often.
  EXPECT_GE(ui.yields, 2);
}

TEST(ReadMappings, KeysKeepLeadingBlanksAndLoseTrailingOnes) {
  TempDir dir;
  std::string path = dir.Write("trailnet.txt",
                               " Directory=/not/taken\n"
                               "Directory  =  /srv/a b  \n"
                               " .txt=not taken\n"
                               ".pdf   =viewer  \n"
                               "Directory\n");  // no "=": repeats the line before
  ScriptedInteraction ui;
  MappingsRead directories = ReadDirectories(path, ui);
  // Only the second line counts. The first has the key " Directory" with its leading blank, which
  // is another key; the second loses the blanks before "=" and those at the end of its value.
  EXPECT_EQ((std::vector<std::string>{"  /srv/a b"}), directories.directories)
      << "the value keeps its leading blanks";
  // Still one entry: the last line reads "Directory" but has no "=", so it stands for the .pdf
  // line above it and not for another directory.
  EXPECT_EQ(0, directories.lastIndex);

  ExtensionMap map;
  MappingsRead applications = ReadApplications(path, map, ui);
  ASSERT_EQ(2, map.MapCount()) << "the line without \"=\" repeats the .pdf row";
  EXPECT_EQ(1, applications.lastIndex);
  for (int32_t row : {0, 1}) {
    EXPECT_EQ("pdf", map.Row(row).Extension);
    EXPECT_EQ("viewer", map.Row(row).Application);
  }
}

TEST(ReadMappings, SectionHeaderAfterAnHtmLineRepeatsThatRow) {
  TempDir dir;
  // CR LF endings, as the exporter writes them, count as one line end each.
  std::string path = dir.Write("trailnet.txt",
                               "[Directories]\r\n"
                               "Directory=/srv/www\r\n"
                               "[Applications]\r\n"
                               ".htm=editor\r\n"
                               "[Icons]\r\n"
                               "\r\n"
                               ".gif=paint");
  ScriptedInteraction ui;
  ExtensionMap map;
  MappingsRead applications = ReadApplications(path, map, ui);
  ASSERT_EQ(4, map.MapCount()) << "the header and the empty line each repeat the .htm row";
  // Row 0 is the .htm line, row 1 the [Icons] header, row 2 the empty line and row 3 the .gif
  // line, so the last index is 3.
  EXPECT_EQ(3, applications.lastIndex);
  EXPECT_EQ("htm", map.Row(2).Extension);
  EXPECT_EQ("gif", map.Row(3).Extension);
  EXPECT_EQ("paint", map.Row(3).Application) << "a last line without an ending counts";

  MappingsRead directories = ReadDirectories(path, ui);
  // The [Directories] header adds nothing because no line comes before it to repeat. The [Icons]
  // header and the empty line follow the .htm line, so they repeat that one and add no directory.
  EXPECT_EQ((std::vector<std::string>{"/srv/www", "/srv/www"}), directories.directories)
      << "the [Applications] header repeats the Directory line";
  EXPECT_EQ(1, directories.lastIndex);
}

TEST(ReadMappings, ReadingAgainOverwritesFromRowZero) {
  TempDir dir;
  ScriptedInteraction ui;
  ExtensionMap map;
  ReadApplications(dir.Write("first.txt", ".htm=a\n.gif=b\n.txt=c\n"), map, ui);
  ASSERT_EQ(3, map.MapCount());
  // The second read starts at row 0 again, so its single entry replaces "htm" and the count drops
  // from 3 to 1.
  MappingsRead again = ReadApplications(dir.Write("second.txt", ".png=d\n"), map, ui);
  EXPECT_EQ(0, again.lastIndex);
  ASSERT_EQ(1, map.MapCount());
  EXPECT_EQ("png", map.Row(0).Extension);
  EXPECT_EQ("", GetEditorForFile(map, "x.gif")) << "rows past MapCount are not looked at";

  // The file can be read but holds only a Directory line, so no row is written. The count is set
  // only when at least one application is found, which is why the .png row survives.
  MappingsRead none = ReadApplications(dir.Write("empty.txt", "Directory=/srv\n"), map, ui);
  EXPECT_EQ(-1, none.lastIndex);
  EXPECT_EQ(1, map.MapCount()) << "a file without applications leaves the map as it was";
}

TEST(ReadMappings, EntriesBeyondTheLastRowAreRefused) {
  TempDir dir;
  std::string text;
  // Makes the extensions e0 to e104. The table ends at index 100, so e0 to e100 fill its 101 rows
  // and the four from e101 to e104 are refused.
  for (int i = 0; i < 105; ++i)
    text += ".e" + std::to_string(i) + "=app" + std::to_string(i) + "\n";
  text += "Directory=/srv/after\n";  // the rest of the file is still read
  std::string path = dir.Write("trailnet.txt", text);
  ScriptedInteraction ui;
  ExtensionMap map;
  MappingsRead read = ReadApplications(path, map, ui);
  EXPECT_EQ(ExtensionMap::kRows, map.MapCount());
  EXPECT_EQ(100, read.lastIndex);
  EXPECT_EQ(4, read.refusedRows);
  EXPECT_EQ("e100", map.Row(100).Extension);
  EXPECT_EQ("app100", GetEditorForFile(map, "x.e100"));
  EXPECT_EQ("", GetEditorForFile(map, "x.e101"));
  // Refused rows are reported through refusedRows alone; the outcome stays Read and no prompt is
  // scripted.
  EXPECT_EQ(MappingsOutcome::Read, read.outcome);
  EXPECT_EQ(std::vector<std::string>{"/srv/after"}, ReadDirectories(path, ui).directories);
}

// One way for the read to fail, with the message and code expected for it. makePath is a plain
// function pointer, so the lambdas in the table can't capture anything and get the test's
// directory as their argument.
struct FailureCase {
  const char* what;
  std::string (*makePath)(const TempDir&);
  const char* message;
  int code;
};

TEST(ReadMappings, AnUnreadableFileShowsItsErrorAndIsReportedUnreadable) {
  const FailureCase cases[] = {
      {"no settings file", [](const TempDir& d) { return d.Path() + "trailnet.txt"; },
       "ERROR 53: That file doesn't exist.", 53},
      {"no settings directory", [](const TempDir& d) { return d.Path() + "gone/trailnet.txt"; },
       "ERROR 76: That path doesn't exist.", 76},
      {"a file where a directory should be",
       [](const TempDir& d) { return d.Write("plain", "x") + "/trailnet.txt"; },
       "ERROR 76: That path doesn't exist.", 76},
      {"a directory in place of the file",
       [](const TempDir& d) {
         // A file written below "trailnet.txt" makes that name a directory, so the path exists but
         // can't be read as a file.
         d.Write("trailnet.txt/inside", "");
         return d.Path() + "trailnet.txt";
       },
       "ERROR 75 occurred trying to get Mappings.", 75},
      // Inputs without an end, or longer than any exporter's file, end at
      // the most that is read.
      {"a file without an end", [](const TempDir&) { return std::string("/dev/urandom"); },
       "ERROR 78 occurred trying to get Mappings.", 78},
      {"a file larger than the most",
       [](const TempDir& d) {
         // The loop stops only once the text is longer than the limit. Each line has 20 bytes, so
         // the file ends up between 1 and 20 bytes too long.
         std::string lines;
         while (lines.size() <= kLongestMappingsFile) lines += "Directory=/srv/www\r\n";
         return d.Write("trailnet.txt", lines);
       },
       "ERROR 78 occurred trying to get Mappings.", 78},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new directory, since the cases use the name trailnet.txt differently:
    // missing, as a directory and as an oversized file.
    TempDir dir;
    std::string path = c.makePath(dir);
    // Both sections must fail alike, whatever the caller was looking for.
    for (MappingsSection section : {MappingsSection::Directories, MappingsSection::Applications}) {
      ScriptedInteraction ui;
      // The expected message is scripted before the read, because the read itself shows it.
      ui.Acknowledge(c.message);
      ExtensionMap map;
      MappingsRead read = ReadMappings(section, map, ui, path);
      EXPECT_EQ(MappingsOutcome::Unreadable, read.outcome);
      EXPECT_EQ(c.code, read.errorCode);
      EXPECT_EQ(-1, read.lastIndex);
      // An assertion that ends the test, because the next lines index the first prompt.
      ASSERT_EQ(1u, ui.prompts.size());
      EXPECT_EQ("Webtrail", ui.prompts[0].title);
      EXPECT_EQ(MessageButtons::Ok, ui.prompts[0].buttons);
    }
  }
}

TEST(ReadMappings, AFileOfTheMostBytesIsReadWhole) {
  TempDir dir;
  std::string lines = ".htm=/usr/bin/editor\n";
  const std::string directory = "Directory=/srv/www\n";
  size_t directories = 0;
  // Each directory line has 19 bytes, and the loop keeps at least 8 bytes free for the last line.
  // When it stops, 8 to 26 bytes are left. "Pad=" and the line end take 5 of them, so the padding
  // is 3 to 21 letters and its length can't go below zero.
  for (; lines.size() + directory.size() + 8 <= kLongestMappingsFile; ++directories)
    lines += directory;
  // A last line of another key fills the file to the most.
  lines += "Pad=" + std::string(kLongestMappingsFile - lines.size() - 5, 'p') + "\n";
  ASSERT_EQ(kLongestMappingsFile, lines.size());
  const std::string path = dir.Write("trailnet.txt", lines);
  ScriptedInteraction ui;
  ExtensionMap map;
  EXPECT_EQ(MappingsOutcome::Read, ReadApplications(path, map, ui).outcome);
  // Neither the Directory lines nor the Pad line may become a row.
  EXPECT_EQ(1, map.MapCount());
  const MappingsRead read = ReadDirectories(path, ui);
  EXPECT_EQ(MappingsOutcome::Read, read.outcome);
  // Comparing with the number of lines written shows that nothing is lost near the end of the
  // file.
  EXPECT_EQ(directories, read.directories.size());
  EXPECT_TRUE(ui.prompts.empty());
}

TEST(ReadMappingsDeathTest, PermissionDeniedIsUnreadableWithoutAMessage) {
  TempDir dir;
  std::string path = dir.Write("trailnet.txt", "Directory=/srv\n");
  // Mode 0 denies reading to the owner too, but a process with the right to override file
  // permissions could still open the file. That is why the child below gives up that right first.
  ASSERT_EQ(0, ::chmod(path.c_str(), 0));
  // The statement runs in a child process, so the dropped rights don't affect later tests.
  // Expectations failing in the child would not reach this process, so the whole result is folded
  // into the exit code: 0 only for code 70 with no prompt and no directories.
  EXPECT_EXIT(
      {
        velquin::testing::DropFileAccessOverride();
        ScriptedInteraction ui;
        ExtensionMap map;
        MappingsRead read = ReadMappings(MappingsSection::Directories, map, ui, path);
        const bool unreadable = read.outcome == MappingsOutcome::Unreadable && read.errorCode == 70;
        std::_Exit(unreadable && ui.prompts.empty() && read.directories.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(MappingsFilePath, LiesInTheSettingsDirectory) {
  TempDir dir;
  // The variable is set only for this test, and its former value returns when the object goes out
  // of scope.
  ScopedEnv settings("VELQUIN_SETTINGS_DIR", dir.Path());
  EXPECT_EQ(dir.Path() + "trailnet.txt", MappingsFilePath());
}

TEST(GetDataDirectory, KeepsTheChosenTextAndItsCase) {
  TempDir dir;
  // This file is never created. If the function tried to read it, the outcome would be Unreadable
  // and not Read.
  std::string missing = dir.Path() + "trailnet.txt";
  // A closing slash is added only where it is lacking, so "/" stays "/" and doesn't become "//".
  const std::pair<std::string, std::string> cases[] = {
      {"/srv/WWW/Site", "/srv/WWW/Site/"},
      {"/srv/WWW/Site/", "/srv/WWW/Site/"},
      {"/", "/"},
  };
  for (const auto& [text, expected] : cases) {
    ScriptedInteraction ui;  // the exporter's file is not read
    DataDirectoryChoice choice{{"/other/"}, 0};
    DataDirectoryResult result = GetDataDirectory(text, choice, ui, missing);
    EXPECT_EQ(expected, result.directory);
    EXPECT_EQ(MappingsOutcome::Read, result.outcome);
    // A given text wins over the list and leaves the list as it was.
    EXPECT_EQ(std::vector<std::string>{"/other/"}, choice.entries);
  }
}

TEST(GetDataDirectory, EmptyTextTakesTheFirstExporterDirectory) {
  TempDir dir;
  std::string path =
      dir.Write("trailnet.txt", "Directory=/srv/Docs\n.htm=editor\nDirectory=/srv/More/\n");
  ScriptedInteraction ui;
  DataDirectoryChoice choice;
  DataDirectoryResult result = GetDataDirectory("", choice, ui, path);
  EXPECT_EQ("/srv/Docs/", result.directory);
  // The entries keep the text of the file, with or without a closing slash; only the returned
  // directory is completed, here from "/srv/Docs" to "/srv/Docs/".
  EXPECT_EQ((std::vector<std::string>{"/srv/Docs", "/srv/More/"}), choice.entries);
  EXPECT_EQ(0, choice.selected);
}

TEST(GetDataDirectory, FallsBackToTheHomeDirectory) {
  TempDir dir;
  // The file is readable but names no directory, which is the case that leads to the home
  // directory.
  std::string path = dir.Write("trailnet.txt", ".htm=editor\n");
  ScopedEnv home("HOME", "/home/Site Keeper");
  ScriptedInteraction ui;
  DataDirectoryChoice choice;
  DataDirectoryResult result = GetDataDirectory("", choice, ui, path);
  EXPECT_EQ("/home/Site Keeper/", result.directory);
  // The fallback is entered into the list as well, without the added slash, and becomes the
  // selected entry.
  EXPECT_EQ(std::vector<std::string>{"/home/Site Keeper"}, choice.entries);
  EXPECT_EQ(0, choice.selected);
}

TEST(GetDataDirectory, AMissingExporterFileIsUnreadable) {
  TempDir dir;
  ScriptedInteraction ui;
  ui.Acknowledge("ERROR 53: That file doesn't exist.");
  DataDirectoryChoice choice;
  DataDirectoryResult result = GetDataDirectory("", choice, ui, dir.Path() + "trailnet.txt");
  // An unreadable file is not treated like one without directories: the failure is passed on and
  // HOME is not used.
  EXPECT_EQ(MappingsOutcome::Unreadable, result.outcome);
  EXPECT_EQ("", result.directory);
  EXPECT_TRUE(choice.entries.empty()) << "no fallback entry: the program cannot go on";
}

TEST(FileExtension, IsTheTextAfterTheLastDot) {
  // A text without a dot comes back whole. The path is not split first, so "dir.d/readme" gives
  // "d/readme". Blanks at the end are dropped and case is kept.
  const std::pair<const char*, const char*> cases[] = {
      {"index.htm", "htm"}, {"a.tar.gz", "gz"},      {"readme", "readme"},
      {"x.", ""},           {"page.HTML  ", "HTML"}, {"dir.d/readme", "d/readme"},
  };
  for (const auto& [text, extension] : cases) EXPECT_EQ(extension, FileExtension(text)) << text;
}

TEST(IsParsableFile, MatchesPiecesOfTheHtmlList) {
  // The extension only has to occur somewhere in the list text, so the fragments "ht" and "tm"
  // match, and so does the empty extension of "ends.". "shtml" is longer than any matching piece
  // and fails.
  const std::pair<const char*, bool> cases[] = {
      {"index.HTM", true},
      {"a.html", true},
      {"b.htp", true},
      {"x.ht", true},
      {"y.tm", true},
      {"ends.", true},
      {"/srv/www/c.Html ", true},
      {"<default>", false},
      {"pic.gif", false},
      {"readme", false},
      {"a.tar.gz", false},
      {"site.d/page", false},
      {"x.shtml", false},
  };
  for (const auto& [name, parsable] : cases) EXPECT_EQ(parsable, IsParsableFile(name)) << name;
}

TEST(IsFetchableScheme, TakesHttpAndHttpsInAnyCase) {
  const std::pair<const char*, bool> cases[] = {
      {"http", true},  {"HTTP", true}, {"Http", true}, {"https", true},
      {"HTTPS", true}, {"ftp", false}, {"", false},    {"gopher", false},
  };
  for (const auto& [scheme, fetchable] : cases)
    EXPECT_EQ(fetchable, IsFetchableScheme(scheme)) << scheme;
}

TEST(GetEditorForFile, FirstRowOfTheExtensionInAnyCase) {
  // The first two rows differ only in case, so a lookup of "htm" could match either; the upper one
  // must win. "<default>" is looked up as htm, and "trailing." has an empty extension, which finds
  // the row with the empty key.
  ExtensionMap map = MapOf({{"HTM", "/usr/bin/first", "/icons/page.ico"},
                            {"htm", "/usr/bin/second", ""},
                            {"gif", "/usr/bin/paint", "/icons/picture.ico"},
                            {"", "/usr/bin/blank", ""}});
  const std::pair<const char*, const char*> cases[] = {
      {"index.htm", "/usr/bin/first"},
      {"<default>", "/usr/bin/first"},
      {"/srv/a/LOGO.Gif", "/usr/bin/paint"},
      {"notes.txt", ""},
      {"Makefile", ""},
      {"trailing.", "/usr/bin/blank"},
  };
  for (const auto& [path, editor] : cases) EXPECT_EQ(editor, GetEditorForFile(map, path)) << path;
}

TEST(GetIconForNode, UsesTheExtensionOfTheName) {
  // One key is stored in capitals and the other in small letters, so case is ignored on both sides
  // of the comparison.
  ExtensionMap map = MapOf({{"htm", "/usr/bin/editor", "/icons/page.ico"},
                            {"GIF", "/usr/bin/paint", "/icons/picture.ico"}});
  EXPECT_EQ("/icons/picture.ico", GetIconForNode(map, "logo.gif"));
  EXPECT_EQ("/icons/page.ico", GetIconForNode(map, "About.HTM"));
  EXPECT_EQ("", GetIconForNode(map, "<default>")) << "only the editor maps <default> to htm";
  EXPECT_EQ("", GetIconForNode(map, "notes.txt"));
}

TEST(ListEditorMappings, OneEntryPerRowAndTheLastExactMatchChosen) {
  ExtensionMap map = MapOf({{"htm", "/usr/bin/editor", "/usr/share/icons/page.ico"},
                            {"gif", "/usr/bin/paint", ""},
                            {"htm", "/usr/bin/other", "plain.ico"},
                            {"HTML", "/usr/bin/browser", "/a/b/c.bmp"}});
  EditorMapList list = ListEditorMappings(map, "htm");
  // Icons are listed by file name alone, so "/a/b/c.bmp" shows as "c.bmp", while applications keep
  // their full path.
  EXPECT_EQ((std::vector<EditorMapEntry>{{"htm", "page.ico", "/usr/bin/editor"},
                                         {"gif", "", "/usr/bin/paint"},
                                         {"htm", "plain.ico", "/usr/bin/other"},
                                         {"HTML", "c.bmp", "/usr/bin/browser"}}),
            list.entries);
  // Rows 0 and 2 both hold "htm" and the later one is selected, whereas GetEditorForFile takes the
  // first.
  EXPECT_EQ(2, list.selected);
  EXPECT_EQ(-1, ListEditorMappings(map, "html").selected) << "the comparison keeps case";
  EXPECT_EQ(-1, ListEditorMappings(map, "").selected);
  EXPECT_TRUE(ListEditorMappings(ExtensionMap{}, "htm").entries.empty());
}

TEST(ExtensionMap, NeverWritesPastItsLastRow) {
  ExtensionMap map;
  for (int i = 0; i < ExtensionMap::kRows; ++i)
    ASSERT_TRUE(map.AddRow({"e" + std::to_string(i), "app", ""}));
  EXPECT_TRUE(map.IsFull());
  EXPECT_FALSE(map.AddRow({"more", "app", ""}));
  // kRows is one past the last valid index. Writes out of range return false, while reads out of
  // range throw.
  EXPECT_FALSE(map.SetRow(ExtensionMap::kRows, {"more", "app", ""}));
  EXPECT_FALSE(map.SetRow(-1, {"more", "app", ""}));
  EXPECT_EQ(ExtensionMap::kRows, map.MapCount());
  EXPECT_THROW(map.Row(ExtensionMap::kRows), std::out_of_range);
  EXPECT_THROW(map.Row(-1), std::out_of_range);
  // The count is held between 0 and kRows, and the call returns the value that took effect.
  EXPECT_EQ(ExtensionMap::kRows, map.SetMapCount(500));
  EXPECT_EQ(0, map.SetMapCount(-3));
}

TEST(ExtensionMap, RemoveMovesLaterRowsUp) {
  ExtensionMap map = MapOf({{"htm", "a", ""}, {"gif", "b", ""}, {"txt", "c", ""}});
  EXPECT_TRUE(map.RemoveRow(0));
  ASSERT_EQ(2, map.MapCount());
  EXPECT_EQ("gif", map.Row(0).Extension);
  EXPECT_EQ("txt", map.Row(1).Extension);
  // Row 2 now lies past the count but can still be read, because Row checks against the size of
  // the table and not against MapCount.
  EXPECT_EQ("", map.Row(2).Extension) << "the freed row is cleared";
  // Only rows below the count can be removed: with two rows left, index 2 is refused although the
  // table has such a row.
  EXPECT_FALSE(map.RemoveRow(2));
  EXPECT_FALSE(map.RemoveRow(-1));
  EXPECT_EQ(2, map.MapCount());
  // The new row goes directly behind the last used one, into the slot that was freed.
  EXPECT_TRUE(map.AddRow({"png", "d", ""}));
  EXPECT_EQ("png", map.Row(2).Extension);
}

}  // namespace
}  // namespace velquin::webtrail
