/*
 * Lets the user browse to a folder and makes it the current entry of a data directory combo box
 * owned elsewhere. The drive list steers the folder list, and each pathChanged updates the label
 * that shows the folder. Nothing outside the dialog changes until OK, which finds or adds the
 * entry, selects it and then reports its index through entryChosen_.
 */
#include "webtrail/dialogs/data_directory_dialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "platform/text_edges.h"
#include "webtrail/dialogs/design_controls.h"
#include "webtrail/dialogs/directory_list.h"
#include "webtrail/dialogs/drive_list.h"

namespace velquin::webtrail {
namespace {}  // namespace

// Both sides get a trailing slash before they are compared, so "/data/www" finds the entry
// "/data/www/". The first match wins, and an empty box gives -1.
int FindDataDirectoryEntry(const QComboBox& dataDirectories, const std::string& directory) {
  const std::string wanted = WithSlash(directory);
  for (int i = 0; i < dataDirectories.count(); ++i) {
    if (WithSlash(FromQString(dataDirectories.itemText(i))) == wanted) return i;
  }
  return -1;
}

// The box is kept as a plain pointer and must outlive the dialog's use. A null box or an empty
// entryChosen is allowed, as onOkClicked() tests both.
DataDirectoryDialog::DataDirectoryDialog(UserInteraction& ui, QComboBox* dataDirectories,
                                         std::function<void(int index)> entryChosen,
                                         QWidget* parent)
    : QDialog(parent), dataDirectories_(dataDirectories), entryChosen_(std::move(entryChosen)) {
  QLabel* selectedLabel = AddLabel(this, "lblSelectedDir", "Data Directory:");
  currentDirectoryLabel_ = AddValueLabel(this, "lblDataDir", "Data Directory", 4575);
  auto* directoriesLabel = AddLabel(this, "lblDirectories", "Direc&tories:");
  directoryList_ = new DirectoryList(this);
  directoryList_->setMinimumSize(TwipsSize(2775, 1500));
  directoriesLabel->setBuddy(directoryList_);
  auto* drivesLabel = AddLabel(this, "lblDrives", "D&rives:");
  driveList_ = new DriveList(ui, this);
  drivesLabel->setBuddy(driveList_);
  okButton_ = AddButton(this, "cmdOK", "&OK", 1215);
  okButton_->setDefault(true);
  cancelButton_ = AddButton(this, "cmdCancel", "&Cancel", 1215);

  // The folder list takes what room there is; the buttons stand beside it.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(TwipsMargins(360, 120, 360, 240));
  grid->setHorizontalSpacing(TwipsToPixels(465));
  grid->addWidget(selectedLabel, 0, 0, 1, 2);
  grid->addWidget(currentDirectoryLabel_, 1, 0, 1, 2);
  grid->addWidget(directoriesLabel, 2, 0);
  grid->addWidget(directoryList_, 3, 0);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  buttons->addStretch(1);
  grid->addLayout(buttons, 3, 1);
  grid->addWidget(drivesLabel, 4, 0);
  grid->addWidget(driveList_, 5, 0);
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(0, 1);
  SetUpResizableDialog(this, "frmDirSel", "Select Data Directory", 5400, 3915);
  move(TwipsToPixels(2925), TwipsToPixels(6090));

  connect(directoryList_, &DirectoryList::pathChanged, this,
          &DataDirectoryDialog::onDirectoryChanged);
  connect(okButton_, &QPushButton::clicked, this, &DataDirectoryDialog::onOkClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  driveList_->drive(directoryList_);
  // Starts at the process's current directory; a caller can point the list elsewhere with
  // startAt() before showing the dialog.
  startAt(".");
}

void DataDirectoryDialog::startAt(const std::string& directory) {
  directoryList_->setPath(directory);
}

void DataDirectoryDialog::onDirectoryChanged(const std::string& path) {
  ShowPath(currentDirectoryLabel_, ToQString(path));
}

void DataDirectoryDialog::onOkClicked() {
  // Taken from the folder list and not from the label, which is there only for display.
  const std::string path = directoryList_->path();
  if (dataDirectories_ && !path.empty()) {
    // Looking first keeps a folder already listed from being added a second time.
    int index = FindDataDirectoryEntry(*dataDirectories_, path);
    if (index < 0) {
      // A data directory ends with "/": documents are named by joining.
      dataDirectories_->addItem(ToQString(WithSlash(path)));
      // addItem appends, so the new entry is the last one: with three entries before, its index is
      // 3.
      index = dataDirectories_->count() - 1;
    }
    dataDirectories_->setCurrentIndex(index);
    // Selecting an entry from code does not send the combo box's activated signal, so the work
    // that follows a user's choice is asked for here. The entry is already current when it runs.
    if (entryChosen_) entryChosen_(index);
  }
  // Reached with no folder or no box as well; the dialog then closes without having changed
  // anything.
  accept();
}

}  // namespace velquin::webtrail
