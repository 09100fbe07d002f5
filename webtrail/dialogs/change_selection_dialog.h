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

 private slots:
  void onDirectoryChanged(const std::string& path);
  void onFileClicked(const std::string& name);
  void onOkClicked();

 private:
  UserInteraction& ui_;
  SelectionMode mode_;
  std::string selected_;  // the bytes lblSelected shows
  std::vector<std::string> files_;
  QLabel* helpTextLabel_;
  DriveList* driveList_;
  DirectoryList* directoryList_;
  FileList* fileList_;
  QLabel* directoryCaptionLabel_;
  QLabel* fileCaptionLabel_;
  QLabel* selectedLabel_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

}  // namespace velquin::webtrail
