/*
 * Keeps a combo box of roots and a DirectoryList in step. A root chosen by the user goes to the
 * folder list's setPath, and the folder list's pathChanged comes back to showRootOf. Setting the
 * index there does not emit activated, so the update does not start another choice. Item i of the
 * combo stands for roots_[i], which the index checks rely on.
 */
#include "webtrail/dialogs/drive_list.h"

#include <QSignalBlocker>

#include "platform/error_codes.h"
#include "platform/qt/qt_text.h"
#include "platform/user_interaction.h"
#include "webtrail/dialogs/directory_list.h"

namespace velquin::webtrail {

std::string UnreadableRootMessage(int errorCode) {
  if (errorCode != kErrDeviceUnavailable && errorCode != kErrDiskNotReady) return {};
  return "Error # " + std::to_string(errorCode) + "  No Floppy in the Drive!";
}

DriveList::DriveList(UserInteraction& ui, QWidget* parent, std::vector<std::string> roots)
    : QComboBox(parent), ui_(ui), roots_(std::move(roots)) {
  setObjectName("dirDriveSel");
  setAccessibleName("Drives");
  for (const std::string& root : roots_) addItem(ToQString(root));
  connect(this, &QComboBox::activated, this, &DriveList::onRootChosen);
}

void DriveList::drive(DirectoryList* folders) {
  folders_ = folders;
  connect(folders, &DirectoryList::pathChanged, this, &DriveList::showRootOf);
  // The signal reports only later changes, so the folder already shown is matched here.
  showRootOf(folders->path());
}

std::string DriveList::root() const {
  const int index = currentIndex();
  return index >= 0 && index < static_cast<int>(roots_.size()) ? roots_[index] : std::string();
}

void DriveList::onRootChosen(int index) {
  if (!folders_ || index < 0 || index >= static_cast<int>(roots_.size())) return;
  const int error = folders_->setPath(roots_[index]);
  if (error == 0) return;
  ui_.beep();
  const std::string message = UnreadableRootMessage(error);
  if (!message.empty()) ui_.tell(message, "Webtrail", MessageIcon::Exclamation);
  // The combo already shows the root that failed; this puts it back to the root of the folder
  // still listed.
  showRootOf(folders_->path());
}

void DriveList::showRootOf(const std::string& path) {
  const std::string root = RootHolding(roots_, path);
  for (size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i] == root) {
      const QSignalBlocker quiet(this);
      setCurrentIndex(static_cast<int>(i));
      return;
    }
  }
}

}  // namespace velquin::webtrail
