#pragma once
// The file and font dialogs of the settings commands, each request with its
// title and filters so that tests can answer it without a dialog. Chosen
// paths are taken as the file system spells them.

#include <QFont>
#include <functional>
#include <optional>

#include "platform/qt/file_dialog.h"

class QWidget;

namespace velquin::webtrail {

// "Get Editor": a program.
FileDialogRequest GetEditorRequest();
// "Get Icon": a picture (an icon, bitmap, PNG or SVG file).
FileDialogRequest GetIconRequest();
// "Open View" and "Save View": view files.
FileDialogRequest OpenViewRequest();
FileDialogRequest SaveViewRequest();

// The chosen font, or nullopt for Cancel.
using FontChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& current)>;
std::optional<QFont> ChooseFontWithDialog(QWidget* parent, const QFont& current);

}  // namespace velquin::webtrail
