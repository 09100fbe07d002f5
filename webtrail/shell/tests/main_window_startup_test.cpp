// The window's start-up: the exporter asked for the server's settings, or
// not with "WFWG.TMP" in the current directory; the wait for its file; the
// view reset and the data directories.
#include <unistd.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "platform/qt/qt_text.h"
#include "webtrail/engine/remote/trailnet_binding.h"
#include "webtrail/shell/settings_export.h"
#include "webtrail/shell/tests/main_window_fixture.h"

namespace velquin::webtrail::testing {
namespace {

// Runs the window's start-up against exporters that are kept from starting, write late, write
// nothing, cannot start or are the real library. A test prepares the settings files and
// MainWindowServices, passes them to MakeWindow and calls startUp(), which asks the exporter,
// keeps the event loop running while it waits for the mappings file to be renewed, and then reads
// directories and mappings from it. The last test checks FileRenewalWatch, which tells a new file
// from the old one, on its own.
constexpr const char* kSelectStatus =
    "Select Data Directory and Double-Click on Root URL to begin link traversal...";

std::vector<std::string> ComboEntries(QComboBox* box) {
  std::vector<std::string> entries;
  for (int i = 0; i < box->count(); ++i) entries.push_back(FromQString(box->itemText(i)));
  return entries;
}

// Points trail32 at no web server configuration while it lives.
class NoServerConfiguration {
 public:
  // The last argument overwrites a value that is already set, so the machine's own configuration
  // cannot get into the test.
  explicit NoServerConfiguration(const std::string& nowhere) {
    for (const char* variable : kVariables) ::setenv(variable, nowhere.c_str(), 1);
  }
  // The variables are removed, whatever they held before the object was made.
  ~NoServerConfiguration() {
    for (const char* variable : kVariables) ::unsetenv(variable);
  }

 private:
  static constexpr const char* kVariables[] = {"TRAIL32_NGINX_SITES", "TRAIL32_NGINX_CONFD",
                                               "TRAIL32_APACHE_SITES"};
};

TEST_F(MainWindowTest, MarkerFileKeepsTheExporterFromStarting) {
  StartWindow();
  EXPECT_TRUE(exporterCalls_.empty());
  // This status belongs to an exporter that could not start; with the marker no start is even
  // tried.
  EXPECT_FALSE(HadStatus(kRegistryErrorStatus));
  EXPECT_EQ(kSelectStatus, window_->statusText());
  EXPECT_EQ(kSelectStatus, ui_.LastStatus());
  EXPECT_TRUE(ui_.prompts.empty());

  auto* combo = Control<QComboBox>("cbxDataDirectory");
  EXPECT_EQ(std::vector<std::string>{SiteDirectory()}, ComboEntries(combo));
  EXPECT_EQ(ToQString(SiteDirectory()), combo->currentText());
  EXPECT_EQ(SiteDirectory(), window_->dataDirectory());
  // "*.htm" takes .html too, without regard to case; hidden files stay out.
  EXPECT_EQ((std::vector<std::string>{"about.htm", "index.htm", "INDEX2.HTML", "my page.htm"}),
            FileListEntries());
  EXPECT_TRUE(Control<QRadioButton>("optHTML")->isChecked());
  EXPECT_EQ("View: default.lnk", Caption("pnlDetail"));
  EXPECT_EQ("Local", Caption("pnlLevelMode"));
  EXPECT_EQ(SettingsState::Loaded, window_->settingsChanged());
  // The window has not been shown, so isVisible() would be false for every child. isVisibleTo()
  // tells whether the button would appear with the window.
  EXPECT_FALSE(Control<QToolButton>("cmdStop")->isVisibleTo(window_.get()));
  for (const char* label : {"lblDetailName", "lblDetailSize", "lblDetailCreated", "lblDetailEditor",
                            "lblDetailLocation"})
    EXPECT_EQ("", Caption(label)) << label;
}

TEST_F(MainWindowTest, WithoutTheMarkerTheExporterIsAskedForTheSettingsFile) {
  // The exporter writes its file a little later, as a real one does; the
  // start-up waits for it and reads the new file, not the old one.
  WriteMappings("/old/directory/");
  MainWindowServices services;
  services.registryInformation = [this](const std::string& file) -> int16_t {
    exporterCalls_.push_back(file);
    // The call returns at once and the file is written 150 ms later by a timer. That timer fires
    // only if the start-up runs the event loop while it waits.
    QTimer::singleShot(150, [this] { WriteMappings(SiteDirectory()); });
    return 1;
  };
  MakeWindow(services);
  ASSERT_TRUE(window_->startUp());
  EXPECT_EQ(std::vector<std::string>{MappingsFile()}, exporterCalls_);
  // Only the new directory is listed: "/old/directory/" was in the file when the wait began and
  // must not be read.
  EXPECT_EQ(std::vector<std::string>{SiteDirectory()},
            ComboEntries(Control<QComboBox>("cbxDataDirectory")));
  EXPECT_EQ(kSelectStatus, window_->statusText());
}

TEST_F(MainWindowTest, ExporterThatWritesNothingIsWaitedForOnlyUpToTheLimit) {
  // This file is never renewed, but it is there to be read once the wait has run out.
  WriteMappings(SiteDirectory());
  MainWindowServices services;
  services.exporterWaitMilliseconds = 300;
  services.registryInformation = [](const std::string&) -> int16_t { return 1; };
  MakeWindow(services);
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(window_->startUp());
  // The lower bound is 50 ms under the limit to allow for timers that fire a little early; the
  // upper one is wide enough for a slow machine.
  EXPECT_GE(clock.elapsed(), 250);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(std::vector<std::string>{SiteDirectory()},
            ComboEntries(Control<QComboBox>("cbxDataDirectory")));
}

TEST_F(MainWindowTest, WindowAnswersWhileItWaitsForTheExporter) {
  WriteMappings(SiteDirectory());
  MainWindowServices services;
  services.exporterWaitMilliseconds = 400;
  services.registryInformation = [](const std::string&) -> int16_t { return 1; };
  MakeWindow(services);
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(20);
  ASSERT_TRUE(window_->startUp());
  // A 20 ms timer could fire about 20 times in the 400 ms wait. Five is enough to show that the
  // loop ran, even on a busy machine.
  EXPECT_GE(ticks, 5) << "the event loop ran during the wait";
}

TEST_F(MainWindowTest, ClosingWhileWaitingForTheExporterEndsTheStartUp) {
  MainWindowServices services;
  services.registryInformation = [](const std::string&) -> int16_t { return 1; };
  MakeWindow(services);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  // With the window as its context, the timer is dropped if the window is destroyed before it
  // fires.
  QTimer::singleShot(100, window_.get(), [this] { window_->close(); });
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(window_->startUp());
  // startUp() returns false for a failed start as well; this flag tells the user's close from the
  // close after an error.
  EXPECT_TRUE(window_->closedDuringStartUp());
  EXPECT_LT(clock.elapsed(), 5000) << "the wait ends with the close, not at its limit";
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(ui_.prompts.empty()) << "no trailnet.txt, but nothing is read any more";
}

TEST_F(MainWindowTest, ExporterThatCannotStartAndNoFileCloseTheWindow) {
  MakeWindow();
  window_->show();
  // Queued before startUp(), because the message appears inside it.
  ui_.Acknowledge("ERROR 53: That file doesn't exist.");
  EXPECT_FALSE(window_->startUp());
  // Here the window closed itself after the error, so the flag stays false although startUp()
  // failed.
  EXPECT_FALSE(window_->closedDuringStartUp());
  EXPECT_EQ(std::vector<std::string>{MappingsFile()}, exporterCalls_);
  EXPECT_TRUE(HadStatus(kRegistryErrorStatus));
  ASSERT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ("Webtrail", ui_.prompts[0].title);
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindowTest, FirstStartWithTheRealExporterWaitsForItsFile) {
  // trail32 beside the library writes the directories of the settings'
  // list; the web server's configuration is pointed at nothing.
  settings_.Write("directories", SiteDirectory() + "\n");
  // Has to exist before startUp() asks the exporter, and lives to the end of the test.
  const NoServerConfiguration noServer(current_.Path() + "none");
  MainWindowServices services;
  services.registryInformation = [](const std::string& file) {
    return TrailnetLibrary::Instance().GetRegistryInformation(file);
  };
  MakeWindow(services);
  ASSERT_TRUE(window_->startUp()) << "no trailnet.txt yet: the start-up must wait for it";
  EXPECT_FALSE(settings_.Read("trailnet.txt").empty());
  // The path has gone all the way round: from the settings' list through the exporter into
  // trailnet.txt, and from there into the window.
  EXPECT_EQ(SiteDirectory(), window_->dataDirectory());
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(MainWindowTest, FirstStartMakesTheSettingsFolderTheExporterWritesInto) {
  const NoServerConfiguration noServer(current_.Path() + "none");
  MainWindowServices services;
  // Two levels of this path do not exist yet, so the exporter can write its file only if the
  // start-up creates both first.
  services.mappingsFile = settings_.Path() + "not yet made/velquin/trailnet.txt";
  services.registryInformation = [](const std::string& file) {
    return TrailnetLibrary::Instance().GetRegistryInformation(file);
  };
  MakeWindow(services);
  EXPECT_TRUE(window_->startUp());
  EXPECT_EQ(0, ::access(services.mappingsFile.c_str(), F_OK));
  // The text after << is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(ui_.prompts.empty()) << ui_.prompts.front().text;
}

TEST_F(MainWindowTest, NoDirectoryInTheSettingsTakesTheHomeDirectory) {
  PutExporterMarker();
  // The file has a mapping but no Directory line, so the mapping is taken and only the directory
  // falls back.
  settings_.Write("trailnet.txt", ".htm=editor\n");
  MakeWindow();
  ASSERT_TRUE(window_->startUp());
  // getenv() may return null, from which a std::string must not be built.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ASSERT_FALSE(home.empty());
  // Only the beginning is compared, so a slash added at the end does not matter.
  EXPECT_EQ(0u, window_->dataDirectory().find(home));
  EXPECT_EQ(1, window_->extensionMap().MapCount()) << "the server's mappings are taken";
}

TEST(FileRenewalWatch, AppearingReplacedAndRewrittenFilesAreNew) {
  velquin::testing::TempDir dir;
  const std::string path = dir.Path() + "trailnet.txt";
  // A watch compares with the state of the file at its own construction, so a new one is made
  // before each change below.
  FileRenewalWatch missing(path);
  EXPECT_FALSE(missing.renewed());
  dir.Write("trailnet.txt", "Directory=/a\n");
  EXPECT_TRUE(missing.renewed()) << "it appeared";

  FileRenewalWatch present(path);
  EXPECT_FALSE(present.renewed()) << "nothing happened";
  // The new text is as long as the old, so the size alone cannot give the replacement away.
  dir.Write("trailnet.new", "Directory=/b\n");
  ASSERT_EQ(0, std::rename((dir.Path() + "trailnet.new").c_str(), path.c_str()));
  EXPECT_TRUE(present.renewed()) << "replaced by another file";

  FileRenewalWatch rewritten(path);
  // Rewritten in place it is still the same file, but it grows from 13 to 30 bytes.
  dir.Write("trailnet.txt", "Directory=/longer/than/before\n");
  EXPECT_TRUE(rewritten.renewed()) << "written again in place";

  FileRenewalWatch removed(path);
  ASSERT_EQ(0, std::remove(path.c_str()));
  EXPECT_FALSE(removed.renewed()) << "a file that went is not new";
}

}  // namespace
}  // namespace velquin::webtrail::testing
