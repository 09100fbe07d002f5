// The main window's start-up and its view reset.
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "platform/directories.h"
#include "platform/path_parts.h"
#include "platform/qt/qt_text.h"
#include "webtrail/engine/local/directory_listing.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/shell/main_window.h"
#include "webtrail/shell/settings_export.h"

namespace velquin::webtrail {

bool MainWindow::startUp() {
  settingsChanged_ = SettingsState::Loading;
  starting_ = true;
  centralWidget()->setEnabled(false);
  menuBar()->setEnabled(false);
  const bool exporterDone = waitForExporter();
  centralWidget()->setEnabled(true);
  menuBar()->setEnabled(true);
  starting_ = false;
  if (!exporterDone || closeWhenIdle_ || !resetView()) {
    closedDuringStartUp_ = closeWhenIdle_;
    closeWhenIdle_ = false;
    closing_ = true;
    close();
    return false;
  }
  loadStartupView();
  setLevelMode(preferences_.localOnly);
  settingsChanged_ = SettingsState::Loaded;
  // When the window was shown before its start-up ended, the resize that
  // showing it brings has passed already.
  if (isVisible()) resizeCount_ = 1;
  return true;
}

// False when the window was closed while it waited.
bool MainWindow::waitForExporter() {
  if (ExporterMarkerPresent()) return true;
  // The exporter writes its file after this call has returned: the file is
  // read once it has been written anew, not before.
  FileRenewalWatch watch(services_.mappingsFile);
  // On a first start the settings folder does not exist yet, and the
  // exporter only writes its file.
  const std::string folder = DirectoryPart(services_.mappingsFile);
  if (!folder.empty()) MakeDirectories(folder);
  if (services_.registryInformation(services_.mappingsFile) == 0) {
    port_->setStatus(kRegistryErrorStatus);
    return true;
  }
  port_->setStatus("Reading the server settings...");
  QEventLoop wait;
  QTimer poll;
  poll.setInterval(25);
  QTimer limit;
  limit.setSingleShot(true);
  connect(&poll, &QTimer::timeout, &wait, [&] {
    if (watch.renewed() || closeWhenIdle_) wait.quit();
  });
  connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
  poll.start();
  limit.start(services_.exporterWaitMilliseconds);
  if (!watch.renewed()) wait.exec();
  return !closeWhenIdle_;
}

bool MainWindow::resetView() {
  rows_.Clear();
  DataDirectoryChoice choice;
  for (int i = 0; i < dataDirectoryBox_->count(); ++i)
    choice.entries.push_back(FromQString(dataDirectoryBox_->itemText(i)));
  choice.selected = dataDirectoryBox_->currentIndex();
  DataDirectoryResult result = GetDataDirectory(FromQString(dataDirectoryBox_->currentText()),
                                                choice, *port_, services_.mappingsFile);
  if (result.outcome == MappingsOutcome::Unreadable) return false;
  dataDirectoryBox_->clear();
  for (const std::string& entry : choice.entries) dataDirectoryBox_->addItem(ToQString(entry));
  if (choice.selected >= 0) dataDirectoryBox_->setCurrentIndex(choice.selected);
  setDataDirectory(result.directory, false);

  port_->setStatus("Select Data Directory and Double-Click on Root URL to begin link traversal...");
  for (QLabel* label : {detailNameLabel_, detailSizeLabel_, detailCreatedLabel_, detailEditorLabel_,
                        detailLocationLabel_})
    label->clear();
  detailPicture_->clear();
  preferences_ = ViewPreferences{};
  resetTreeView();
  viewPanel_->setText(QString("View: ") + kDefaultViewFile);
  htmlFilesOption_->setChecked(true);
  fillFileList();
  return true;
}

void MainWindow::loadStartupView() {
  if (services_.commands.loadDefaultView) {
    services_.commands.loadDefaultView(*this);
    return;
  }
  // As a first start without a view file: the server's own mappings.
  ReadMappings(MappingsSection::Applications, map_, *port_, services_.mappingsFile);
}

void MainWindow::setDataDirectory(const std::string& directory, bool clear) {
  dataDirectory_ = directory;
  fillFileList();
  if (clear) rows_.Clear();
}

void MainWindow::fillFileList() {
  fileList_->clear();
  const FileFilter filter =
      allFilesOption_->isChecked() ? FileFilter::AllFiles : FileFilter::HtmlDocuments;
  for (const std::string& name : ListFiles(dataDirectory_, filter))
    fileList_->addItem(ToQString(name));
}

void MainWindow::onDataDirectoryEdited(const QString& text) {
  setDataDirectory(FromQString(text), true);
}

void MainWindow::onDataDirectoryChosen(int index) {
  if (index < 0) return;
  setDataDirectory(FromQString(dataDirectoryBox_->itemText(index)), false);
}

void MainWindow::onHtmlFilterClicked() {
  allFilesOption_->setChecked(false);
  htmlFilesOption_->setChecked(true);
  fillFileList();
}

void MainWindow::onAllFilesFilterClicked() {
  htmlFilesOption_->setChecked(false);
  allFilesOption_->setChecked(true);
  fillFileList();
}

}  // namespace velquin::webtrail
