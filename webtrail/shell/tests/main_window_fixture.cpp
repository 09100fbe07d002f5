/*
 * Builds a main window over three temporary directories for the settings, the site and the current
 * directory, and plays the user on it. The constructor moves the whole process into the third
 * directory, and the destructor moves it back. StartWindow writes the marker and the mappings file
 * before it makes the window and runs start-up. The click and text helpers work on window_ without
 * testing it, so MakeWindow or StartWindow has to come first. Commands and exporter calls that a
 * test does not supply end up in the fixture's vectors, where the test can read them.
 */
#include "webtrail/shell/tests/main_window_fixture.h"

#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/qt/qt_text.h"
#include "platform/testing/clipped_texts.h"
#include "webtrail/engine/remote/temp_directory.h"

namespace velquin::webtrail::testing {

MainWindowTest::MainWindowTest() {
  char cwd[PATH_MAX];
  // If getcwd fails, previousDirectory_ stays empty and the destructor leaves the working
  // directory alone.
  if (::getcwd(cwd, sizeof cwd)) previousDirectory_ = cwd;
  EXPECT_EQ(0, ::chdir(current_.Path().c_str()));
  ::setenv("VELQUIN_SETTINGS_DIR", settings_.Path().c_str(), 1);
  ui_.onYield = [] { QCoreApplication::processEvents(); };

  const std::string site = "my site/";
  sites_.Write(site + "index.htm",
               "<html><body><a href=\"about.htm\">About</a> <a href=\"missing.htm\">gone</a>\n"
               "<a href=\"mailto:me@example.invalid\">mail</a>\n"
               "<a href=\"http://www.example.test/news.htm\">news</a>\n"
               "<a href=\"my%20page.htm\">mine</a> <img src=\"pic.gif\"></body></html>\n");
  sites_.Write(site + "about.htm", "<a href=\"index.htm\">home</a>\n");
  sites_.Write(site + "my page.htm", "plain\n");
  sites_.Write(site + "pic.gif", "GIF89a");
  // Neither this page nor the two files after it are linked from index.htm or about.htm, so they
  // add no row to the tree read from index.htm.
  sites_.Write(site + "INDEX2.HTML", "<p>other root</p>\n");
  sites_.Write(site + "notes.txt", "notes\n");
  sites_.Write(site + ".hidden.htm", "hidden\n");
}

MainWindowTest::~MainWindowTest() {
  // The window goes first, while the current directory is still the one it ran in.
  window_.reset();
  RemoveTempDirectory();
  if (!previousDirectory_.empty()) {
    // Members are destroyed after this body, so the process has left the directory of current_ by
    // then.
    EXPECT_EQ(0, ::chdir(previousDirectory_.c_str()));
  }
}

// more is appended as it stands, so each line in it needs its own newline.
void MainWindowTest::WriteMappings(const std::string& directory, const std::string& more) const {
  settings_.Write("trailnet.txt", "Directory=" + directory + "\n" + more);
}

void MainWindowTest::PutExporterMarker() const { current_.Write("WFWG.TMP", ""); }

MainWindow& MainWindowTest::MakeWindow(MainWindowServices services, bool plugDialogs) {
  if (services.mappingsFile.empty()) services.mappingsFile = MappingsFile();
  PluggedCommands& c = services.commands;
  // Fills only a command that is still empty, so a test's own command wins. saveView is not in the
  // list below: without one from the test, the window closes without asking to save.
  auto record = [this](std::function<void(MainWindow&)>& command, const char* name) {
    if (!command) command = [this, name](MainWindow&) { commandsRun_.push_back(name); };
  };
  if (plugDialogs) {
    record(c.preferences, "preferences");
    record(c.mappings, "mappings");
    record(c.restoreSettings, "restoreSettings");
    record(c.saveSettings, "saveSettings");
    record(c.findBroken, "findBroken");
    record(c.repairBroken, "repairBroken");
    record(c.changeReference, "changeReference");
    record(c.takeSnapshot, "takeSnapshot");
    record(c.recallSnapshot, "recallSnapshot");
    record(c.comparePictures, "comparePictures");
    record(c.browseDirectory, "browseDirectory");
  }
  if (!services.registryInformation) {
    services.registryInformation = [this](const std::string& file) -> int16_t {
      exporterCalls_.push_back(file);
      return 0;
    };
  }
  // c refers into services and must not be used after this move.
  window_ = std::make_unique<MainWindow>(ui_, std::move(services));
  return *window_;
}

MainWindow& MainWindowTest::StartWindow() {
  PutExporterMarker();
  WriteMappings(SiteDirectory());
  MakeWindow();
  EXPECT_TRUE(window_->startUp());
  return *window_;
}

void MainWindowTest::OpenRootDocument(const std::string& name) {
  auto* list = Control<QListWidget>("filFileSel");
  QList<QListWidgetItem*> items = list->findItems(ToQString(name), Qt::MatchExactly);
  ASSERT_EQ(1, items.size()) << name << " is not in the file list";
  // The item's rectangle is in viewport coordinates, so the clicks go to the viewport and not to
  // the list itself.
  const QPoint at = list->visualItemRect(items.front()).center();
  // A double click follows the first click of it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void MainWindowTest::ClickRow(int32_t row) {
  // No mouse event is sent: the selection is set directly, then the handler is called.
  window_->rows().SetSelectedRow(row);
  window_->onTreeClicked();
}

void MainWindowTest::DoubleClickRow(int32_t row) {
  window_->rows().SetSelectedRow(row);
  window_->onTreeDoubleClicked();
}

std::string MainWindowTest::Caption(const char* labelName) const {
  QLabel* label = Control<QLabel>(labelName);
  return label ? FromQString(velquin::testing::TextAsRead(label->text())) : std::string();
}

std::vector<std::string> MainWindowTest::RowTexts() const {
  std::vector<std::string> texts;
  for (int32_t row = 0; row < window_->rows().RowCount(); ++row)
    texts.push_back(window_->rows().Text(row));
  return texts;
}

std::vector<std::string> MainWindowTest::FileListEntries() const {
  std::vector<std::string> entries;
  auto* list = Control<QListWidget>("filFileSel");
  for (int i = 0; list && i < list->count(); ++i)
    entries.push_back(FromQString(list->item(i)->text()));
  return entries;
}

bool MainWindowTest::HadStatus(const std::string& text) const {
  return std::find(ui_.statuses.begin(), ui_.statuses.end(), text) != ui_.statuses.end();
}

}  // namespace velquin::webtrail::testing
