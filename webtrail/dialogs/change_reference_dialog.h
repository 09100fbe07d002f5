#pragma once
// frmChange, "Change Link Reference": for the link chosen in the tree, takes
// the document's new location and the scope of the search, and runs the
// reference change over the documents of that scope. Not modal; it stays
// once opened and is filled anew each time it is opened for a link.

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "webtrail/dialogs/reference_change_windows.h"
#include "webtrail/engine/references/reference_change.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velquin {
class UserInteraction;
}

namespace velquin::webtrail {

class ChangeSelectionDialog;
class DirectoryList;
class DriveList;
class WebtrailHelp;

// The link selected in the main window's tree, and the data directory.
struct LinkSelection {
  int32_t node = -1;
  std::string dataDirectory;
};

class ChangeReferenceDialog : public QDialog {
  Q_OBJECT
 public:
  // Chooses the documents of the file and directory scopes; tests put a
  // scripted choice in place of frmChangeSel.
  using SelectionPrompt =
      std::function<std::optional<std::vector<std::string>>(ChangeSelectionDialog& dialog)>;

  // table and rows are the main window's; parent is the main window.
  ChangeReferenceDialog(UserInteraction& ui, const LinkTable& table, const OutlineRows& rows,
                        QWidget* parent = nullptr);
  ~ChangeReferenceDialog() override;

  // Fills the window for node and shows it beside the main window. When the
  // node's directory cannot be listed the user is told and the window is
  // closed for good (deleted later); false then, and while a run works.
  bool openFor(int32_t node, const std::string& dataDirectory);
  // Where the window looks, each time it is activated again, for the link
  // selected meanwhile; another link fills it anew.
  void setSelectionSource(std::function<LinkSelection()> source) {
    selectionSource_ = std::move(source);
  }
  // The directory the tree's absolute links ("/sub/page.htm") were joined
  // to, which the run joins them to as well; "" (or none) for the data
  // directory.
  void setAbsoluteLinkBase(std::function<std::string()> base) {
    absoluteLinkBase_ = std::move(base);
  }

  // Links changed by the last run.
  int32_t changedReferenceCount() const { return changer_.ChangedReferenceCount(); }
  ReferenceChanger& changer() { return changer_; }
  ReferenceChangeWindows& runWindows() { return windows_; }
  void setSelectionPrompt(SelectionPrompt prompt) { selectionPrompt_ = std::move(prompt); }

  WebtrailHelp& help() { return *help_; }

 private slots:
  void onDirectoryChanged(const std::string& path);
  void onNewReferenceEdited(const QString& text);
  void onOkClicked();
  void onHelpClicked();

 protected:
  bool event(QEvent* event) override;

 private:
  // Fills the controls for node; false (the user told, the window going)
  // when its directory cannot be listed.
  bool fillFor(int32_t node);
  // The documents to search, nullopt when the user cancelled the choice.
  std::optional<std::vector<std::string>> chooseDocuments(const std::string& description);
  std::string newLocation() const;

  UserInteraction& ui_;
  const LinkTable& table_;
  const OutlineRows& rows_;
  std::string dataDirectory_;
  std::string linkName_;
  std::string oldLocation_;
  int32_t node_ = -1;
  bool running_ = false;
  std::function<LinkSelection()> selectionSource_;
  std::function<std::string()> absoluteLinkBase_;
  ReferenceChangeWindows windows_;
  ReferenceChanger changer_;
  SelectionPrompt selectionPrompt_;
  std::unique_ptr<WebtrailHelp> help_;

  QLabel* linkFileNameLabel_;
  QLineEdit* oldReferenceEdit_;
  QLineEdit* newReferenceEdit_;
  DriveList* driveList_;
  DirectoryList* directoryList_;
  QRadioButton* byFileOption_;
  QRadioButton* byDirectoryOption_;
  QRadioButton* byCurrentTreeOption_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
  QPushButton* helpButton_;
};

}  // namespace velquin::webtrail
