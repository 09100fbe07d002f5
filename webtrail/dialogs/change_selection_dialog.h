#pragma once
// frmChangeSel: picks the documents a reference change searches, either one
// file ("Search By File") or the HTML documents of one folder ("Search Files
// in a Directory"). Shown modally by the change dialog's OK.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace velquin {
class UserInteraction;
}

namespace velquin::webtrail {

class DirectoryList;
class DriveList;
class FileList;

enum class SelectionMode { ByFile, ByDirectory };

class ChangeSelectionDialog : public QDialog {
  Q_OBJECT
 public:
  // description is the change ("Changing Reference: ..."); the lists start
  // at dataDirectory.
  ChangeSelectionDialog(UserInteraction& ui, SelectionMode mode, const std::string& description,
                        const std::string& dataDirectory, QWidget* parent = nullptr);

  // Shows the window modally: the documents chosen, nullopt for Cancel.
  std::optional<std::vector<std::string>> choose();
  // The documents chosen by OK.
  const std::vector<std::string>& files() const { return files_; }

  QLabel* lblHelpText() const { return lblHelpText_; }
  DriveList* dirDriveSel() const { return dirDriveSel_; }
  DirectoryList* dirDirectory() const { return dirDirectory_; }
  FileList* filFileSel() const { return filFileSel_; }
  QLabel* lblDirLabel() const { return lblDirLabel_; }
  QLabel* lblFileLabel() const { return lblFileLabel_; }
  QLabel* lblSelected() const { return lblSelected_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 private slots:
  void onDirectoryChanged(const std::string& path);
  void onFileClicked(const std::string& name);
  void onOkClicked();

 private:
  UserInteraction& ui_;
  SelectionMode mode_;
  std::string selected_;  // the bytes lblSelected shows
  std::vector<std::string> files_;
  QLabel* lblHelpText_;
  DriveList* dirDriveSel_;
  DirectoryList* dirDirectory_;
  FileList* filFileSel_;
  QLabel* lblDirLabel_;
  QLabel* lblFileLabel_;
  QLabel* lblSelected_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};

}  // namespace velquin::webtrail
