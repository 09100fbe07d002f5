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
#include <QSpinBox>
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

// Drives the settings and broken-link commands of the main window through its actions and tool
// buttons, then checks the preferences, captions, prompts and files they leave. Files the window
// reads at start are written first; Start or a variant of it then builds the window. Because a
// command runs its dialogs before it returns, scripted file answers, message replies and
// WhenModalShown callbacks are queued ahead of the trigger, and the results are read after it.
// Saved view files are read back from disk.
template <typename T>
T* In(QWidget* dialog, const char* name) {
  // The ASSERT macros need a function returning void, so a missing child is recorded with EXPECT
  // and the null pointer still goes back to the caller.
  T* found = dialog->findChild<T*>(name);
  EXPECT_NE(nullptr, found) << name;
  return found;
}

// Binary mode keeps line ends as they were written. A file that cannot be opened gives an empty
// string, so a search in it fails the expectation on its contents.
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
    // The marker and the mappings have to be there before startUp(): the marker keeps the exporter
    // from being asked, and the mappings file supplies the data directory and the txt mapping.
    PutExporterMarker();
    WriteMappings(SiteDirectory(), ".txt=/usr/bin/mousepad\n");
    MainWindowServices services;
    services.fileDialogs = files_.Prompt();
    // The commands go into the services before these are moved into the window.
    PlugSettingsCommands(services.commands);
    MakeWindow(std::move(services));
    EXPECT_TRUE(window_->startUp());
    return *window_;
  }
  void Trigger(const char* action) { Control<QAction>(action)->trigger(); }

  ScriptedFilePrompt files_;
  // These two are only other names for members of files_, so an answer queued here is the one the
  // window's file prompt takes.
  std::deque<std::string>& fileAnswers_ = files_.answers;
  std::vector<FileDialogRequest>& requests_ = files_.requests;
};

TEST_F(MainWindowSettingsTest, TheDefaultViewFileIsLoadedAtStart) {
  // Written before Start, since the view file is read during start-up.
  settings_.Write("default.lnk",
                  "[Main]\nWidth=9000\nHeight=7000\nMaxLinks=40\n"
                  "[View Preferences]\nTraversalMode=Remote\nTreeStyle=Lines\nFileSize=0\n"
                  "[Mappings]\nMaxEditors= 1\nMap 0=gif,/opt/Pictures/bin/paint,/icons/Gif.png;\n");
  Start();
  EXPECT_EQ("Remote", Caption("pnlLevelMode"));
  EXPECT_EQ(OutlineStyle::LinesAndText, window_->preferences().treeStyle);
  EXPECT_FALSE(window_->preferences().showFileSize);
  EXPECT_EQ(40, window_->table().MaxLinks());
  EXPECT_EQ(40, window_->preferences().linkLimit) << "kept, and shown in the preferences";
  // The file holds the size in twips, 1440 to the inch, so 9000 is 6.25 inches and has to be
  // converted before it is compared with the widget's width.
  EXPECT_EQ(TwipsToPixels(9000), window_->width());
  // Start also wrote a txt mapping for the server. One row, and that the gif one, shows that the
  // view file's mappings replace the server's instead of joining them.
  ASSERT_EQ(1, window_->extensionMap().MapCount());
  EXPECT_EQ("/opt/Pictures/bin/paint", window_->extensionMap().Row(0).Application);
  EXPECT_EQ("/icons/Gif.png", window_->extensionMap().Row(0).IconFile);
  // Loading a view file does not count as a change, so closing now would have nothing to save.
  EXPECT_EQ(SettingsState::Loaded, window_->settingsChanged());
}

TEST_F(MainWindowSettingsTest, AFirstStartTakesTheServersMappingsAndWritesNoViewFile) {
  Start();
  EXPECT_EQ("Local", Caption("pnlLevelMode"));
  EXPECT_EQ(0, window_->table().MaxLinks()) << "a new view has no link limit";
  ASSERT_EQ(1, window_->extensionMap().MapCount());
  // The dot of ".txt" in the server's file is dropped in the table.
  EXPECT_EQ("txt", window_->extensionMap().Row(0).Extension);
  EXPECT_FALSE(std::ifstream(settings_.Path() + "default.lnk").good());
  // Closing without a change asks nothing and writes nothing.
  window_->close();
  EXPECT_FALSE(std::ifstream(settings_.Path() + "default.lnk").good());
}

TEST_F(MainWindowSettingsTest, PreferencesOkAppliesTheModeAndMarksTheSettingsChanged) {
  Start();
  OpenRootDocument("index.htm");
  WhenModalShown("frmView", [](QWidget* view) {
    EXPECT_EQ("Preferences", view->windowTitle());
    In<QRadioButton>(view, "optRemote")->click();
    // The flag is on in a new view, so one click clears it.
    In<QCheckBox>(view, "chkBrokenFlag")->click();
    In<QPushButton>(view, "cmdViewOK")->click();
  });
  Trigger("mnuPreferences");
  EXPECT_EQ("Remote", Caption("pnlLevelMode"));
  EXPECT_FALSE(window_->preferences().showBrokenFlag);
  EXPECT_EQ(SettingsState::Changed, window_->settingsChanged());

  // Saving at close: the question, then default.lnk with the new mode.
  ui_.Reply(Answer::Yes, "Save Current Settings to default.lnk?");
  window_->close();
  const std::string saved = FileText(settings_.Path() + "default.lnk");
  EXPECT_NE(std::string::npos, saved.find("TraversalMode=Remote")) << saved;
  // Numbers are saved with a blank before them, as in "BrokenLink= 0", while texts such as
  // "TraversalMode=Remote" have none. The search strings have to follow that.
  EXPECT_NE(std::string::npos, saved.find("BrokenLink= 0")) << saved;
}

TEST_F(MainWindowSettingsTest, ALinkLimitSetInThePreferencesStopsTheTreeAndSaysSo) {
  Start();
  WhenModalShown("frmView", [](QWidget* view) {
    In<QSpinBox>(view, "spiLinkLimit")->setValue(3);
    In<QPushButton>(view, "cmdViewOK")->click();
  });
  Trigger("mnuPreferences");
  EXPECT_EQ(3, window_->table().MaxLinks());
  // The limit is reached while the document is being opened, so the answer has to be queued before
  // OpenRootDocument.
  ui_.Reply(Answer::Ok, "The link limit of 3 set in the view preferences was reached");
  OpenRootDocument("index.htm");
  // The tree keeps the three rows it had room for; reaching the limit ends the reading but does
  // not empty the tree.
  EXPECT_EQ(3, window_->rows().RowCount());
  EXPECT_EQ("Webtrail", ui_.prompts.back().title);
  // A traversal ended by the limit leaves the same status as one ended with the Stop button.
  EXPECT_EQ("Parsing Link File Interrupted...", window_->statusText());
  // Saved as the view file's MaxLinks, read whole again once it is 0.
  ui_.Reply(Answer::Yes, "Save Current Settings to default.lnk?");
  window_->close();
  EXPECT_NE(std::string::npos, FileText(settings_.Path() + "default.lnk").find("MaxLinks= 3"));
}

TEST_F(MainWindowSettingsTest, PreferencesCancelChangesNothing) {
  Start();
  WhenModalShown("frmView", [](QWidget* view) {
    In<QRadioButton>(view, "optRemote")->click();
    In<QPushButton>(view, "cmdViewCancel")->click();
  });
  // The toolbar button opens the same frmView as the menu item used in the other tests.
  Control<QToolButton>("cmdView")->click();
  EXPECT_EQ("Local", Caption("pnlLevelMode"));
  EXPECT_TRUE(window_->preferences().localOnly);
  EXPECT_EQ(SettingsState::Loaded, window_->settingsChanged());
}

TEST_F(MainWindowSettingsTest, ClosingTheMappingsDialogMarksTheSettingsChanged) {
  Start();
  WhenModalShown("frmEditor", [](QWidget* editor) { In<QPushButton>(editor, "cmdDone")->click(); });
  Trigger("mnuEdtMappings");
  // Nothing was edited in the dialog, yet closing it marks the settings changed, which is why the
  // save question follows at close.
  EXPECT_EQ(SettingsState::Changed, window_->settingsChanged());
  ui_.Reply(Answer::No, "Save Current Settings to default.lnk?");
  window_->close();
  EXPECT_FALSE(std::ifstream(settings_.Path() + "default.lnk").good());
}

TEST_F(MainWindowSettingsTest, RestoreSettingsTakesTheFileAndNamesIt) {
  Start();
  OpenRootDocument("index.htm");
  sites_.Write("views/Site View.lnk",
               "[View Preferences]\nTraversalMode=Remote\n"
               "[Mappings]\nMaxEditors= 1\nMap 0=htm,/opt/Page Editor/edit,;\n");
  // The prompt hands out this path when the command asks for a file; an empty string stands for a
  // cancelled dialog.
  fileAnswers_ = {sites_.Path() + "views/Site View.lnk"};
  Trigger("mnuRestore");
  ASSERT_EQ(1u, requests_.size());
  EXPECT_EQ("Open View", requests_[0].title);
  EXPECT_EQ(FileDialogRequest::Kind::Open, requests_[0].kind);
  EXPECT_EQ("View: Site View.lnk", Caption("pnlDetail"));
  // The mode panel follows the file although the tree holds links.
  EXPECT_EQ("Remote", Caption("pnlLevelMode"));
  // Row 0 held the server's txt mapping until now; the restored file's htm row has taken its
  // place.
  EXPECT_EQ("/opt/Page Editor/edit", window_->extensionMap().Row(0).Application);
  WhenModalShown("frmView", [](QWidget* view) {
    // Once a view file has been restored, its name without the folder is added to the title, which
    // is plain "Preferences" before that.
    EXPECT_EQ("View Preferences [Site View.lnk]", view->windowTitle());
    EXPECT_TRUE(In<QRadioButton>(view, "optRemote")->isChecked());
    In<QPushButton>(view, "cmdViewCancel")->click();
  });
  Trigger("mnuPreferences");

  // A cancelled dialog changes nothing.
  fileAnswers_ = {""};
  Trigger("mnuRestore");
  EXPECT_EQ("View: Site View.lnk", Caption("pnlDetail"));
}

TEST_F(MainWindowSettingsTest, SaveSettingsWritesTheViewFileOrSaysItCouldNot) {
  Start();
  const std::string file = sites_.Path() + "saved.lnk";
  // One answer for each of the two saves, in order. The second names a folder that does not exist,
  // so that write must fail.
  fileAnswers_ = {file, sites_.Path() + "no such folder/x.lnk"};
  Trigger("mnuSaveSettings");
  ASSERT_EQ(1u, requests_.size());
  EXPECT_EQ("Save View", requests_[0].title);
  EXPECT_EQ(FileDialogRequest::Kind::Save, requests_[0].kind);
  // A mapping is saved as extension, application and icon, with commas between and a semicolon at
  // the end. The txt row has no icon, so nothing stands between its last comma and the semicolon.
  EXPECT_EQ("txt,/usr/bin/mousepad,;",
            GetPrivateProfileString("Mappings", "Map 0", "", 1000, file));
  EXPECT_EQ("Local", GetPrivateProfileString("View Preferences", "TraversalMode", "", 1000, file));

  ui_.Reply(Answer::Ok, ViewNotSavedMessage(sites_.Path() + "no such folder/x.lnk"));
  Trigger("mnuSaveSettings");
  EXPECT_EQ("Save View", ui_.prompts.back().title);
}

// Each kind of file has its folder: the data directory until a file of the
// kind has been chosen, then that file's folder.
TEST_F(MainWindowSettingsTest, FileDialogsStartInTheDataDirectoryOrWhereTheirKindWasLast) {
  PutExporterMarker();
  WriteMappings(SiteDirectory());
  MainWindowServices services;
  services.fileDialogs = files_.Prompt();
  // Start plugs in only the settings commands; the snapshot items used here need the default set.
  services.commands = DefaultCommands();
  MakeWindow(std::move(services));
  ASSERT_TRUE(window_->startUp());
  OpenRootDocument("index.htm");
  sites_.Write("views/Site View.lnk", "[View Preferences]\nTraversalMode=Local\n");
  // The answers in order: restore picks a view file, save is cancelled, the picture gets a file,
  // and recall and the second restore are cancelled.
  fileAnswers_ = {sites_.Path() + "views/Site View.lnk", "", sites_.Path() + "pictures/site.snp",
                  "", ""};
  sites_.Write("pictures/keep", "");
  Trigger("mnuRestore");
  Trigger("mnuSaveSettings");
  Trigger("mnuSnapTake");
  Trigger("mnuSnapRecall");
  Trigger("mnuRestore");
  ASSERT_EQ(5u, requests_.size());
  // Open and Save View share one folder, so the save starts in views/ after the restore. Pictures
  // are a kind of their own and still start in the data directory. The last restore is back in
  // views/: neither the picture's folder nor a cancelled dialog moved it.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Open View", SiteDirectory()},
      {"Save View", sites_.Path() + "views/"},
      {"Take Picture", SiteDirectory()},
      {"Recall Snapshot of Link Tree", sites_.Path() + "pictures/"},
      {"Open View", sites_.Path() + "views/"},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].first, requests_[i].title) << i;
    EXPECT_EQ(expected[i].second, requests_[i].directory) << requests_[i].title;
  }
}

TEST_F(MainWindowSettingsTest, ASaveAtCloseThatFailsIsTold) {
  // A folder where default.lnk should be: the file cannot be written.
  settings_.Write("default.lnk/keep", "");
  Start();
  // Without a noted change, close() would neither ask nor try to save.
  window_->noteSettingsChanged();
  ui_.Reply(Answer::Yes, "Save Current Settings to default.lnk?");
  ui_.Reply(Answer::Ok, ViewNotSavedMessage(settings_.Path() + "default.lnk"));
  window_->close();
  EXPECT_EQ("Save View", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts.back().icon);
}

TEST_F(MainWindowSettingsTest, FindBrokenFromTheToolbarStopsAtTheOnlyBrokenLink) {
  Start();
  OpenRootDocument("index.htm");
  // The selection starts at the top, so its being on row 3 afterwards comes from the search.
  window_->rows().SetSelectedRow(0);
  WhenModalShown("frmFindBroken", [](QWidget* step) {
    // With no further broken link, the "last" label takes the place of the usual one and Find is
    // disabled.
    EXPECT_TRUE(In<QLabel>(step, "lblLinkLast")->isVisible());
    EXPECT_FALSE(In<QLabel>(step, "lblLinkLabel")->isVisible());
    EXPECT_EQ("missing.htm", In<QLabel>(step, "lblLinkFound")->text());
    EXPECT_FALSE(In<QPushButton>(step, "cmdFind")->isEnabled());
    In<QPushButton>(step, "cmdCancel")->click();
  });
  Control<QToolButton>("cmdLinks")->click();
  EXPECT_EQ(3, window_->rows().SelectedRow());
  EXPECT_EQ("Name: missing.htm", Caption("lblDetailName"));
  // Finding only reports the link; creating the missing file is left to Repair.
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
  window_->show();
  OpenRootDocument("index.htm");
  // Pending events are run before the markers are read, both here and after the repair, so that
  // the column has caught up with the tree.
  QCoreApplication::processEvents();
  EXPECT_EQ(std::vector<int>{3}, BrokenMarkerRows(*window_));
  WhenModalShown("frmFindBroken", [](QWidget* step) {
    EXPECT_EQ("Repair", In<QPushButton>(step, "cmdFind")->text());
    // No Cancel is needed: after the only broken link is repaired, the dialog ends by itself and
    // the trigger returns.
    In<QPushButton>(step, "cmdFind")->click();
  });
  Trigger("mnuRepairBroken");
  EXPECT_EQ(kPlaceholderDocument, FileText(SiteDirectory() + "missing.htm"));
  // The repair updates the node in the table too, without the document being opened again.
  EXPECT_EQ(Validation::Valid, window_->table()[window_->rows().Node(3)].Validated);
  EXPECT_TRUE(HadStatus("Broken Link Repaired!"));
  QCoreApplication::processEvents();
  EXPECT_EQ(std::vector<int>{}, BrokenMarkerRows(*window_));

  // Nothing broken is left.
  ui_.Reply(Answer::Ok, "No Broken Links Were Found");
  Trigger("mnuFindBroken");
  EXPECT_EQ("Find Broken Links", ui_.prompts.back().title);
}

}  // namespace
}  // namespace velquin::webtrail::testing
