// The main window's settings commands and broken-link search on the fixture
// site: the preferences and mappings dialogs from their menu items, view
// files restored, saved and loaded at start, the save at close, and Find and
// Repair Broken through frmFindBroken.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>
#include <deque>
#include <fstream>
#include <sstream>

#include "platform/profile.h"
#include "platform/testing/modal_window.h"
#include "platform/twips.h"
#include "webtrail/dialogs/find_broken_dialog.h"
#include "webtrail/engine/broken/broken_links.h"
#include "webtrail/shell/link_tree.h"
#include "webtrail/shell/link_tree_markers.h"
#include "webtrail/shell/settings_commands.h"
#include "webtrail/shell/tests/main_window_fixture.h"
#include "webtrail/shell/tests/scripted_file_prompt.h"

namespace velquin::webtrail::testing {
namespace {

using velquin::testing::WhenModalShown;

template <typename T>
T* In(QWidget* dialog, const char* name) {
  T* found = dialog->findChild<T*>(name);
  EXPECT_NE(nullptr, found) << name;
  return found;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class MainWindowSettingsTest : public MainWindowTest {
 protected:
  // The window with the settings commands, started on the fixture site.
  MainWindow& Start() {
    PutExporterMarker();
    WriteMappings(SiteDirectory(), ".txt=/usr/bin/mousepad\n");
    MainWindowServices services;
    services.fileDialogs = files.prompt();
    PlugSettingsCommands(services.commands);
    MakeWindow(std::move(services));
    EXPECT_TRUE(window->startUp());
    return *window;
  }
  void Trigger(const char* action) { Control<QAction>(action)->trigger(); }

  ScriptedFilePrompt files;
  std::deque<std::string>& fileAnswers = files.answers;
  std::vector<FileDialogRequest>& requests = files.requests;
};

TEST_F(MainWindowSettingsTest, TheDefaultViewFileIsLoadedAtStart) {
  settings.write("default.lnk",
                 "[Main]\nWidth=9000\nHeight=7000\nMaxLinks=40\n"
                 "[View Preferences]\nTraversalMode=Remote\nTreeStyle=Lines\nFileSize=0\n"
                 "[Mappings]\nMaxEditors= 1\nMap 0=gif,/opt/Pictures/bin/paint,/icons/Gif.png;\n");
  Start();
  EXPECT_EQ("Remote", window->levelMode());
  EXPECT_EQ(OutlineStyle::LinesAndText, window->preferences().treeStyle);
  EXPECT_FALSE(window->preferences().showFileSize);
  EXPECT_EQ(40, window->table().MaxLinks());
  EXPECT_EQ(TwipsToPixels(9000), window->width());
  ASSERT_EQ(1, window->extensionMap().MapCount());
  EXPECT_EQ("/opt/Pictures/bin/paint", window->extensionMap().Row(0).Application);
  EXPECT_EQ("/icons/Gif.png", window->extensionMap().Row(0).IconFile);
  EXPECT_EQ(0, window->settingsChanged());
}

TEST_F(MainWindowSettingsTest, AFirstStartTakesTheServersMappingsAndWritesNoViewFile) {
  Start();
  EXPECT_EQ("Local", window->levelMode());
  ASSERT_EQ(1, window->extensionMap().MapCount());
  EXPECT_EQ("txt", window->extensionMap().Row(0).Extension);
  EXPECT_FALSE(std::ifstream(settings.path() + "default.lnk").good());
  // Closing without a change asks nothing and writes nothing.
  window->close();
  EXPECT_FALSE(std::ifstream(settings.path() + "default.lnk").good());
}

TEST_F(MainWindowSettingsTest, PreferencesOkAppliesTheModeAndMarksTheSettingsChanged) {
  Start();
  OpenRootDocument("index.htm");
  WhenModalShown("frmView", [](QWidget* view) {
    EXPECT_EQ("Preferences", view->windowTitle());
    In<QRadioButton>(view, "optRemote")->click();
    In<QCheckBox>(view, "chkBrokenFlag")->click();
    In<QPushButton>(view, "cmdViewOK")->click();
  });
  Trigger("mnuPreferences");
  EXPECT_EQ("Remote", window->levelMode());
  EXPECT_FALSE(window->preferences().showBrokenFlag);
  EXPECT_EQ(1, window->settingsChanged());

  // Saving at close: the question, then default.lnk with the new mode.
  ui.answer(Answer::Yes, "Save Current Settings to default.lnk?");
  window->close();
  const std::string saved = FileText(settings.path() + "default.lnk");
  EXPECT_NE(std::string::npos, saved.find("TraversalMode=Remote")) << saved;
  EXPECT_NE(std::string::npos, saved.find("BrokenLink= 0")) << saved;
}

TEST_F(MainWindowSettingsTest, PreferencesCancelChangesNothing) {
  Start();
  WhenModalShown("frmView", [](QWidget* view) {
    In<QRadioButton>(view, "optRemote")->click();
    In<QPushButton>(view, "cmdViewCancel")->click();
  });
  Control<QToolButton>("cmdView")->click();
  EXPECT_EQ("Local", window->levelMode());
  EXPECT_TRUE(window->preferences().localOnly);
  EXPECT_EQ(0, window->settingsChanged());
}

TEST_F(MainWindowSettingsTest, ClosingTheMappingsDialogMarksTheSettingsChanged) {
  Start();
  WhenModalShown("frmEditor", [](QWidget* editor) { In<QPushButton>(editor, "cmdDone")->click(); });
  Trigger("mnuEdtMappings");
  EXPECT_EQ(1, window->settingsChanged());
  ui.answer(Answer::No, "Save Current Settings to default.lnk?");
  window->close();
  EXPECT_FALSE(std::ifstream(settings.path() + "default.lnk").good());
}

TEST_F(MainWindowSettingsTest, RestoreSettingsTakesTheFileAndNamesIt) {
  Start();
  OpenRootDocument("index.htm");
  sites.write("views/Site View.lnk",
              "[View Preferences]\nTraversalMode=Remote\n"
              "[Mappings]\nMaxEditors= 1\nMap 0=htm,/opt/Page Editor/edit,;\n");
  fileAnswers = {sites.path() + "views/Site View.lnk"};
  Trigger("mnuRestore");
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ("Open View", requests[0].title);
  EXPECT_EQ(FileDialogRequest::Kind::Open, requests[0].kind);
  EXPECT_EQ("View: Site View.lnk", Caption("pnlDetail"));
  // The mode panel follows the file although the tree holds links.
  EXPECT_EQ("Remote", window->levelMode());
  EXPECT_EQ("/opt/Page Editor/edit", window->extensionMap().Row(0).Application);
  WhenModalShown("frmView", [](QWidget* view) {
    EXPECT_EQ("View Preferences [Site View.lnk]", view->windowTitle());
    EXPECT_TRUE(In<QRadioButton>(view, "optRemote")->isChecked());
    In<QPushButton>(view, "cmdViewCancel")->click();
  });
  Trigger("mnuPreferences");

  // A cancelled dialog changes nothing.
  fileAnswers = {""};
  Trigger("mnuRestore");
  EXPECT_EQ("View: Site View.lnk", Caption("pnlDetail"));
}

TEST_F(MainWindowSettingsTest, SaveSettingsWritesTheViewFileOrSaysItCouldNot) {
  Start();
  const std::string file = sites.path() + "saved.lnk";
  fileAnswers = {file, sites.path() + "no such folder/x.lnk"};
  Trigger("mnuSaveSettings");
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ("Save View", requests[0].title);
  EXPECT_EQ(FileDialogRequest::Kind::Save, requests[0].kind);
  EXPECT_EQ("txt,/usr/bin/mousepad,;",
            GetPrivateProfileString("Mappings", "Map 0", "", 1000, file));
  EXPECT_EQ("Local", GetPrivateProfileString("View Preferences", "TraversalMode", "", 1000, file));

  ui.answer(Answer::Ok, ViewNotSavedMessage(sites.path() + "no such folder/x.lnk"));
  Trigger("mnuSaveSettings");
  EXPECT_EQ("Save View", ui.prompts.back().title);
}

// Each kind of file has its folder: the data directory until a file of the
// kind has been chosen, then that file's folder.
TEST_F(MainWindowSettingsTest, FileDialogsStartInTheDataDirectoryOrWhereTheirKindWasLast) {
  PutExporterMarker();
  WriteMappings(SiteDirectory());
  MainWindowServices services;
  services.fileDialogs = files.prompt();
  services.commands = DefaultCommands();
  MakeWindow(std::move(services));
  ASSERT_TRUE(window->startUp());
  OpenRootDocument("index.htm");
  sites.write("views/Site View.lnk", "[View Preferences]\nTraversalMode=Local\n");
  fileAnswers = {sites.path() + "views/Site View.lnk", "", sites.path() + "pictures/site.snp", "",
                 ""};
  sites.write("pictures/keep", "");
  Trigger("mnuRestore");
  Trigger("mnuSaveSettings");
  Trigger("mnuSnapTake");
  Trigger("mnuSnapRecall");
  Trigger("mnuRestore");
  ASSERT_EQ(5u, requests.size());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Open View", SiteDirectory()},
      {"Save View", sites.path() + "views/"},
      {"Take Picture", SiteDirectory()},
      {"Recall Snapshot of Link Tree", sites.path() + "pictures/"},
      {"Open View", sites.path() + "views/"},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].first, requests[i].title) << i;
    EXPECT_EQ(expected[i].second, requests[i].directory) << requests[i].title;
  }
}

TEST_F(MainWindowSettingsTest, ASaveAtCloseThatFailsIsTold) {
  // A folder where default.lnk should be: the file cannot be written.
  settings.write("default.lnk/keep", "");
  Start();
  window->noteSettingsChanged();
  ui.answer(Answer::Yes, "Save Current Settings to default.lnk?");
  ui.answer(Answer::Ok, ViewNotSavedMessage(settings.path() + "default.lnk"));
  window->close();
  EXPECT_EQ("Save View", ui.prompts.back().title);
  EXPECT_EQ(MessageIcon::Exclamation, ui.prompts.back().icon);
}

TEST_F(MainWindowSettingsTest, FindBrokenFromTheToolbarStopsAtTheOnlyBrokenLink) {
  Start();
  OpenRootDocument("index.htm");
  window->rows().SetSelectedRow(0);
  WhenModalShown("frmFindBroken", [](QWidget* step) {
    EXPECT_TRUE(In<QLabel>(step, "lblLinkLast")->isVisible());
    EXPECT_FALSE(In<QLabel>(step, "lblLinkLabel")->isVisible());
    EXPECT_EQ("missing.htm", In<QLabel>(step, "lblLinkFound")->text());
    EXPECT_FALSE(In<QPushButton>(step, "cmdFind")->isEnabled());
    In<QPushButton>(step, "cmdCancel")->click();
  });
  Control<QToolButton>("cmdLinks")->click();
  EXPECT_EQ(3, window->rows().SelectedRow());
  EXPECT_EQ("Name: missing.htm", Caption("lblDetailName"));
  EXPECT_FALSE(std::ifstream(SiteDirectory() + "missing.htm").good());
}

// The rows that have a broken marker beside them.
std::vector<int> BrokenMarkerRows(MainWindow& window) {
  std::vector<int> rows;
  for (const auto& marker : window.linkTree().markerColumn(0)->markers())
    rows.push_back(marker.outlineRow);
  return rows;
}

TEST_F(MainWindowSettingsTest, RepairBrokenWritesThePlaceholderAndTheLinkTurnsValid) {
  Start();
  window->show();
  OpenRootDocument("index.htm");
  QCoreApplication::processEvents();
  EXPECT_EQ(std::vector<int>{3}, BrokenMarkerRows(*window));
  WhenModalShown("frmFindBroken", [](QWidget* step) {
    EXPECT_EQ("Repair", In<QPushButton>(step, "cmdFind")->text());
    In<QPushButton>(step, "cmdFind")->click();
  });
  Trigger("mnuRepairBroken");
  EXPECT_EQ(kPlaceholderDocument, FileText(SiteDirectory() + "missing.htm"));
  EXPECT_EQ(Validation::Valid, window->table()[window->rows().Node(3)].Validated);
  EXPECT_TRUE(HadStatus("Broken Link Repaired!"));
  QCoreApplication::processEvents();
  EXPECT_EQ(std::vector<int>{}, BrokenMarkerRows(*window));

  // Nothing broken is left.
  ui.answer(Answer::Ok, "No Broken Links Were Found");
  Trigger("mnuFindBroken");
  EXPECT_EQ("Find Broken Links", ui.prompts.back().title);
}

}  // namespace
}  // namespace velquin::webtrail::testing
