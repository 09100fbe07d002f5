#pragma once
// The main window on a small fixture site, with a settings directory and a
// current directory of its own, and the user scripted. The port's yield runs
// Qt's events, as the program's does.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/find_control.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/shell/main_window.h"

namespace velquin::webtrail::testing {

// The rows the fixture site gives, in row order.
inline const std::vector<std::string> kFixtureRows = {
    "index.htm",    // 0, the root
    "about.htm",    // 1, read: its link back is row 2
    "index.htm",    // 2, a repeated target
    "missing.htm",  // 3, broken
    "mailto:me@example.invalid",
    "[news.htm]",     // 5, another server
    "my%20page.htm",  // 6, the file "my page.htm"
    "pic.gif",        // 7, valid, not read
};

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest();
  ~MainWindowTest() override;

  // The site's data directory: a folder with a blank in its name.
  std::string SiteDirectory() const { return sites_.Path() + "my site/"; }
  // "trailnet.txt" of the window's settings directory.
  std::string MappingsFile() const { return settings_.Path() + "trailnet.txt"; }
  // Writes the exporter's file naming directory.
  void WriteMappings(const std::string& directory, const std::string& more = "") const;
  // A "WFWG.TMP" in the current directory: the exporter is not asked.
  void PutExporterMarker() const;

  // Makes the window (not shown); services as given, the mappings file
  // filled in, and every dialog's command that is not given recorded in
  // commandsRun by its name, unless plugDialogs is false.
  MainWindow& MakeWindow(MainWindowServices services = {}, bool plugDialogs = true);
  // The usual start: marker, mappings naming the site, start-up.
  MainWindow& StartWindow();
  // Double-clicks the file in the root-document list.
  void OpenRootDocument(const std::string& name);
  // Selects row (as a click does) and double-clicks it.
  void DoubleClickRow(int32_t row);
  void ClickRow(int32_t row);

  template <typename T>
  T* Control(const char* name) const {
    return velquin::testing::Control<T>(*window_, name);
  }
  std::string Caption(const char* labelName) const;
  std::vector<std::string> RowTexts() const;
  std::vector<std::string> FileListEntries() const;
  // Statuses recorded since the recording was cleared.
  bool HadStatus(const std::string& text) const;

  velquin::testing::TempDir settings_, sites_, current_;
  velquin::testing::ScriptedInteraction ui_;
  std::vector<std::string> exporterCalls_;
  std::vector<std::string> commandsRun_;
  std::unique_ptr<MainWindow> window_;

 private:
  std::string previousDirectory_;
};

}  // namespace velquin::webtrail::testing
