/*
 * Writes the loaded tree to a file the user picks and reports progress in the status line. No tree
 * or a cancelled choice ends it early; otherwise the code from WriteSnapshot, 0 for success,
 * decides the closing message.
 */
#include "webtrail/dialogs/take_snapshot.h"

#include "platform/error_codes.h"
#include "platform/qt/busy_pointer.h"
#include "webtrail/dialogs/snapshot_file_dialogs.h"
#include "webtrail/engine/snapshots/snapshot_file.h"

namespace velquin::webtrail {

void TakeSnapshot(QWidget* parent, const LinkTable& table, const OutlineRows& rows,
                  const ExtensionMap& map, UserInteraction& ui, const FileDialogPrompt& prompt) {
  if (table.HighestNode() < 0) {
    ui.tell("Must Load a Link Tree first by selecting a Root URL", "Snapshot");
    return;
  }
  const std::string path = prompt(
      parent,
      FileDialogRequest::save("Take Picture", kSnapshotFilter, "SNP").withKind(kSnapshotFileKind));
  if (path.empty()) return;

  ui.setStatus("Saving Picture of Link Tree in " + path + "...");
  int code = 0;
  {
    // The inner block takes the busy pointer away before an error is told.
    BusyPointer busy;
    code = WriteSnapshot(path, rows, table, map);
  }
  if (code != 0) {
    ui.tell("ERROR " + std::to_string(code) + ": " + SnapshotErrorText(code) + " (" + path + ")",
            "Snapshot", MessageIcon::Exclamation);
    return;
  }
  ui.setStatus("Done Saving");
}

}  // namespace velquin::webtrail
