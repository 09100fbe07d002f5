/*
 * Builds the requests for choosing an editor, an icon or a view file, each with its own kind, and
 * runs Qt's font dialog.
 */
#include "webtrail/shell/settings_file_dialogs.h"

#include <QFontDialog>

namespace velquin::webtrail {
namespace {

constexpr const char* kViewFilter = "Views(*.LNK)|*.LNK|All Files(*.*)|*.*";

}  // namespace

FileDialogRequest GetEditorRequest() {
  FileDialogRequest request =
      FileDialogRequest::open("Get Editor", "Applications|*").withKind("editors");
  // The pattern "*" matches any name, so this flag carries the limit to programs.
  request.programsOnly = true;
  return request;
}

FileDialogRequest GetIconRequest() {
  return FileDialogRequest::open(
             "Get Icon", "Pictures|*.png *.svg *.ico *.bmp|Icons(*.ICO)|*.ICO|Bitmaps(*.BMP)|*.BMP")
      .withKind("icons");
}

FileDialogRequest OpenViewRequest() {
  return FileDialogRequest::open("Open View", kViewFilter).withKind("views");
}

FileDialogRequest SaveViewRequest() {
  return FileDialogRequest::save("Save View", kViewFilter, "lnk").withKind("views");
}

std::optional<QFont> ChooseFontWithDialog(QWidget* parent, const QFont& current) {
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, current, parent, "Font");
  // getFont returns a font even on Cancel, so the flag decides; a font without a family is no
  // choice either.
  if (!chosen || font.family().isEmpty()) return std::nullopt;
  return font;
}

}  // namespace velquin::webtrail
