#pragma once
// What the main window is started with: the ways it reaches the outside (the
// exporter, program launch, files) and the commands that other dialogs of
// the program supply. Each has a working default except the dialogs, which
// DefaultCommands (webtrail_commands.cpp) plugs in: the menu items and
// buttons of a command that nobody plugged in stay disabled.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/qt/file_dialog.h"
#include "webtrail/engine/editor/invoke_editor.h"

namespace velquin::webtrail {

class MainWindow;

// The dialogs and settings code that the window's commands open. The window
// passes itself, so a dialog can read and change what the window shows.
struct PluggedCommands {
  // Settings > Preferences... and the toolbar's cmdView: frmView, modal.
  std::function<void(MainWindow&)> preferences;
  // Settings > Editor/Icon Mappings...: frmEditor, modal.
  std::function<void(MainWindow&)> mappings;
  // Settings > Restore Settings... and Save Settings...
  std::function<void(MainWindow&)> restoreSettings;
  std::function<void(MainWindow&)> saveSettings;
  // Loads "default.lnk" at start-up. Without it the start-up takes the
  // server's mappings, as a first start without a view file does.
  std::function<void(MainWindow&)> loadDefaultView;
  // Saves the view settings to the file named (at close, after the
  // question); false when they could not be saved.
  std::function<bool(MainWindow&, const std::string& file)> saveView;
  // Links > Find Broken... (and cmdLinks) and Repair Broken...
  std::function<void(MainWindow&)> findBroken;
  std::function<void(MainWindow&)> repairBroken;
  // Links > Change Reference...: frmChange, not modal.
  std::function<void(MainWindow&)> changeReference;
  // How many references the last change run changed (the status after
  // Change Reference opens).
  std::function<int32_t()> changedReferenceCount;
  // Snapshot > Take Picture... (and cmdSnapshot) and Recall Picture...
  std::function<void(MainWindow&)> takeSnapshot;
  std::function<void(MainWindow&)> recallSnapshot;
  // Snapshot > Compare Pictures...: two snapshots and what changed between them.
  std::function<void(MainWindow&)> comparePictures;
  // cmdBrowse: frmDirSel, modal.
  std::function<void(MainWindow&)> browseDirectory;
};

struct MainWindowServices {
  // Starts the exporter writing the file named; 1 when it was started.
  // Default: the library's TRAILNET_GetRegistryInformation.
  std::function<int16_t(const std::string& file)> registryInformation;
  // Starts a mapped editor. Default: StartDetached.
  ProgramStarter startProgram;
  // The exporter's file. Default: "trailnet.txt" in the settings directory.
  std::string mappingsFile;
  // How long the start-up waits for the exporter's file.
  int exporterWaitMilliseconds = 10000;
  // Webtrail's help file. Default: the one beside the program.
  std::string helpFile;
  // The open and save dialogs of every command. Default: ShowFileDialog.
  // The window makes each start in the folder last used for its kind of
  // file, or in the data directory.
  FileDialogPrompt fileDialogs;
  PluggedCommands commands;
};

// The dialogs of this program behind the window's commands.
PluggedCommands DefaultCommands();

}  // namespace velquin::webtrail
