#pragma once
// filFileSel, a file list: the files of one folder that match its pattern,
// by name.

#include <QListWidget>
#include <string>

#include "webtrail/engine/local/directory_listing.h"

namespace velquin::webtrail {

class FileList : public QListWidget {
  Q_OBJECT
 public:
  explicit FileList(FileFilter filter, QWidget* parent = nullptr);

  // Lists the matching files of directory; one that cannot be read lists none.
  void setPath(const std::string& directory);
  const std::string& path() const { return path_; }
  // The name of the file in row, "" for none.
  std::string fileNameAt(int row) const;

 signals:
  // The user clicked a file.
  void fileClicked(const std::string& name);

 private:
  FileFilter filter_;
  std::string path_;
};

}  // namespace velquin::webtrail
