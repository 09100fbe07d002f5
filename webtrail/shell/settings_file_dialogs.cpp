#include "webtrail/shell/settings_file_dialogs.h"

#include <QFileDialog>
#include <QFontDialog>

namespace velquin::webtrail {

FileRequest GetEditorRequest() {
  FileRequest request;
  request.title = "Get Editor";
  request.nameFilters = {"Applications (*)"};
  request.programsOnly = true;
  return request;
}

FileRequest GetIconRequest() {
  FileRequest request;
  request.title = "Get Icon";
  // Name filters match without regard to case, so ".ICO" is listed too.
  request.nameFilters = {"Pictures (*.png *.svg *.ico *.bmp)", "Icons (*.ico)",
                         "Bitmaps (*.bmp)"};
  return request;
}

FileRequest OpenViewRequest() {
  FileRequest request;
  request.title = "Open View";
  request.nameFilters = {"Views (*.lnk)", "All Files (*)"};
  return request;
}

FileRequest SaveViewRequest() {
  FileRequest request = OpenViewRequest();
  request.kind = FileRequest::Kind::Save;
  request.title = "Save View";
  request.defaultSuffix = "lnk";
  return request;
}

QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request) {
  QFileDialog dialog(parent, request.title);
  // Qt's own dialog: the platform's may ignore the file-kind filter below.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(request.nameFilters);
  if (request.kind == FileRequest::Kind::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly);
  }
  if (request.programsOnly)
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDot);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

std::optional<QFont> ChooseFontWithDialog(QWidget* parent, const QFont& current) {
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, current, parent, "Font");
  if (!chosen || font.family().isEmpty()) return std::nullopt;
  return font;
}

}  // namespace velquin::webtrail
