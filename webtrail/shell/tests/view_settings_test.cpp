#include "webtrail/shell/view_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/profile.h"
#include "platform/testing/file_kind.h"
#include "platform/testing/interrupted_saves.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::FileKind;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// Read in binary so that line ends reach the comparison unchanged. A file that can't be opened
// gives an empty string and is not reported here; the caller's comparison then fails.
std::string ExpectedFile(const std::string& name) {
  std::ifstream in(std::string(WEBTRAIL_SHELL_SOURCE_DIR) + "/tests/data/" + name,
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// 82 characters, with blanks inside the path and before the argument, so a read that stopped at 80
// characters or at a blank would show.
const char* const kLongEditor =
    "/opt/Site Tools/Page Editor Professional/bin/page-editor-professional --new-window";
const char* const kLongIcon = "/usr/share/icons/hicolor/48x48/apps/page-editor-professional.png";

class ViewSettingsTest : public ::testing::Test {
 protected:
  ViewSettingsTest() {
    sources_.mappingsFile = dir_.Path() + "trailnet.txt";
    sources_.programDirectory = "/opt/webtrail/";
  }
  // Loads a view file of these lines into settings.
  ViewLoad Load(const std::string& lines) {
    dir_.Write("view.lnk", lines);
    return LoadViewSettings(dir_.Path() + "view.lnk", settings_, sources_);
  }
  // A view file that names its mappings, so the server's are not read.
  ViewLoad LoadWithMappings(const std::string& lines) {
    return Load(lines + "\n[Mappings]\nMaxEditors=1\nMap 0=htm,edit,;\n");
  }

  TempDir dir_;
  ScriptedInteraction ui_;
  ViewFileSources sources_{ui_, "", ""};
  ViewSettings settings_;
};

TEST_F(ViewSettingsTest, FileWithoutMainNamesNoSizeAndCentres) {
  // The window then opens centred at a size that fits the screen.
  LoadWithMappings("[View Preferences]\nName=0\n");
  EXPECT_EQ(0, settings_.window.maxLinks) << "no link limit";
  EXPECT_EQ(0, settings_.window.width);
  EXPECT_EQ(0, settings_.window.height);
  EXPECT_EQ(0, settings_.window.top);
  EXPECT_EQ(0, settings_.window.left);
}

TEST_F(ViewSettingsTest, MissingFileGivesEveryDefaultAndIsNotCreated) {
  ui_.Reply(Answer::Ok, "ERROR 53: That file doesn't exist.");
  settings_.preferences.treeFont = TreeFont{"Liberation Sans", 11.5, true, false};
  const ViewLoad load = LoadViewSettings(dir_.Path() + "default.lnk", settings_, sources_);
  EXPECT_EQ(0, FileKind(dir_.Path() + "default.lnk"));
  const ViewPreferences& p = settings_.preferences;
  // Missing detail keys are on, unlike a view reset's.
  EXPECT_TRUE(p.showName && p.showFileSize && p.showFileCreated && p.editorMapping &&
              p.showLocation && p.showBrokenFlag);
  EXPECT_TRUE(p.localOnly);
  EXPECT_EQ(OutlineStyle::LinesPicturesAndText, p.treeStyle);
  EXPECT_EQ(60, p.linkTimeOutSeconds);
  // The tree's font as it was, its size as whole points.
  EXPECT_EQ("Liberation Sans", p.treeFont.name);
  EXPECT_EQ(11, p.treeFont.pointSize);
  EXPECT_TRUE(p.treeFont.bold);
  EXPECT_FALSE(p.treeFont.italic);
  EXPECT_EQ((std::array<std::string, 3>{"/opt/webtrail/closed.ico", "/opt/webtrail/open.ico",
                                        "/opt/webtrail/leaf.ico"}),
            p.treePictures);
  // No mappings in the file, and no server file to take them from.
  EXPECT_TRUE(load.serverMappingsTaken);
  EXPECT_EQ(MappingsOutcome::Unreadable, load.serverMappings);
  EXPECT_EQ("Webtrail", ui_.prompts.back().title);
}

TEST_F(ViewSettingsTest, TraversalModeAndTreeStyleMatchByContainment) {
  struct Case {
    const char* mode;
    bool localOnly;
    const char* style;
    OutlineStyle treeStyle;
  } cases[] = {
      {"Local", true, "Simple", OutlineStyle::TextOnly},
      {"Remote", false, "Lines", OutlineStyle::LinesAndText},
      {"Locally", true, "TreeLines", OutlineStyle::LinesAndText},
      {"NotLocal", true, "SimpleLines", OutlineStyle::TextOnly},
      {"local", false, "simple", OutlineStyle::LinesPicturesAndText},
      {"", false, "", OutlineStyle::LinesPicturesAndText},
      {"Anything", false, "Pictures", OutlineStyle::LinesPicturesAndText},
  };
  for (const Case& c : cases) {
    LoadWithMappings(std::string("[View Preferences]\nTraversalMode=") + c.mode +
                     "\nTreeStyle=" + c.style + "\n");
    EXPECT_EQ(c.localOnly, settings_.preferences.localOnly) << c.mode;
    EXPECT_EQ(c.treeStyle, settings_.preferences.treeStyle) << c.style;
  }
}

TEST_F(ViewSettingsTest, FlagsAndNumbersAsTheIntegerReaderReadsThem) {
  LoadWithMappings(
      "[Main]\nMaxLinks=2500\nWidth= 9000\n[View Preferences]\nName=0\nFileSize=1\n"
      "FileCreated=x\nLocation= 0\nBrokenLink=-1\nLinkTimeOut=15 seconds\nFontSize=13.5\n"
      "FontBold=-1\nFontItalic=0\n");
  EXPECT_EQ(2500, settings_.window.maxLinks);
  EXPECT_EQ(9000, settings_.window.width);
  const ViewPreferences& p = settings_.preferences;
  EXPECT_FALSE(p.showName);
  EXPECT_TRUE(p.showFileSize);
  EXPECT_TRUE(p.showFileCreated);  // not a number: the default
  EXPECT_FALSE(p.showLocation);
  EXPECT_TRUE(p.showBrokenFlag);
  EXPECT_EQ(15, p.linkTimeOutSeconds);
  EXPECT_EQ(13, p.treeFont.pointSize);
  EXPECT_TRUE(p.treeFont.bold);
  EXPECT_FALSE(p.treeFont.italic);
}

TEST_F(ViewSettingsTest, NoMappingsInTheFileTakesTheServersMappings) {
  dir_.Write("trailnet.txt", "Directory=/srv/www\n.htm=/usr/bin/page-editor\n.gif=/usr/bin/gimp\n");
  // Rows left from before are replaced from row 0 on.
  settings_.map.SetRow(0, {"txt", "/usr/bin/vi", "/icons/text.png"});
  settings_.map.SetMapCount(1);
  for (const char* mappings :
       {"", "[Mappings]\nMaxEditors=0\nMap 0=doc,writer,;\n", "[Mappings]\nMaxEditors=-2\n"}) {
    const ViewLoad load = Load(mappings);
    EXPECT_TRUE(load.serverMappingsTaken) << mappings;
    EXPECT_EQ(MappingsOutcome::Read, load.serverMappings);
    ASSERT_EQ(2, settings_.map.MapCount()) << mappings;
    EXPECT_EQ("htm", settings_.map.Row(0).Extension);
    EXPECT_EQ("/usr/bin/page-editor", settings_.map.Row(0).Application);
    EXPECT_EQ("gif", settings_.map.Row(1).Extension);
    EXPECT_EQ("/usr/bin/gimp", settings_.map.Row(1).Application);
  }
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(ViewSettingsTest, MappingValuesSplitAtTheirSeparatorsOnly) {
  struct Case {
    const char* value;
    ExtensionMapping expected;
  } cases[] = {
      {"htm,/usr/bin/ed,/icons/htm.png;", {"htm", "/usr/bin/ed", "/icons/htm.png"}},
      {"htm,/usr/bin/ed,/icons/htm.png", {"htm", "/usr/bin/ed", "old icon"}},
      {"htm,/usr/bin/ed,;", {"htm", "/usr/bin/ed", ""}},
      {"htm,/usr/bin/ed", {"htm", "old app", "old icon"}},
      {"htm", {"old ext", "old app", "old icon"}},
      {"", {"old ext", "old app", "old icon"}},
      {",,;", {"", "", ""}},
      {"htm,ed,a;b;", {"htm", "ed", "a"}},
      // Without the first comma the next one is looked for from the start.
      {"abc;", {"old ext", "old app", "abc"}},
  };
  for (const Case& c : cases) {
    // The old values tell a field that was set to empty from one that was left alone:
    // "htm,/usr/bin/ed,;" empties the icon, and the same text without its last two characters
    // keeps the application as well.
    ExtensionMapping row{"old ext", "old app", "old icon"};
    ReadMappingValue(c.value, row);
    EXPECT_EQ(c.expected.Extension, row.Extension) << c.value;
    EXPECT_EQ(c.expected.Application, row.Application) << c.value;
    EXPECT_EQ(c.expected.IconFile, row.IconFile) << c.value;
  }
}

TEST_F(ViewSettingsTest, LongValuesAreReadWhole) {
  const std::string font(120, 'F');
  const std::string picture = "/home/author/" + std::string(200, 'p') + ".png";
  Load("[View Preferences]\nFontName=" + font + "\n[Mappings]\nMaxEditors=1\nMap 0=htm," +
       kLongEditor + "," + kLongIcon + ";\nLinkTreeOpen=" + picture + "\n");
  EXPECT_EQ(font, settings_.preferences.treeFont.name);
  EXPECT_EQ(kLongEditor, settings_.map.Row(0).Application);
  EXPECT_EQ(kLongIcon, settings_.map.Row(0).IconFile);
  EXPECT_EQ(picture, settings_.preferences.treePictures[1]);
}

TEST_F(ViewSettingsTest, MapKeysHaveOneBlankBeforeTheIndex) {
  EXPECT_EQ("Map 0", MappingKey(0));
  EXPECT_EQ("Map 100", MappingKey(100));
  settings_.map.SetRow(1, {"old", "old app", "old icon"});
  Load("[Mappings]\nMaxEditors=2\nMap 0=htm,ed,;\nMap1=gif,paint,;\n");
  EXPECT_EQ(2, settings_.map.MapCount());
  EXPECT_EQ("htm", settings_.map.Row(0).Extension);
  // "Map1" is not "Map 1": row 1 keeps what it held.
  EXPECT_EQ("old", settings_.map.Row(1).Extension);
  EXPECT_EQ("old app", settings_.map.Row(1).Application);
}

// The table has 101 rows: the mappings past them are not read, and the
// message says which were left out, from a view file or the server's.
TEST_F(ViewSettingsTest, MapKeysBeyondTheTablesRowsAreLeftOutAndTold) {
  std::string lines = "[Mappings]\nMaxEditors=150\n";
  for (int i = 0; i < 150; ++i)
    lines += "Map " + std::to_string(i) + "=e" + std::to_string(i) + ",app,;\n";
  ui_.Acknowledge("The view file " + dir_.Path() +
                  "view.lnk names 150 mappings, more than the 101 a table holds: Map 101 to "
                  "Map 149 were left out.");
  Load(lines);
  EXPECT_EQ(ExtensionMap::kRows, settings_.map.MapCount());
  EXPECT_EQ("e100", settings_.map.Row(100).Extension);
  ASSERT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts.back().icon);

  std::string server;
  for (int i = 0; i < 104; ++i) server += ".e" + std::to_string(i) + "=/usr/bin/app\n";
  dir_.Write("trailnet.txt", server);
  ui_.Acknowledge("The server's settings (" + dir_.Path() +
                  "trailnet.txt) hold 3 mappings more than the 101 a table holds: they were "
                  "left out.");
  Load("");
  EXPECT_EQ(ExtensionMap::kRows, settings_.map.MapCount());
  EXPECT_EQ("e100", settings_.map.Row(100).Extension);
}

// A picture's value is cut at its NUL, as the profile functions of the old
// platform gave it: kept whole it could never be saved again.
TEST_F(ViewSettingsTest, APictureValueIsCutAtItsNul) {
  using namespace std::string_literals;
  Load(
      "[Mappings]\nMaxEditors=1\nMap 0=htm,edit,;\nLinkTreeOpen=/pictures/open.svg\0old\n"
      "LinkTreeLeaf=\0\n"s);
  EXPECT_EQ("/pictures/open.svg", settings_.preferences.treePictures[1]);
  EXPECT_EQ("", settings_.preferences.treePictures[2]);
  EXPECT_TRUE(SaveViewSettings(dir_.Path() + "again.lnk", settings_));
}

// The window values, mode, style and time-out all differ from a load's defaults, so a key lost on
// the way would show. Left is 0 where a missing key gives 100, and the leaf picture is empty where
// a missing key gives leaf.ico.
ViewSettings TwoMappingSettings() {
  ViewSettings settings;
  settings.window = {2500, 9000, 7000, 300, 0};
  ViewPreferences& p = settings.preferences;
  p.showName = true;
  p.showFileSize = false;
  p.showFileCreated = true;
  p.editorMapping = false;
  p.showLocation = true;
  p.showBrokenFlag = true;
  p.localOnly = false;
  p.treeStyle = OutlineStyle::LinesAndText;
  p.linkTimeOutSeconds = 45;
  p.treeFont = TreeFont{"DejaVu Sans", 13.5, true, false};
  p.treePictures = {"/home/author/pictures/Closed Folder.svg",
                    "/home/author/pictures/Open Folder.svg", ""};
  settings.map.AddRow({"htm", kLongEditor, kLongIcon});
  settings.map.AddRow({"gif", "/usr/bin/gimp", ""});
  return settings;
}

TEST_F(ViewSettingsTest, SavedFileHasEveryKeyInTheViewFilesOrder) {
  ASSERT_TRUE(SaveViewSettings(dir_.Path() + "saved.lnk", TwoMappingSettings()));
  EXPECT_EQ(ExpectedFile("saved_view.lnk"), dir_.Read("saved.lnk"));
}

TEST_F(ViewSettingsTest, SaveAndLoadGiveTheSameSettingsBack) {
  const ViewSettings saved = TwoMappingSettings();
  ASSERT_TRUE(SaveViewSettings(dir_.Path() + "round.lnk", saved));
  LoadViewSettings(dir_.Path() + "round.lnk", settings_, sources_);
  EXPECT_EQ(saved.window.maxLinks, settings_.window.maxLinks);
  EXPECT_EQ(saved.window.width, settings_.window.width);
  EXPECT_EQ(saved.window.height, settings_.window.height);
  EXPECT_EQ(saved.window.top, settings_.window.top);
  EXPECT_EQ(saved.window.left, settings_.window.left);
  const ViewPreferences& p = settings_.preferences;
  EXPECT_EQ(saved.preferences.showFileSize, p.showFileSize);
  EXPECT_EQ(saved.preferences.editorMapping, p.editorMapping);
  EXPECT_EQ(saved.preferences.localOnly, p.localOnly);
  EXPECT_EQ(saved.preferences.treeStyle, p.treeStyle);
  EXPECT_EQ(45, p.linkTimeOutSeconds);
  EXPECT_EQ("DejaVu Sans", p.treeFont.name);
  EXPECT_EQ(13, p.treeFont.pointSize);
  EXPECT_EQ(saved.preferences.treePictures, p.treePictures);
  ASSERT_EQ(2, settings_.map.MapCount());
  for (int32_t row = 0; row < 2; ++row) {
    EXPECT_EQ(saved.map.Row(row).Extension, settings_.map.Row(row).Extension);
    EXPECT_EQ(saved.map.Row(row).Application, settings_.map.Row(row).Application);
    EXPECT_EQ(saved.map.Row(row).IconFile, settings_.map.Row(row).IconFile);
  }
}

TEST_F(ViewSettingsTest, SaveKeepsOtherKeysAndReplacesInPlace) {
  dir_.Write("kept.lnk",
             "; written by hand\r\n[Mappings]\r\nLinkTreeLeaf=/old/leaf.png\r\nMaxEditors= 4\r\n"
             "Map 3=old,kept,;\r\nNote=mine\r\n[Main]\r\nWidth= 1\r\n");
  ViewSettings saved = TwoMappingSettings();
  ASSERT_TRUE(SaveViewSettings(dir_.Path() + "kept.lnk", saved));
  const std::string& file = dir_.Path() + "kept.lnk";
  EXPECT_EQ("mine", GetPrivateProfileString("Mappings", "Note", "", 256, file));
  // A mapping past the current count stays, and is not read while the
  // count is smaller.
  EXPECT_EQ("old,kept,;", GetPrivateProfileString("Mappings", "Map 3", "", 256, file));
  EXPECT_EQ("2", GetPrivateProfileString("Mappings", "MaxEditors", "", 256, file));
  const std::vector<std::string> sections = GetPrivateProfileSectionNames(file);
  EXPECT_EQ((std::vector<std::string>{"Mappings", "Main", "View Preferences"}), sections);
  const std::string text = dir_.Read("kept.lnk");
  EXPECT_EQ(0u, text.find("; written by hand\r\n[Mappings]\r\nLinkTreeLeaf=\r\nMaxEditors= 2\r\n"));
  LoadViewSettings(file, settings_, sources_);
  EXPECT_EQ(2, settings_.map.MapCount());
}

// Saves of two different view files, killed at random moments: the file is
// the old one or the new one, never new window keys with old mappings.
TEST_F(ViewSettingsTest, AKilledSaveLeavesTheOldFileOrTheNewOne) {
  const std::string file = dir_.Path() + "killed.lnk";
  auto save = [&file](int version) {
    ViewSettings saved = TwoMappingSettings();
    saved.window.width = version == 0 ? 8000 : 9500;
    saved.window.height = version == 0 ? 6000 : 7000;
    saved.window.top = version == 0 ? 10 : 20;
    saved.window.left = version == 0 ? 30 : 40;
    for (int i = 0; i < 20; ++i) {
      saved.map.AddRow(
          {"x" + std::to_string(i), version == 0 ? "/usr/bin/old" : "/usr/bin/new", ""});
    }
    SaveViewSettings(file, saved);
  };
  save(0);
  const std::string oldFile = dir_.Read("killed.lnk");
  save(1);
  const std::string newFile = dir_.Read("killed.lnk");
  ASSERT_NE(oldFile, newFile);
  for (const std::string& seen :
       velquin::testing::ContentsAfterKilledSaves(file, save, 20, 30000)) {
    EXPECT_TRUE(seen == oldFile || seen == newFile) << seen;
  }
}

TEST_F(ViewSettingsTest, ASaveWithAValueTheFileCannotHoldWritesNothingAndNamesTheKey) {
  struct Case {
    std::string application, icon, font, refusedKey;
  };
  for (const Case& c : {
           Case{"/usr/bin/gimp\n[Main]\nWidth=1", "", "Sans", "Map 1"},
           Case{"/opt/ed,it/editor", "", "Sans", "Map 1"},
           Case{"/usr/bin/gimp", "/icons/a;b.png", "Sans", "Map 1"},
           Case{"/usr/bin/gimp", std::string("x\0y", 3), "Sans", "Map 1"},
           Case{"/usr/bin/gimp", "", "Sans\rSerif", "FontName"},
       }) {
    ViewSettings saved = TwoMappingSettings();
    saved.map.Row(1).Application = c.application;
    saved.map.Row(1).IconFile = c.icon;
    saved.preferences.treeFont.name = c.font;
    const std::string file = dir_.Write("kept.lnk", "[Main]\nWidth=1234\n");
    const ViewSave save = SaveViewSettings(file, saved);
    EXPECT_FALSE(save) << c.refusedKey;
    EXPECT_EQ(c.refusedKey, save.refusedKey);
    EXPECT_EQ("[Main]\nWidth=1234\n", dir_.Read("kept.lnk")) << "no key is written, none dropped";
  }
  const ViewSave unwritable =
      SaveViewSettings(dir_.Path() + "no/such/folder/view.lnk", TwoMappingSettings());
  EXPECT_FALSE(unwritable);
  EXPECT_EQ("", unwritable.refusedKey);
}

TEST_F(ViewSettingsTest, MappingsAViewFileCannotHoldAreLeftOutWithAMessageNamingThem) {
  // From the server's settings: an editor with a ",", an extension that
  // begins with a blank (which a view file's value loses).
  dir_.Write("trailnet.txt",
             ".htm=/opt/ed,it/editor\n.gif=/usr/bin/gimp\n. png=/usr/bin/gimp\n.txt=/usr/bin/vi\n");
  ui_.Acknowledge("These mappings of the server's settings (" + dir_.Path() +
                  "trailnet.txt) cannot be kept in a view file and were left out:\n"
                  ".htm: its editor holds a \",\"\n. png: its extension begins with a blank");
  Load("");
  ASSERT_EQ(2, settings_.map.MapCount());
  EXPECT_EQ("gif", settings_.map.Row(0).Extension);
  EXPECT_EQ("txt", settings_.map.Row(1).Extension);
  EXPECT_EQ("Webtrail", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts.back().icon);

  // From the file: a NUL in a value, which loads but would never save.
  ui_.Acknowledge("These mappings of " + dir_.Path() +
                  "view.lnk cannot be kept in a view file and were left out:\n"
                  "Map 1: its icon file holds a NUL\nMap 2: its editor holds a NUL");
  using namespace std::string_literals;
  Load(
      "[Mappings]\nMaxEditors=4\nMap 0=htm,edit,;\nMap 1=gif,gimp,a\0b;\n"
      "Map 2=png,gi\0mp,;\nMap 3=txt,vi,;\n"s);
  ASSERT_EQ(2, settings_.map.MapCount());
  EXPECT_EQ("htm", settings_.map.Row(0).Extension);
  EXPECT_EQ("txt", settings_.map.Row(1).Extension);
  // What is left saves whole.
  EXPECT_TRUE(SaveViewSettings(dir_.Path() + "again.lnk", settings_));
}

}  // namespace
}  // namespace velquin::webtrail
