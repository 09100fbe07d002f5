/*
 * Lists the matching files of one folder and reports clicks by file name. A row shows converted
 * text, while the bytes from ListFiles are kept under kNameRole, so fileNameAt and fileClicked
 * return the name unchanged.
 */
#include "webtrail/dialogs/file_list.h"

#include "platform/qt/qt_text.h"

namespace velquin::webtrail {
namespace {

constexpr int kNameRole = Qt::UserRole;

}  // namespace

FileList::FileList(FileFilter filter, QWidget* parent) : QListWidget(parent), filter_(filter) {
  setObjectName("filFileSel");
  setAccessibleName("Files");
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    emit fileClicked(item->data(kNameRole).toByteArray().toStdString());
  });
}

void FileList::setPath(const std::string& directory) {
  path_ = directory;
  // The old rows go first, so an unreadable folder leaves an empty list.
  clear();
  for (const std::string& name : ListFiles(directory, filter_)) {
    auto* item = new QListWidgetItem(ToQString(name), this);
    item->setData(kNameRole, QByteArray::fromStdString(name));
  }
}

std::string FileList::fileNameAt(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry ? entry->data(kNameRole).toByteArray().toStdString() : std::string();
}

}  // namespace velquin::webtrail
