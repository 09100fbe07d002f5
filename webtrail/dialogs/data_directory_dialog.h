#pragma once
// frmDirSel, "Select Data Directory": picks a folder for the main window's
// data directory list. OK selects the list's entry for the folder, adding
// it when the list lacks it; Cancel changes nothing.

#include <QDialog>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace velquin {
class UserInteraction;
}

namespace velquin::webtrail {

class DirectoryList;
class DriveList;

class DataDirectoryDialog : public QDialog {
  Q_OBJECT
 public:
  // dataDirectories is the main window's cbxDataDirectory; entryChosen does
  // what choosing one of its entries does (it makes the entry the data
  // directory and lists its files).
  DataDirectoryDialog(UserInteraction& ui, QComboBox* dataDirectories,
                      std::function<void(int index)> entryChosen, QWidget* parent = nullptr);

  // Points the folder list at directory, when it can be read.
  void startAt(const std::string& directory);

 private slots:
  void onDirectoryChanged(const std::string& path);
  void onOkClicked();

 private:
  QComboBox* dataDirectories_;
  std::function<void(int)> entryChosen_;
  QLabel* currentDirectoryLabel_;
  DirectoryList* directoryList_;
  DriveList* driveList_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

// The entry of dataDirectories that names directory (a trailing "/" aside,
// names compared exactly), -1 when none does.
int FindDataDirectoryEntry(const QComboBox& dataDirectories, const std::string& directory);

}  // namespace velquin::webtrail
