/*
 * Runs a comparison from the two file prompts to the window and the printer. run() compares the
 * chosen snapshots and keeps their names and the result in older_, newer_ and shown_, which
 * print() later reads. One compare window is reused while it is open; closing it deletes it, and
 * the next run creates another.
 */
#include "webtrail/dialogs/compare_pictures.h"

#include "platform/qt/busy_pointer.h"
#include "platform/qt/qt_user_interaction.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/dialogs/compare_window.h"
#include "webtrail/dialogs/snapshot_file_dialogs.h"
#include "webtrail/engine/snapshots/comparison_report.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kProgramTitle = "Webtrail";

// A final newline adds no empty line, but empty lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b". Empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace

ComparePictures::ComparePictures(UserInteraction& ui, PrinterChoice& printers, QWidget* mainWindow,
                                 FileDialogPrompt prompt)
    : ui_(ui), printers_(printers), mainWindow_(mainWindow), prompt_(std::move(prompt)) {}

ComparePictures::~ComparePictures() {
  // window_ is a QPointer, which turns null when the window is closed or its parent deletes it, so
  // it is never deleted twice. Deleting it here also ends the print action that holds this
  // object's pointer.
  if (window_) delete window_.data();
}

CompareWindow* ComparePictures::window() const { return window_; }

void ComparePictures::run() {
  const std::string older = prompt_(
      mainWindow_,
      FileDialogRequest::open("Compare Pictures: the Older Snapshot", kSnapshotFilter, "SNP")
          .withKind(kSnapshotFileKind));
  if (older.empty()) return;
  const std::string newer = prompt_(
      mainWindow_,
      FileDialogRequest::open("Compare Pictures: the Newer Snapshot", kSnapshotFilter, "SNP")
          .withKind(kSnapshotFileKind));
  if (newer.empty()) return;

  ui_.setStatus("Comparing Pictures of Link Tree...");
  // Filled locally, so a failed comparison leaves the one on display, and what print() would
  // print, untouched.
  SnapshotComparison comparison;
  SnapshotFault fault;
  bool compared;
  {
    BusyPointer busy;
    compared = CompareSnapshots(older, newer, comparison, fault);
  }
  if (!compared) {
    ui_.tell("The pictures cannot be compared: " + SnapshotFaultText(fault), kProgramTitle);
    return;
  }
  older_ = older;
  newer_ = newer;
  shown_ = std::move(comparison);
  if (!window_) {
    window_ = new CompareWindow(mainWindow_);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setPrintAction([this] { print(); });
  }
  window_->showComparison(older_, newer_, shown_);
  window_->show();
  window_->raise();
  ui_.setStatus(ComparisonSummary(shown_));
}

void ComparePictures::print() {
  // The compare window's Print button started it: its messages stand over it.
  const MessagesOwnedBy inFront(mainWindow_, window_);
  std::vector<std::string> lines = {"Changes from the snapshot " + older_ + " to " + newer_,
                                    ComparisonSummary(shown_), ""};
  for (std::string& line : SplitLines(ComparisonText(shown_))) lines.push_back(std::move(line));
  PrintTextLines(printers_, lines, ui_, "Comparison of Link Tree Pictures");
}

}  // namespace velquin::webtrail
