/*
 * Keeps one change-reference dialog and one data-directory dialog behind the window's commands.
 * Each is held through a QPointer in state that the command functions own, so it turns null when
 * the window deletes its child, and the next command makes a new dialog.
 */
#include "webtrail/shell/reference_commands.h"

#include <QPointer>
#include <memory>

#include "webtrail/dialogs/change_reference_dialog.h"
#include "webtrail/dialogs/data_directory_dialog.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/shell/main_window.h"

namespace velquin::webtrail {
namespace {

struct ChangeState {
  QPointer<ChangeReferenceDialog> dialog;
  // The count outlives a window that had to go.
  int32_t lastCount = 0;
};

}  // namespace

void PlugReferenceCommands(PluggedCommands& c) {
  auto change = std::make_shared<ChangeState>();
  c.changeReference = [change](MainWindow& w) {
    if (!change->dialog) {
      change->dialog = new ChangeReferenceDialog(w.port(), w.table(), w.rows(), &w);
      // The lambdas refer to the window, which as parent deletes the dialog too, so they do not
      // outlive it.
      change->dialog->setSelectionSource([&w] {
        return LinkSelection{w.selectedNode(), w.dataDirectory()};
      });
      change->dialog->setAbsoluteLinkBase([&w] { return w.traversal().LogicalDataDirectory(); });
    }
    change->lastCount = change->dialog->changedReferenceCount();
    change->dialog->openFor(w.selectedNode(), w.dataDirectory());
  };
  c.changedReferenceCount = [change]() -> int32_t {
    return change->dialog ? change->dialog->changedReferenceCount() : change->lastCount;
  };

  auto browse = std::make_shared<QPointer<DataDirectoryDialog>>();
  c.browseDirectory = [browse](MainWindow& w) {
    if (!*browse) {
      *browse = new DataDirectoryDialog(
          w.port(), w.dataDirectoryBox(), [&w](int index) { w.onDataDirectoryChosen(index); }, &w);
      (*browse)->startAt(w.dataDirectory());
    }
    // Deleting the dialog clears the QPointer, so the next browse builds one that starts at the
    // data directory of that time.
    if ((*browse)->exec() != QDialog::Accepted) delete browse->data();
  };
}

}  // namespace velquin::webtrail
