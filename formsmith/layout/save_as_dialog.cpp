#include "formsmith/layout/save_as_dialog.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileDialog>

#include "platform/user_interaction.h"

namespace velquin::formsmith {
namespace {

// Only the success of stat counts, so a directory of that name exists too.
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string WithDefaultExtension(std::string path) {
  // Only the part after the last slash is searched, so a dot in a directory does not count:
  // "/a.b/form" becomes "/a.b/form.htm", while "form.txt" stays.
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.find('.') == std::string::npos) path += ".htm";
  return path;
}

}  // namespace

SaveFilePrompt FileDialogPrompt(QWidget* parent) {
  return [parent](const std::string& startDirectory) {
    QFileDialog dialog(parent, "Save As", QFile::decodeName(startDirectory.c_str()),
                       "HTML Files (*.htm *.html)");
    dialog.setObjectName("SaveAsDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The replace question and the extension are ours, after the dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return std::string();
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
  };
}

std::string ChooseSaveFile(const SaveFilePrompt& prompt, UserInteraction& ui,
                           const std::string& startDirectory) {
  // Refusing to replace a file opens the prompt again in the same start directory; an empty answer
  // ends the loop.
  for (;;) {
    std::string typed = prompt(startDirectory);
    if (typed.empty()) return {};
    std::string path = WithDefaultExtension(typed);
    if (!Exists(path)) return path;
    std::string name = path.substr(path.rfind('/') + 1);
    if (ui.ask(name + " already exists.\nDo you want to replace it?", "Save As",
               MessageIcon::Exclamation, 1))
      return path;
  }
}

}  // namespace velquin::formsmith
