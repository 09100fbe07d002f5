/*
 * Turns a FileDialogRequest into a set-up QFileDialog and runs it until the user cancels or gives
 * a path that will do. The filter list passes through QtFileFilter, a request for programs puts a
 * proxy model over the dialog's file model, and a path for saving is checked with IsWritablePath
 * before it is returned.
 */
#include "platform/qt/file_dialog.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "platform/path_parts.h"
#include "platform/qt/qt_text.h"

namespace velquin {
namespace {

// Folders and the files the user may run. The file model's own permission
// filter cannot say this: it hides every readable entry once it is asked for
// executable ones.
class ProgramsAndFolders : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  // Folders pass whether or not they hold programs, so that the user can walk down to one. Row and
  // parent belong to the source model, so they can be used on it directly.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QModelIndex entry = files->index(row, 0, parent);
    return files->isDir(entry) || files->fileInfo(entry).isExecutable();
  }
};

}  // namespace

QString QtFileFilter(const std::string& filterList) {
  const QStringList parts = ToQString(filterList).split('|');
  QStringList filters;
  // Steps over name and pattern pairs; a last name without patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& name = parts[i];
    const QString& patterns = parts[i + 1];
    // "Snapshots (*.SNP)" already shows its patterns and stays as it is, while "Text|*.txt"
    // becomes "Text (*.txt)". Qt takes the patterns from the parentheses, so a name without them
    // would filter nothing properly.
    filters << (name.contains('(' + patterns + ')') ? name : name + " (" + patterns + ')');
  }
  return filters.join(";;");
}

bool IsWritablePath(const std::string& path) {
  // Asked with the effective IDs, as the open that follows will be.
  if (::faccessat(AT_FDCWD, path.c_str(), F_OK, AT_EACCESS) == 0)
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  // For a new name the folder decides: creating an entry takes both write and search permission
  // there. A bare name such as "a.txt" has no directory part and is checked against the current
  // directory.
  const std::string directory = DirectoryPart(path);
  return ::faccessat(AT_FDCWD, directory.empty() ? "." : directory.c_str(), W_OK | X_OK,
                     AT_EACCESS) == 0;
}

std::string ShowFileDialog(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent, ToQString(request.title));
  const bool save = request.kind == FileDialogRequest::Kind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(QtFileFilter(request.filterList).split(";;"));
  // The file model compares patterns without regard to case unless told.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  // The dialog is the proxy's parent and so deletes it.
  if (request.programsOnly) dialog.setProxyModel(new ProgramsAndFolders(&dialog));
  if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(ToQString(request.defaultSuffix));
  if (!request.directory.empty()) dialog.setDirectory(ToQString(request.directory));
  // A refused save path brings the same dialog up again after the warning, so its settings need
  // not be made anew. Paths to open skip the check, as they need not be writable.
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const std::string path = FromQString(dialog.selectedFiles().front());
    if (!save || IsWritablePath(path)) return path;
    QMessageBox::warning(&dialog, dialog.windowTitle(),
                         ToQString(path) +
                             "\nThis file is read-only or its folder is write-protected.\n"
                             "Choose another name or folder.");
  }
}

}  // namespace velquin
