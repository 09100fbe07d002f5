#pragma once
// The programs' open and save dialogs. A command describes the dialog it
// wants; the window system's file dialog answers it, and tests put a scripted
// answer in its place.

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace velquin {

struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  std::string title;
  // Pairs of a name and its patterns: "Snapshots (*.SNP)|*.SNP|All Files(*.*)|*.*".
  std::string filterList;
  // Added to a typed name without extension ("SNP").
  std::string defaultSuffix;
  // Where the dialog starts; "" for the toolkit's choice.
  std::string directory;
  // Only files the user may run are listed (and folders to reach them).
  bool programsOnly = false;
  // The kind of file asked for ("views", "snapshots"): dialogs of one kind
  // start where the last one ended (file_dialog_folders.h).
  std::string fileKind;

  static FileDialogRequest open(std::string title, std::string filterList,
                                std::string defaultSuffix = {}) {
    return of(Kind::Open, std::move(title), std::move(filterList), std::move(defaultSuffix));
  }
  static FileDialogRequest save(std::string title, std::string filterList,
                                std::string defaultSuffix = {}) {
    return of(Kind::Save, std::move(title), std::move(filterList), std::move(defaultSuffix));
  }
  // The same request for files of kind.
  FileDialogRequest withKind(std::string kind) && {
    fileKind = std::move(kind);
    return std::move(*this);
  }

 private:
  static FileDialogRequest of(Kind kind, std::string title, std::string filterList,
                              std::string defaultSuffix) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = std::move(title);
    request.filterList = std::move(filterList);
    request.defaultSuffix = std::move(defaultSuffix);
    return request;
  }
};

// The chosen file's path, "" when the user cancelled.
using FileDialogPrompt = std::function<std::string(QWidget* parent, const FileDialogRequest&)>;

// The window system's dialog. Open takes only an existing file. Save asks
// before an existing file is replaced and refuses a file that could not be
// written (read-only, or in a folder without write access), asking again.
// Patterns match without regard to letter case.
std::string ShowFileDialog(QWidget* parent, const FileDialogRequest& request);

// The filter list in Qt's form: "Snapshots (*.SNP);;All Files(*.*)". A name
// that does not show its patterns in parentheses gets them.
QString QtFileFilter(const std::string& filterList);

// True when path could be written: an existing file with write access, or a
// new name in a folder with write access.
bool IsWritablePath(const std::string& path);

}  // namespace velquin
