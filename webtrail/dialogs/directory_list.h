#pragma once
// dirDirectory, a folder list: the folders from the root down to the current
// one, shown open and indented, then the current folder's own folders.
// Double-clicking a folder (or Enter on it) makes it the current one.

#include <QListWidget>
#include <string>

namespace velquin::webtrail {

class DirectoryList : public QListWidget {
  Q_OBJECT
 public:
  explicit DirectoryList(QWidget* parent = nullptr);

  // The current folder, without a trailing "/" ("/" for the root).
  const std::string& path() const { return path_; }
  // Makes directory the current folder and lists it. 0, or the error code
  // of a folder that cannot be read (76 for one that is not there); the
  // list then stays as it was.
  int setPath(const std::string& directory);

  // The folder of a row of the list.
  std::string pathAt(int row) const;

 signals:
  // The current folder changed (by setPath or by the user).
  void pathChanged(const std::string& path);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void onItemActivated(QListWidgetItem* item);

 private:
  std::string path_;
};

}  // namespace velquin::webtrail
