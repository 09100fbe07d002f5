#include "webtrail/dialogs/data_directory_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/text_edges.h"
#include "webtrail/dialogs/design_controls.h"
#include "webtrail/dialogs/directory_list.h"
#include "webtrail/dialogs/drive_list.h"

namespace velquin::webtrail {
namespace {}  // namespace

int FindDataDirectoryEntry(const QComboBox& dataDirectories, const std::string& directory) {
  const std::string wanted = WithSlash(directory);
  for (int i = 0; i < dataDirectories.count(); ++i) {
    if (WithSlash(FromQString(dataDirectories.itemText(i))) == wanted) return i;
  }
  return -1;
}

DataDirectoryDialog::DataDirectoryDialog(UserInteraction& ui, QComboBox* dataDirectories,
                                         std::function<void(int index)> entryChosen,
                                         QWidget* parent)
    : QDialog(parent), dataDirectories_(dataDirectories), entryChosen_(std::move(entryChosen)) {
  SetUpFixedDialog(this, "frmDirSel", "Select Data Directory", 5400, 3915);
  move(TwipsToPixels(2925), TwipsToPixels(6090));

  AddLabel(this, "lblSelectedDir", "Data Directory:", 360, 120, 4575);
  currentDirectoryLabel_ = AddValueLabel(this, "lblDataDir", "Data Directory", 360, 360, 4575);
  auto* directoriesLabel = AddLabel(this, "lblDirectories", "Direc&tories:", 360, 720, 2775);
  directoryList_ = new DirectoryList(this);
  PlaceInTwips(directoryList_, 360, 960, 2775, 2055);
  directoriesLabel->setBuddy(directoryList_);
  auto* drivesLabel = AddLabel(this, "lblDrives", "D&rives:", 360, 3120, 2775);
  driveList_ = new DriveList(ui, this);
  PlaceInTwips(driveList_, 360, 3360, 2775, 315);
  drivesLabel->setBuddy(driveList_);

  okButton_ = AddButton(this, "cmdOK", "&OK", 3600, 960, 1215, 375);
  okButton_->setDefault(true);
  cancelButton_ = AddButton(this, "cmdCancel", "&Cancel", 3600, 1440, 1215, 375);

  connect(directoryList_, &DirectoryList::pathChanged, this,
          &DataDirectoryDialog::onDirectoryChanged);
  connect(okButton_, &QPushButton::clicked, this, &DataDirectoryDialog::onOkClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  driveList_->drive(directoryList_);
  startAt(".");
}

void DataDirectoryDialog::startAt(const std::string& directory) {
  directoryList_->setPath(directory);
}

void DataDirectoryDialog::onDirectoryChanged(const std::string& path) {
  currentDirectoryLabel_->setText(ToQString(path));
}

void DataDirectoryDialog::onOkClicked() {
  const std::string path = directoryList_->path();
  if (dataDirectories_ && !path.empty()) {
    int index = FindDataDirectoryEntry(*dataDirectories_, path);
    if (index < 0) {
      // A data directory ends with "/": documents are named by joining.
      dataDirectories_->addItem(ToQString(WithSlash(path)));
      index = dataDirectories_->count() - 1;
    }
    dataDirectories_->setCurrentIndex(index);
    if (entryChosen_) entryChosen_(index);
  }
  accept();
}

}  // namespace velquin::webtrail
