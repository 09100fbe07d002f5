// The dialogs behind the main window's commands, one entry each. A command
// left out here keeps its menu item and button disabled.
#include <memory>

#include "webtrail/dialogs/compare_pictures.h"
#include "webtrail/dialogs/recall_window.h"
#include "webtrail/dialogs/snapshot_recall.h"
#include "webtrail/dialogs/take_snapshot.h"
#include "webtrail/shell/main_window.h"
#include "webtrail/shell/reference_commands.h"
#include "webtrail/shell/settings_commands.h"

namespace velquin::webtrail {

PluggedCommands DefaultCommands() {
  PluggedCommands c;
  c.takeSnapshot = [](MainWindow& w) {
    TakeSnapshot(&w, w.table(), w.rows(), w.extensionMap(), w.port(), w.services().fileDialogs);
  };
  // One recall for the run: its window and the file last recalled stay.
  auto recall = std::make_shared<std::unique_ptr<SnapshotRecall>>();
  c.recallSnapshot = [recall](MainWindow& w) {
    if (!*recall) {
      *recall =
          std::make_unique<SnapshotRecall>(w.port(), w.printers(), &w, w.services().fileDialogs);
    }
    (*recall)->recallSnapshot(RecallMode::Display);
  };
  auto compare = std::make_shared<std::unique_ptr<ComparePictures>>();
  c.comparePictures = [compare](MainWindow& w) {
    if (!*compare) {
      *compare =
          std::make_unique<ComparePictures>(w.port(), w.printers(), &w, w.services().fileDialogs);
    }
    (*compare)->run();
  };
  PlugSettingsCommands(c);
  PlugReferenceCommands(c);
  return c;
}

}  // namespace velquin::webtrail
