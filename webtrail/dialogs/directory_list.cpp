#include "webtrail/dialogs/directory_list.h"

#include <unistd.h>

#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include "platform/qt/qt_text.h"
#include "platform/text_edges.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/local/directory_listing.h"

namespace velquin::webtrail {
namespace {

// Full path as raw bytes, because a file name need not survive conversion to QString.
constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 12;

// Indents each folder by its depth below the root.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented = option;
    indented.rect.setLeft(option.rect.left() + index.data(kDepthRole).toInt() * kIndentPixels);
    QStyledItemDelegate::paint(painter, indented, index);
  }
};

// Absolute, without "." and ".." steps and without a trailing "/".
std::string Normalised(const std::string& directory) {
  std::string path = directory;
  // A relative path is joined to the working directory, so "." in /home/data becomes
  // "/home/data/." before the dot step is removed. An empty string names the working directory
  // itself.
  if (path.empty() || path.front() != '/') {
    char here[4096];
    if (::getcwd(here, sizeof here)) path = WithSlash(here) + path;
  }
  path = RemoveDotSegments(path);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent) {
  setObjectName("dirDirectory");
  setAccessibleName("Directories");
  setItemDelegate(new IndentDelegate(this));
  connect(this, &QListWidget::itemActivated, this, &DirectoryList::onItemActivated);
}

int DirectoryList::setPath(const std::string& directory) {
  const std::string path = Normalised(directory);
  int error = 0;
  const std::vector<std::string> folders = ListFolders(path, &error);
  // Leaves before clear(), so a failed read keeps the rows, path_ and the selection.
  if (error) return error;

  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  auto add = [&](const std::string& name, const std::string& full, int depth, const QIcon& icon) {
    auto* item = new QListWidgetItem(icon, ToQString(name), this);
    item->setData(kPathRole, QByteArray::fromStdString(full));
    item->setData(kDepthRole, depth);
  };
  // The folders above, from the root down, and the current one.
  int depth = 0;
  size_t start = 0;
  if (!path.empty() && path.front() == '/') {
    add("/", "/", depth++, open);
    start = 1;
  }
  // For "/usr/lib" the first pass adds "usr" with path "/usr" at depth 1, the second "lib" with
  // "/usr/lib" at depth 2; start is then 9, past the size of 8.
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    add(path.substr(start, slash - start), path.substr(0, slash), depth++, open);
    start = slash + 1;
  }
  const int current = count() - 1;
  for (const std::string& name : folders) add(name, WithSlash(path) + name, depth, closed);
  setCurrentRow(current);

  const bool changed = path != path_;
  path_ = path;
  // path_ is set first, so slots that ask path() get the new folder. Listing the same folder again
  // refreshes the rows without a signal.
  if (changed) emit pathChanged(path_);
  return 0;
}

std::string DirectoryList::pathAt(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry ? entry->data(kPathRole).toByteArray().toStdString() : std::string();
}

void DirectoryList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
    onItemActivated(currentItem());
    // The base class is left out so that the key stays accepted and does not travel on to the
    // dialog's default button.
    return;
  }
  QListWidget::keyPressEvent(event);
}

void DirectoryList::onItemActivated(QListWidgetItem* item) {
  // toStdString makes a copy, which setPath needs because its clear() deletes the item.
  if (item) setPath(item->data(kPathRole).toByteArray().toStdString());
}

}  // namespace velquin::webtrail
