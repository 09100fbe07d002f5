#include "webtrail/dialogs/reference_change_windows.h"

#include <QApplication>

#include "platform/qt/qt_user_interaction.h"
#include "webtrail/dialogs/change_editor_window.h"
#include "webtrail/dialogs/check_link_dialog.h"

namespace velquin::webtrail {

ReferenceChangeWindows::ReferenceChangeWindows(UserInteraction& ui, QWidget* parent,
                                               LinkQuestion ask)
    : ui_(ui), parent_(parent), ask_(std::move(ask)) {}

ReferenceChangeWindows::~ReferenceChangeWindows() {
  documentDone();
  setBusy(false);
}

LinkChangeAnswer ReferenceChangeWindows::askAboutLink(const LinkChangeQuestion& question) {
  if (ask_) return ask_(question);
  // Over the piece of the document it asks about: a question of the main
  // window would bring the main window up over the Change Editor.
  CheckLinkDialog dialog(ui_, question, editor_ ? editor_.data() : parent_);
  return dialog.ask();
}

void ReferenceChangeWindows::showChunk(const std::string& document, const std::string& chunk) {
  if (!editor_) {
    editor_ = new ChangeEditorWindow(parent_);
    // The document's own messages (the save question) stand over it too.
    SetMessageOwner(parent_, editor_);
  }
  editor_->setDocumentPath(document);
  editor_->showBuffer(chunk);
  if (editor_->isVisible()) return;
  // In front of the main window, which had the focus, so the user sees the
  // piece being searched.
  editor_->show();
  editor_->raise();
  editor_->activateWindow();
}

void ReferenceChangeWindows::showSelection(int64_t start, int64_t length) {
  if (editor_) editor_->selectBytes(start, length);
}

ChangeEditorWindow* ReferenceChangeWindows::editor() const { return editor_; }

void ReferenceChangeWindows::documentDone() {
  delete editor_;
  SetMessageOwner(parent_, nullptr);
}

// Qt stacks override cursors; ignoring a repeated state keeps one restore for each set.
void ReferenceChangeWindows::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace velquin::webtrail
