// The main window's commands: the busy state, search, the traversal mode,
// the editor, printing, help and the dialogs.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "platform/qt/busy_pointer.h"
#include "platform/qt/qt_text.h"
#include "webtrail/desktop/help/webtrail_help.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/desktop/printing/link_tree_print.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/dialogs/about_box.h"
#include "webtrail/dialogs/remote_fetch_call.h"
#include "webtrail/engine/editor/invoke_editor.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/shell/link_tree.h"
#include "webtrail/shell/link_tree_model.h"
#include "webtrail/shell/link_tree_view.h"
#include "webtrail/shell/main_window.h"
#include "webtrail/shell/traversal_run.h"
#include "webtrail/shell/tree_search.h"

namespace velquin::webtrail {
namespace {

// Turns menu and button clicks into calls on the engine, the printer, the help or a dialog
// supplied from outside. A click first meets the enabled state that setCommandsEnabled and
// enableTreeCommands give its control, and several paths then test isBusy() again. Dialog commands
// go through runPlugged, which gets its function from services_.commands; commandPlugged looks up
// the same functions by a control's object name, so the two must be kept in step. Some handlers
// redraw the tree's markers once their command has returned.
constexpr const char* kAboutTitle = "About Webtrail";
constexpr const char* kAppTitle = "Velquin Webtrail Version 1.2";
constexpr const char* kHelpTopic = "Velquin Webtrail";

}  // namespace

// ---- Busy state: a traversal, an expansion or a remote fetch runs.

bool MainWindow::isBusy() const { return run_->isBusy(); }

void MainWindow::onBusyChanged(bool busy) {
  setCommandsEnabled(!busy);
  if (!busy && closeWhenIdle_) {
    // Cleared before the close is queued, so that one put-off close leads to one attempt only.
    closeWhenIdle_ = false;
    // The zero timer lets the caller's stack unwind first: the close then runs from the event
    // loop, not inside the run that is just reporting its end.
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

// Menus are switched as a whole through their menuAction(), so each item keeps its own state: an
// item still disabled for want of a tree is still disabled after a traversal. Buttons and choosers
// are switched singly and so must ask commandPlugged again, or the end of a run would enable one
// with no command behind it. The stop button is not touched here.
void MainWindow::setCommandsEnabled(bool enabled) {
  for (QToolButton* button : toolButtons_) button->setEnabled(enabled && commandPlugged(button));
  for (QWidget* control : std::initializer_list<QWidget*>{
           fileList_, allFilesOption_, htmlFilesOption_, browseButton_, dataDirectoryBox_})
    control->setEnabled(enabled && commandPlugged(control));
  linkTreeView_->setEnabled(enabled);
  linkTree_->scrollBar()->setEnabled(enabled);
  // Help stays.
  for (QMenu* menu : {fileMenu_, snapshotMenu_, linksMenu_, settingsMenu_})
    menu->menuAction()->setEnabled(enabled);
}

// Lifts the disabled state that buildMenus gives the items which need a tree. An item whose
// command is not plugged in stays disabled even then.
void MainWindow::enableTreeCommands() {
  for (QAction* item :
       {findBrokenAction_, repairBrokenAction_, checkRemoteAction_, searchAction_,
        invokeEditorAction_, takePictureAction_, changeReferenceAction_, printTreeAction_})
    item->setEnabled(commandPlugged(item));
}

// ---- File menu.

void MainWindow::onSearchClicked() {
  if (isBusy() || table_.HighestNode() <= 0) return;
  std::optional<std::string> entry = port_->inputBox(kSearchPrompt, kSearchTitle, lastSearchText_);
  // A cancelled prompt and an empty entry both end up as "", which also clears the remembered
  // text: the next prompt then starts empty.
  lastSearchText_ = entry.value_or("");
  if (lastSearchText_.empty()) return;
  const TreeSearchResult found =
      FindNextMatchingRow(rows_, table_, rows_.SelectedRow(), lastSearchText_);
  switch (found.kind) {
    case TreeSearchResult::Kind::Found:
      // A row inside a collapsed branch is brought into sight.
      for (int32_t parent = rows_.ParentRow(found.row); parent >= 0;
           parent = rows_.ParentRow(parent))
        if (!rows_.Expanded(parent)) rows_.SetExpanded(parent, true);
      // Selected only after the ancestors are expanded. The loop above climbs until ParentRow
      // gives a negative row, so branches nested in other collapsed branches are opened too.
      rows_.SetSelectedRow(found.row);
      if (treeShown_) showNodeDetail(rows_.Node(found.row));
      break;
    case TreeSearchResult::Kind::EndOfList:
      port_->showMessage(EndOfListMessage(lastSearchText_), kSearchTitle, MessageIcon::None,
                         MessageButtons::Ok);
      break;
    // Ends without a message, and the selection stays where it was.
    case TreeSearchResult::Kind::NothingAfter: break;
  }
}

void MainWindow::invokeEditorForSelection() {
  const int32_t node = selectedNode();
  if (node < 0) return;
  // A remote document is fetched first: nothing else may start meanwhile.
  run_->whileBusy([&] {
    // The last context value is true when remote documents are allowed, the reverse of the
    // localOnly preference.
    InvokeEditor(node, {table_, map_, *traversal_, !preferences_.localOnly}, *port_,
                 services_.startProgram);
    // A stop asked for during the fetch must not outlive it, or the next traversal would find the
    // request still set.
    traversal_->ClearStopRequest();
  });
}

void MainWindow::onInvokeMappedClicked() { invokeEditorForSelection(); }

// Tests for a shown tree itself, where the menu's way in relies on its item being disabled until
// enableTreeCommands has run.
void MainWindow::onRunAppClicked() {
  if (treeShown_) invokeEditorForSelection();
}

void MainWindow::onPrintClicked() {
  if (isBusy() || rows_.RowCount() == 0) return;
  PrintLinkTree(rows_, table_, {map_, preferences_.showBrokenFlag}, *printers_, *port_);
}

void MainWindow::onPrinterSetupClicked() { printers_->runSetupDialog(); }

// Goes through closeEvent like any other close of the window, so whatever that handler decides
// holds here too.
void MainWindow::onExitClicked() { close(); }

// ---- Links menu.

void MainWindow::onLinkModeClicked() { setLevelMode(linkModeAction_->text() != "&Allow Remote"); }

// ---- Commands of other dialogs.

bool MainWindow::runPlugged(const std::function<void(MainWindow&)>& command) {
  // Its controls are disabled while nothing is plugged in.
  if (isBusy() || !command) return false;
  command(*this);
  // True means that the command ran, not that the user confirmed its dialog: the function returns
  // nothing, so callers redraw after a cancel as well.
  return true;
}

// Matches on objectName, so a control must be named before it is asked about. A menu item and its
// toolbar button share one entry, as mnuFindBroken and cmdLinks do.
bool MainWindow::commandPlugged(const QObject* control) const {
  const PluggedCommands& c = services_.commands;
  const QString name = control->objectName();
  if (name == "mnuSnapTake" || name == "cmdSnapshot") return bool(c.takeSnapshot);
  if (name == "mnuSnapRecall") return bool(c.recallSnapshot);
  if (name == "mnuSnapCompare") return bool(c.comparePictures);
  if (name == "mnuFindBroken" || name == "cmdLinks") return bool(c.findBroken);
  if (name == "mnuRepairBroken") return bool(c.repairBroken);
  if (name == "mnuLinkChange") return bool(c.changeReference);
  if (name == "mnuEdtMappings") return bool(c.mappings);
  if (name == "mnuPreferences" || name == "cmdView") return bool(c.preferences);
  if (name == "mnuRestore") return bool(c.restoreSettings);
  if (name == "mnuSaveSettings") return bool(c.saveSettings);
  if (name == "cmdBrowse") return bool(c.browseDirectory);
  // A name not listed counts as plugged, which suits commands the window carries out itself, such
  // as printing. A new pluggable command needs a line above, or its control is enabled while
  // runPlugged silently refuses it.
  return true;
}

void MainWindow::onTakeSnapshotClicked() { runPlugged(services_.commands.takeSnapshot); }

void MainWindow::onRecallSnapshotClicked() { runPlugged(services_.commands.recallSnapshot); }

void MainWindow::onComparePicturesClicked() { runPlugged(services_.commands.comparePictures); }

void MainWindow::onFindBrokenClicked() {
  if (runPlugged(services_.commands.findBroken)) drawTreeMarkers();
}

void MainWindow::onRepairBrokenClicked() {
  if (runPlugged(services_.commands.repairBroken)) drawTreeMarkers();
}

void MainWindow::onChangeReferenceClicked() {
  // When the command did not run, the status line keeps its text instead of reporting a count.
  if (!runPlugged(services_.commands.changeReference)) return;
  drawTreeMarkers();
  // The count of the run before: the dialog does not wait for its own.
  const int32_t count =
      services_.commands.changedReferenceCount ? services_.commands.changedReferenceCount() : 0;
  port_->setStatus("Changed " + std::to_string(count) + " Link References");
}

void MainWindow::onMappingsClicked() {
  if (runPlugged(services_.commands.mappings)) drawTreeMarkers();
}

void MainWindow::onPreferencesClicked() {
  if (!runPlugged(services_.commands.preferences)) return;
  drawTreeMarkers();
  // The window is activated before the tree takes the focus, because a widget receives the
  // keyboard only in the active window.
  activateWindow();
  linkTreeView_->setFocus();
}

void MainWindow::onRestoreSettingsClicked() { runPlugged(services_.commands.restoreSettings); }

void MainWindow::onSaveSettingsClicked() { runPlugged(services_.commands.saveSettings); }

void MainWindow::onBrowseClicked() { runPlugged(services_.commands.browseDirectory); }

// ---- Help.

void MainWindow::onHelpContentsClicked() { help_->showContents(); }
void MainWindow::onHelpSearchClicked() { help_->showSearch(); }
void MainWindow::onHelpLinkClicked() { help_->showKeyword(kHelpTopic); }

// Has no busy check, since the help menu stays enabled during a run; exec() holds this handler
// until the box is closed.
void MainWindow::onAboutClicked() {
  AboutBox about(this);
  about.setWindowTitle(kAboutTitle);
  about.setAppTitle(kAppTitle);
  about.setProgramIcon(windowIcon());
  about.exec();
}

}  // namespace velquin::webtrail
