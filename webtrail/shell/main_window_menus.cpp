// The main window's menu bar and the signals of its controls.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "webtrail/shell/main_window.h"

namespace velquin::webtrail {
namespace {

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption) {
  QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
  menu->setObjectName(name);
  menu->setAccessibleName(QString::fromLatin1(caption).remove('&'));
  menu->menuAction()->setObjectName(name);
  return menu;
}

template <typename Slot>
QAction* AddItem(QMenu* menu, const char* name, const char* caption, MainWindow* window,
                 Slot slot, bool enabled = true) {
  QAction* item = menu->addAction(QString::fromLatin1(caption));
  item->setObjectName(name);
  item->setEnabled(enabled && window->commandPlugged(item));
  QObject::connect(item, &QAction::triggered, window, slot);
  return item;
}

}  // namespace

void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  constexpr bool kOff = false;  // enabled once a root traversal has built a tree

  mnuFile_ = AddMenu(bar, "mnuFile", "&File");
  mnuFileSearch_ = AddItem(mnuFile_, "mnuFileSearch", "&Search...", this,
                           &MainWindow::onSearchClicked, kOff);
  mnuFile_->addSeparator();
  mnuInvokeMapped_ = AddItem(mnuFile_, "mnuInvokeMapped", "&Invoke Mapped Editor", this,
                             &MainWindow::onInvokeMappedClicked, kOff);
  mnuFile_->addSeparator();
  mnuFilePrint_ = AddItem(mnuFile_, "mnuFilePrint", "&Print Link Tree", this,
                          &MainWindow::onPrintClicked, kOff);
  AddItem(mnuFile_, "mnuPrintSetup", "P&rinter Setup...", this,
          &MainWindow::onPrinterSetupClicked);
  mnuFile_->addSeparator();
  AddItem(mnuFile_, "mnuExit", "E&xit", this, &MainWindow::onExitClicked);

  mnuSnapshot_ = AddMenu(bar, "mnuSnapshot", "&Snapshot");
  mnuSnapTake_ = AddItem(mnuSnapshot_, "mnuSnapTake", "&Take Picture...", this,
                         &MainWindow::onTakeSnapshotClicked, kOff);
  AddItem(mnuSnapshot_, "mnuSnapRecall", "&Recall Picture...", this,
          &MainWindow::onRecallSnapshotClicked);
  AddItem(mnuSnapshot_, "mnuSnapCompare", "&Compare Pictures...", this,
          &MainWindow::onComparePicturesClicked);

  mnuLinks_ = AddMenu(bar, "mnuLinks", "&Links");
  mnuLinkMode_ = AddItem(mnuLinks_, "mnuLinkMode", "&Allow Remote", this,
                         &MainWindow::onLinkModeClicked);
  mnuLinks_->addSeparator();
  mnuFindBroken_ = AddItem(mnuLinks_, "mnuFindBroken", "&Find Broken...", this,
                           &MainWindow::onFindBrokenClicked, kOff);
  mnuRepairBroken_ = AddItem(mnuLinks_, "mnuRepairBroken", "&Repair Broken...", this,
                             &MainWindow::onRepairBrokenClicked, kOff);
  mnuLinks_->addSeparator();
  mnuLinkChange_ = AddItem(mnuLinks_, "mnuLinkChange", "&Change Reference...", this,
                           &MainWindow::onChangeReferenceClicked, kOff);
  // The mode item names the mode that choosing it switches to.
  connect(mnuLinks_, &QMenu::aboutToShow, this, [this] {
    mnuLinkMode_->setText(levelMode() == kRemoteMode ? "&Local Only" : "&Allow Remote");
  });

  mnuSettings_ = AddMenu(bar, "mnuSettings", "S&ettings");
  AddItem(mnuSettings_, "mnuEdtMappings", "&Editor/Icon Mappings...", this,
          &MainWindow::onMappingsClicked);
  mnuSettings_->addSeparator();
  AddItem(mnuSettings_, "mnuPreferences", "&Preferences...", this,
          &MainWindow::onPreferencesClicked);
  mnuSettings_->addSeparator();
  AddItem(mnuSettings_, "mnuRestore", "&Restore Settings...", this,
          &MainWindow::onRestoreSettingsClicked);
  AddItem(mnuSettings_, "mnuSaveSettings", "&Save Settings...", this,
          &MainWindow::onSaveSettingsClicked);

  mnuHelp_ = AddMenu(bar, "mnuHelp", "&Help");
  AddItem(mnuHelp_, "mnuHelpContents", "&Contents...", this, &MainWindow::onHelpContentsClicked);
  AddItem(mnuHelp_, "mnuHelpSearch", "&Search For Help On...", this,
          &MainWindow::onHelpSearchClicked);
  AddItem(mnuHelp_, "mnuHelpLink", "&Help on Webtrail", this, &MainWindow::onHelpLinkClicked);
  mnuHelp_->addSeparator();
  AddItem(mnuHelp_, "mnuHelpAbout", "&About Webtrail...", this, &MainWindow::onAboutClicked);
  // Never shown, and no command behind it.
  QAction* test = mnuHelp_->addAction("TestMode");
  test->setObjectName("mnuHelpTest");
  test->setVisible(false);
}

void MainWindow::connectSignals() {
  connect(toolButtons_[0], &QToolButton::clicked, this, &MainWindow::onTakeSnapshotClicked);
  connect(toolButtons_[1], &QToolButton::clicked, this, &MainWindow::onPrintClicked);
  connect(toolButtons_[2], &QToolButton::clicked, this, &MainWindow::onRunAppClicked);
  connect(toolButtons_[3], &QToolButton::clicked, this, &MainWindow::onFindBrokenClicked);
  connect(toolButtons_[4], &QToolButton::clicked, this, &MainWindow::onPreferencesClicked);
  connect(toolButtons_[5], &QToolButton::clicked, this, &MainWindow::onReloadClicked);
  // After a toolbar command the keyboard is the tree's again.
  for (QToolButton* button : toolButtons_)
    connect(button, &QToolButton::clicked, this, &MainWindow::focusTree);
  connect(cmdBrowse_, &QPushButton::clicked, this, &MainWindow::onBrowseClicked);
  connect(cmdStop_, &QToolButton::clicked, this, &MainWindow::onStopClicked);

  connect(cbxDataDirectory_->lineEdit(), &QLineEdit::textEdited, this,
          &MainWindow::onDataDirectoryEdited);
  connect(cbxDataDirectory_, &QComboBox::activated, this, &MainWindow::onDataDirectoryChosen);
  connect(filFileSel_, &QListWidget::itemDoubleClicked, this, &MainWindow::onFileDoubleClicked);
  connect(optHTML_, &QRadioButton::clicked, this, &MainWindow::onHtmlFilterClicked);
  connect(optALLFiles_, &QRadioButton::clicked, this, &MainWindow::onAllFilesFilterClicked);
  connect(txtFileSel_, &QLineEdit::textChanged, this, &MainWindow::onRootFileChanged);
  connect(linksReadTimer_, &QTimer::timeout, this, &MainWindow::updateLinksReadCounter);
}

}  // namespace velquin::webtrail
