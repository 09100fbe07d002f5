// The main window's menu bar.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "webtrail/shell/main_window.h"

namespace velquin::webtrail {
namespace {

// Builds the menu bar and ties each working item to a slot of the window. Every item made by
// AddItem starts enabled only if its command is plugged in and it does not have to wait for a
// tree. The items that enableTreeCommands switches on later, and the menus that setCommandsEnabled
// switches during a run, are kept in members; the others need no further handling. The traversal
// mode item is the exception in that its caption changes while the program runs.
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption) {
  QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
  menu->setObjectName(name);
  // The accessible name drops the mnemonic marker: "S&ettings" is announced as "Settings".
  menu->setAccessibleName(QString::fromLatin1(caption).remove('&'));
  menu->menuAction()->setObjectName(name);
  return menu;
}

template <typename Slot>
QAction* AddItem(QMenu* menu, const char* name, const char* caption, MainWindow* window, Slot slot,
                 bool enabled = true) {
  QAction* item = menu->addAction(QString::fromLatin1(caption));
  // The name has to be set before the next line, because commandPlugged recognises the item by it;
  // an unnamed item would count as plugged.
  item->setObjectName(name);
  item->setEnabled(enabled && window->commandPlugged(item));
  QObject::connect(item, &QAction::triggered, window, slot);
  return item;
}

}  // namespace

// The plugged-in commands must be in services_ before this runs: AddItem asks for them once, and
// an item such as mnuSnapRecall is not asked about again when a tree appears.
void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  constexpr bool kOff = false;  // enabled once a root traversal has built a tree

  fileMenu_ = AddMenu(bar, "mnuFile", "&File");
  searchAction_ =
      AddItem(fileMenu_, "mnuFileSearch", "&Search...", this, &MainWindow::onSearchClicked, kOff);
  fileMenu_->addSeparator();
  invokeEditorAction_ = AddItem(fileMenu_, "mnuInvokeMapped", "&Invoke Mapped Editor", this,
                                &MainWindow::onInvokeMappedClicked, kOff);
  fileMenu_->addSeparator();
  printTreeAction_ = AddItem(fileMenu_, "mnuFilePrint", "&Print Link Tree", this,
                             &MainWindow::onPrintClicked, kOff);
  AddItem(fileMenu_, "mnuPrintSetup", "P&rinter Setup...", this,
          &MainWindow::onPrinterSetupClicked);
  fileMenu_->addSeparator();
  AddItem(fileMenu_, "mnuExit", "E&xit", this, &MainWindow::onExitClicked);

  snapshotMenu_ = AddMenu(bar, "mnuSnapshot", "&Snapshot");
  takePictureAction_ = AddItem(snapshotMenu_, "mnuSnapTake", "&Take Picture...", this,
                               &MainWindow::onTakeSnapshotClicked, kOff);
  // This item and the next do not wait for a tree, so their commands can be called while the table
  // and rows are still empty.
  AddItem(snapshotMenu_, "mnuSnapRecall", "&Recall Picture...", this,
          &MainWindow::onRecallSnapshotClicked);
  AddItem(snapshotMenu_, "mnuSnapCompare", "&Compare Pictures...", this,
          &MainWindow::onComparePicturesClicked);

  linksMenu_ = AddMenu(bar, "mnuLinks", "&Links");
  // This caption is provisional: the handler below sets the right one each time the menu is about
  // to open.
  linkModeAction_ =
      AddItem(linksMenu_, "mnuLinkMode", "&Allow Remote", this, &MainWindow::onLinkModeClicked);
  linksMenu_->addSeparator();
  findBrokenAction_ = AddItem(linksMenu_, "mnuFindBroken", "&Find Broken...", this,
                              &MainWindow::onFindBrokenClicked, kOff);
  repairBrokenAction_ = AddItem(linksMenu_, "mnuRepairBroken", "&Repair Broken...", this,
                                &MainWindow::onRepairBrokenClicked, kOff);
  // The mnemonic is K because C already belongs to "&Change Reference..." in this menu.
  checkRemoteAction_ = AddItem(linksMenu_, "mnuCheckRemote", "Chec&k Remote Links", this,
                               &MainWindow::onCheckRemoteLinksClicked, kOff);
  linksMenu_->addSeparator();
  changeReferenceAction_ = AddItem(linksMenu_, "mnuLinkChange", "&Change Reference...", this,
                                   &MainWindow::onChangeReferenceClicked, kOff);
  // The mode item names the mode that choosing it switches to.
  connect(linksMenu_, &QMenu::aboutToShow, this, [this] {
    // onLinkModeClicked reads this caption back to decide the direction, so the texts must match
    // in both places. In Remote mode the item reads "&Local Only"; that differs from "&Allow
    // Remote", so a click calls setLevelMode(true) and the mode becomes local.
    linkModeAction_->setText(levelMode() == TraversalMode::Remote ? "&Local Only"
                                                                  : "&Allow Remote");
  });

  settingsMenu_ = AddMenu(bar, "mnuSettings", "S&ettings");
  AddItem(settingsMenu_, "mnuEdtMappings", "&Editor/Icon Mappings...", this,
          &MainWindow::onMappingsClicked);
  settingsMenu_->addSeparator();
  AddItem(settingsMenu_, "mnuPreferences", "&Preferences...", this,
          &MainWindow::onPreferencesClicked);
  settingsMenu_->addSeparator();
  AddItem(settingsMenu_, "mnuRestore", "&Restore Settings...", this,
          &MainWindow::onRestoreSettingsClicked);
  AddItem(settingsMenu_, "mnuSaveSettings", "&Save Settings...", this,
          &MainWindow::onSaveSettingsClicked);

  // setCommandsEnabled leaves this menu out, so its slots can be called in the middle of a
  // traversal and must not count on the window being idle.
  helpMenu_ = AddMenu(bar, "mnuHelp", "&Help");
  AddItem(helpMenu_, "mnuHelpContents", "&Contents...", this, &MainWindow::onHelpContentsClicked);
  AddItem(helpMenu_, "mnuHelpSearch", "&Search For Help On...", this,
          &MainWindow::onHelpSearchClicked);
  AddItem(helpMenu_, "mnuHelpLink", "&Help on Webtrail", this, &MainWindow::onHelpLinkClicked);
  helpMenu_->addSeparator();
  AddItem(helpMenu_, "mnuHelpAbout", "&About Webtrail...", this, &MainWindow::onAboutClicked);
  // Never shown, and no command behind it.
  QAction* test = helpMenu_->addAction("TestMode");
  // Added without AddItem, which would need a slot to connect.
  test->setObjectName("mnuHelpTest");
  test->setVisible(false);
}

}  // namespace velquin::webtrail
