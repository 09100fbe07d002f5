#pragma once
// The file and font dialogs of the settings commands: each request names
// its title and filters, so that tests can answer it without a dialog.
// Chosen paths are taken as the file system spells them.

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace velquin::webtrail {

struct FileRequest {
  enum class Kind { OpenExisting, Save };
  Kind kind = Kind::OpenExisting;
  QString title;
  QStringList nameFilters;
  // Only files the user may run are listed (the editors).
  bool programsOnly = false;
  // Added to a saved name that has no extension of its own.
  QString defaultSuffix;
};

// "Get Editor": a program.
FileRequest GetEditorRequest();
// "Get Icon": a picture (an icon, bitmap, PNG or SVG file).
FileRequest GetIconRequest();
// "Open View" and "Save View": view files.
FileRequest OpenViewRequest();
FileRequest SaveViewRequest();

// The chosen path, or an empty text for Cancel.
using FileChooser = std::function<QString(QWidget* parent, const FileRequest& request)>;
// The chosen font, or nullopt for Cancel.
using FontChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& current)>;

// The Qt dialogs. A save dialog asks before a file is replaced.
QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request);
std::optional<QFont> ChooseFontWithDialog(QWidget* parent, const QFont& current);

}  // namespace velquin::webtrail
