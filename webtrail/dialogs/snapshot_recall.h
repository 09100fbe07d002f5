#pragma once
// Recall Picture: a snapshot file chosen by the user drawn in the recall
// window, and the window's Print button printing the file recalled last.

#include <QPointer>
#include <string>

#include "platform/qt/file_dialog.h"
#include "platform/user_interaction.h"

class QWidget;

namespace velquin::webtrail {

class PrinterChoice;
class RecallWindow;

enum class RecallMode { Display, Print };

class SnapshotRecall {
 public:
  // mainWindow owns the recall window and the file dialog.
  SnapshotRecall(UserInteraction& ui, PrinterChoice& printers, QWidget* mainWindow,
                 FileDialogPrompt prompt = ShowFileDialog);
  ~SnapshotRecall();

  // Display: asks for the file, remembers it and draws it in the recall
  // window (made when none is open). Print: prints the remembered file.
  // Errors are told and end the routine; what was drawn stays.
  void recallSnapshot(RecallMode mode);

  // The open recall window, null when none is.
  RecallWindow* window() const { return window_; }
  const std::string& recalledFile() const { return recalledFile_; }

 private:
  void display();
  void print();

  UserInteraction& ui_;
  PrinterChoice& printers_;
  QWidget* mainWindow_;
  FileDialogPrompt prompt_;
  QPointer<RecallWindow> window_;
  std::string recalledFile_;
};

}  // namespace velquin::webtrail
