#include "webtrail/shell/settings_file_dialogs.h"

#include <QFontDialog>

namespace velquin::webtrail {
namespace {

constexpr const char* kViewFilter = "Views(*.LNK)|*.LNK|All Files(*.*)|*.*";

}  // namespace

FileDialogRequest GetEditorRequest() {
  FileDialogRequest request =
      FileDialogRequest::Open("Get Editor", "Applications|*").WithKind("editors");
  request.programsOnly = true;
  return request;
}

FileDialogRequest GetIconRequest() {
  return FileDialogRequest::Open(
             "Get Icon", "Pictures|*.png *.svg *.ico *.bmp|Icons(*.ICO)|*.ICO|Bitmaps(*.BMP)|*.BMP")
      .WithKind("icons");
}

FileDialogRequest OpenViewRequest() {
  return FileDialogRequest::Open("Open View", kViewFilter).WithKind("views");
}

FileDialogRequest SaveViewRequest() {
  return FileDialogRequest::Save("Save View", kViewFilter, "lnk").WithKind("views");
}

std::optional<QFont> ChooseFontWithDialog(QWidget* parent, const QFont& current) {
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, current, parent, "Font");
  if (!chosen || font.family().isEmpty()) return std::nullopt;
  return font;
}

}  // namespace velquin::webtrail
