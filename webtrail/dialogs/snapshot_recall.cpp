#include "webtrail/dialogs/snapshot_recall.h"

#include <algorithm>

#include "platform/qt/busy_pointer.h"
#include "platform/qt/qt_user_interaction.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/dialogs/recall_picture.h"
#include "webtrail/dialogs/recall_window.h"
#include "webtrail/dialogs/snapshot_file_dialogs.h"
#include "webtrail/engine/snapshots/snapshot_recall.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kProgramTitle = "Webtrail";

}  // namespace

SnapshotRecall::SnapshotRecall(UserInteraction& ui, PrinterChoice& printers, QWidget* mainWindow,
                               FileDialogPrompt prompt)
    : ui_(ui), printers_(printers), mainWindow_(mainWindow), prompt_(std::move(prompt)) {}

SnapshotRecall::~SnapshotRecall() {
  // The pointer is already null if the window was closed or its parent deleted it.
  if (window_) delete window_.data();
}

void SnapshotRecall::recallSnapshot(RecallMode mode) {
  if (mode == RecallMode::Display) {
    display();
  } else {
    print();
  }
}

void SnapshotRecall::display() {
  const std::string path =
      prompt_(mainWindow_, FileDialogRequest::open("Recall Snapshot of Link Tree",
                                                   "Views(*.SNP)|*.SNP|All Files(*.*)|*.*", "SNP")
                               .withKind(kSnapshotFileKind));
  if (path.empty()) return;
  recalledFile_ = path;

  ui_.setStatus("Recalling Picture of Link Tree...");
  BusyPointer busy;
  if (!window_) {
    window_ = new RecallWindow(mainWindow_);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setPrintAction([this] { recallSnapshot(RecallMode::Print); });
  }
  window_->snapshotPicture()->clearPicture();
  window_->show();
  window_->raise();
  // From here on a message about the file stands over the picture.
  const MessagesOwnedBy inFront(mainWindow_, window_);

  std::time_t saved = 0;
  if (SnapshotReadError error = SnapshotSavedTime(path, saved)) {
    ui_.tell(SnapshotReadErrorMessage(error, path), kProgramTitle);
    return;
  }
  window_->startPicture(RecallHeaderLine(path, saved));
  RecallWindow* window = window_;
  // Besides the header and the empty line under it, the picture keeps a
  // line of room below the last record.
  const int64_t mostRecords = std::max(1, window->snapshotPicture()->mostLines() - 3);
  SnapshotReadError error = ReadRecallRecords(
      path,
      [window](const SnapshotRecord& record, const std::string& text) {
        // The picture grows by the level shown, as deep as the marks go.
        window->drawRecord(std::min(record.Level, kMostLevelMarks), text);
      },
      mostRecords);
  window->setupRecallScrollBars();
  if (error) {
    ui_.tell(SnapshotReadErrorMessage(error, path), kProgramTitle);
    return;
  }
  ui_.setStatus("Recalled Picture");
}

void SnapshotRecall::print() {
  // The recall window's Print button started it: its messages stand over it.
  const MessagesOwnedBy inFront(mainWindow_, window_);
  std::vector<std::string> lines;
  if (SnapshotReadError error = RecallLines(recalledFile_, lines)) {
    ui_.tell(SnapshotReadErrorMessage(error, recalledFile_), kProgramTitle);
    return;
  }
  PrintTextLines(printers_, lines, ui_, "Snapshot of Link Tree");
}

}  // namespace velquin::webtrail
