#pragma once
// frmHier, Webtrail's main window: the data directory and root document
// choosers, the link tree with its detail, the status line with the stop
// button, and the menus and toolbar from which every command starts. Its own
// logic is thin: it starts the program, lays its controls out, keeps the
// controls still while a traversal runs, and hands each command to the
// engine or to a dialog.

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/user_interaction.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"
#include "webtrail/shell/main_window_services.h"
#include "webtrail/shell/status_line_interaction.h"
#include "webtrail/shell/view_preferences.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QBoxLayout;
class QLayout;
class QSplitter;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace velquin::webtrail {

class LinkTraversal;
class LinkTree;
class LinkTreeView;
class PrinterChoice;
class RemoteFetchCall;
class RemoteLinkChecker;
class TraversalRun;
class TreeRemoteCheck;
class WebtrailHelp;

// Whether the view settings changed since the window was loaded: asked at
// close when they did.
enum class SettingsState { Loading, Loaded, Changed };

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(UserInteraction& ui, MainWindowServices services = {},
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up: asks the exporter for the server's settings (unless
  // "WFWG.TMP" is in the current directory) and waits for its file, resets
  // the view, fills the data directories and loads the default view. False
  // when the server's settings could not be read: the window has then been
  // closed.
  bool startUp();
  // The user closed the window while the start-up waited (no failure).
  bool closedDuringStartUp() const { return closedDuringStartUp_; }

  // The engine's state that the window shows.
  LinkTable& table() { return table_; }
  OutlineRows& rows() { return rows_; }
  ExtensionMap& extensionMap() { return map_; }
  LinkTraversal& traversal() { return *traversal_; }
  ViewPreferences& preferences() { return preferences_; }
  // The port with the status line in front of it: the engine's messages go
  // through it.
  UserInteraction& port();
  PrinterChoice& printers() { return *printers_; }
  MainWindowServices& services() { return services_; }

  const std::string& dataDirectory() const { return dataDirectory_; }
  bool treeShown() const { return treeShown_; }
  bool isBusy() const;
  SettingsState settingsChanged() const { return settingsChanged_; }
  // Marks the settings as changed (OK in the preferences, the mappings
  // dialog closed).
  void noteSettingsChanged();
  const std::string& lastSearchText() const { return lastSearchText_; }
  std::string statusText() const;
  // The mode the mode panel shows, which expansions use.
  TraversalMode levelMode() const { return levelMode_; }

  // False for a menu item or button whose command nobody plugged in: it
  // stays disabled.
  bool commandPlugged(const QObject* control) const;

  // The hidden answer box of the broken-link step dialog.
  QCheckBox* returnFromFindCheckBox() const { return returnFromFindCheckBox_; }
  // The data directory list, which the directory dialog adds to.
  QComboBox* dataDirectoryBox() const { return dataDirectoryBox_; }
  // The node of the selected row, -1 for none.
  int32_t selectedNode() const;

  // The tree with its scroll bar and markers.
  LinkTree& linkTree() { return *linkTree_; }
  // Shows the detail of a node and the tree's counter label.
  void showNodeDetail(int32_t node);
  // Sizes the tree's scroll bar and places the markers (after a change of
  // preferences, mappings or rows).
  void refreshTree();
  // Sets the mode panel and the preferences to "Local" or "Remote".
  void setLevelMode(bool localOnly);

 public slots:
  // Commands, one slot each.
  void onSearchClicked();
  void onInvokeMappedClicked();
  void onPrintClicked();
  void onPrinterSetupClicked();
  void onExitClicked();
  void onTakeSnapshotClicked();
  void onRecallSnapshotClicked();
  void onComparePicturesClicked();
  void onLinkModeClicked();
  void onFindBrokenClicked();
  void onRepairBrokenClicked();
  // Links > Check Remote Links: every remote http/https target of the tree.
  void onCheckRemoteLinksClicked();
  void onChangeReferenceClicked();
  void onMappingsClicked();
  void onPreferencesClicked();
  void onRestoreSettingsClicked();
  void onSaveSettingsClicked();
  void onHelpContentsClicked();
  void onHelpSearchClicked();
  void onHelpLinkClicked();
  void onAboutClicked();
  void onReloadClicked();
  void onBrowseClicked();
  void onRunAppClicked();

  // A document of the file list opened (double click or Enter): its root
  // traversal, which run_ (TraversalRun) runs.
  void onFileDoubleClicked();
  void onDataDirectoryEdited(const QString& text);
  void onDataDirectoryChosen(int index);
  void onHtmlFilterClicked();
  void onAllFilesFilterClicked();

  // Tree events. A double click expands the selected row through run_.
  void onTreeClicked();
  void onTreeDoubleClicked();
  void onTreeKeyMoved();
  void onTreeRightClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building and placing the controls (main_window.cpp).
  void buildControls();
  QWidget* buildButtonPanel(QWidget* client);
  QLayout* buildChoosers(QWidget* client);
  QWidget* buildTree(QWidget* parent);
  QWidget* buildDetail(QWidget* parent);
  QLayout* buildStatusLine(QWidget* client);
  void buildMenus();
  void setHint(QWidget* control, const char* hint);
  void fitFileListHeight();

  // Start-up and the data directory (main_window_startup.cpp).
  bool waitForExporter();
  bool resetView();
  void loadStartupView();
  void fillFileList();
  void setDataDirectory(const std::string& directory, bool clear);

  // The tree (main_window_tree.cpp).
  void runRootTraversal(const std::string& fileName);
  void resetTreeView();
  void drawTreeMarkers();

  // Busy state and commands (main_window_commands.cpp).
  void onBusyChanged(bool busy);
  void setCommandsEnabled(bool enabled);
  void enableTreeCommands();
  void invokeEditorForSelection();
  // Runs a command that another dialog supplies; false when none is.
  bool runPlugged(const std::function<void(MainWindow&)>& command);

  MainWindowServices services_;
  std::unique_ptr<StatusLineInteraction> port_;
  LinkTable table_;
  OutlineRows rows_;
  ExtensionMap map_;
  ViewPreferences preferences_;
  std::unique_ptr<RemoteFetcher> libraryFetcher_;
  std::unique_ptr<RemoteFetchCall> remoteFetch_;
  std::unique_ptr<RemoteLinkChecker> linkChecker_;
  std::unique_ptr<TreeRemoteCheck> remoteCheck_;
  std::unique_ptr<LinkTraversal> traversal_;
  std::unique_ptr<PrinterChoice> printers_;
  std::unique_ptr<WebtrailHelp> help_;
  std::unique_ptr<LinkTree> linkTree_;
  TraversalRun* run_ = nullptr;

  std::string dataDirectory_;
  std::string lastSearchText_;
  bool treeShown_ = false;
  bool starting_ = false;
  bool closeWhenIdle_ = false;
  bool closing_ = false;
  bool closedDuringStartUp_ = false;
  SettingsState settingsChanged_ = SettingsState::Loading;
  int resizeCount_ = 0;
  // The design panel reads "Remote" until the start-up sets it.
  TraversalMode levelMode_ = TraversalMode::Remote;

  // Controls; each one's objectName is its control name.
  QFrame* toolBarPanel_ = nullptr;
  QToolButton* toolButtons_[6] = {};
  QLabel* dataDirectoryLabel_ = nullptr;
  QComboBox* dataDirectoryBox_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  QLabel* rootUrlLabel_ = nullptr;
  QListWidget* fileList_ = nullptr;
  QGroupBox* selectionGroup_ = nullptr;
  QRadioButton* htmlFilesOption_ = nullptr;
  QRadioButton* allFilesOption_ = nullptr;
  QCheckBox* returnFromFindCheckBox_ = nullptr;
  QLabel* linkTreeLabel_ = nullptr;
  LinkTreeView* linkTreeView_ = nullptr;
  QLabel* programPicture_ = nullptr;
  QLabel* viewPanel_ = nullptr;
  QBoxLayout* minimumHeight_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QGroupBox* detailGroup_ = nullptr;
  QLabel* detailNameLabel_ = nullptr;
  QLabel* detailSizeLabel_ = nullptr;
  QLabel* detailCreatedLabel_ = nullptr;
  QLabel* detailEditorLabel_ = nullptr;
  QLabel* detailLocationLabel_ = nullptr;
  QLabel* detailPicture_ = nullptr;
  QLabel* statusPanel_ = nullptr;
  QLabel* traversalModePanel_ = nullptr;

  QMenu* fileMenu_ = nullptr;
  QMenu* snapshotMenu_ = nullptr;
  QMenu* linksMenu_ = nullptr;
  QMenu* settingsMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* searchAction_ = nullptr;
  QAction* invokeEditorAction_ = nullptr;
  QAction* printTreeAction_ = nullptr;
  QAction* takePictureAction_ = nullptr;
  QAction* linkModeAction_ = nullptr;
  QAction* findBrokenAction_ = nullptr;
  QAction* repairBrokenAction_ = nullptr;
  QAction* checkRemoteAction_ = nullptr;
  QAction* changeReferenceAction_ = nullptr;
};

}  // namespace velquin::webtrail
