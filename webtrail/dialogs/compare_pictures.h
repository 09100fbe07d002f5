#pragma once
// Compare Pictures: two snapshot files chosen by the user (the older first)
// compared by target in the compare window, whose Print button prints the
// comparison shown last.

#include <QPointer>
#include <string>

#include "platform/qt/file_dialog.h"
#include "platform/user_interaction.h"
#include "webtrail/engine/snapshots/snapshot_compare.h"

class QWidget;

namespace velquin::webtrail {

class CompareWindow;
class PrinterChoice;

class ComparePictures {
 public:
  // mainWindow owns the compare window and the file dialogs.
  ComparePictures(UserInteraction& ui, PrinterChoice& printers, QWidget* mainWindow,
                  FileDialogPrompt prompt = ShowFileDialog);
  ~ComparePictures();

  // Asks for the older and the newer snapshot and shows what changed; a
  // cancel in either dialog does nothing. A file that cannot be compared is
  // told, naming it and its line, and the window stays as it was.
  void run();
  // Prints the comparison shown last.
  void print();

  // The open compare window, null when none is.
  CompareWindow* window() const;

 private:
  UserInteraction& ui_;
  PrinterChoice& printers_;
  QWidget* mainWindow_;
  FileDialogPrompt prompt_;
  QPointer<CompareWindow> window_;
  std::string older_, newer_;
  SnapshotComparison shown_;
};

}  // namespace velquin::webtrail
