#pragma once
// dirDriveSel, a drive list: the file-system roots of the machine. It drives
// a folder list: choosing a root points the list at it, and the list's
// folder selects the root that holds it. A root that cannot be read beeps,
// a missing device or medium is told ("Error # 68  No Floppy in the
// Drive!"), and the list keeps its folder.

#include <QComboBox>
#include <string>
#include <vector>

#include "platform/file_system_roots.h"

namespace velquin {
class UserInteraction;
}

namespace velquin::webtrail {

class DirectoryList;

class DriveList : public QComboBox {
  Q_OBJECT
 public:
  DriveList(UserInteraction& ui, QWidget* parent = nullptr,
            std::vector<std::string> roots = FileSystemRoots());

  // The folder list this drive list points; its folder's root is shown.
  void drive(DirectoryList* folders);
  // The root shown.
  std::string root() const;

 private slots:
  void onRootChosen(int index);

 private:
  void showRootOf(const std::string& path);

  UserInteraction& ui_;
  std::vector<std::string> roots_;
  DirectoryList* folders_ = nullptr;
};

// What choosing a root that cannot be read tells: "Error # 68  No Floppy in
// the Drive!" for a missing device (68) or medium (71), "" for other codes.
std::string UnreadableRootMessage(int errorCode);

}  // namespace velquin::webtrail
