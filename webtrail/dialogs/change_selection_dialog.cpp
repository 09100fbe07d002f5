/*
 * Lets the user pick the documents for a reference change, in one of two modes fixed at
 * construction. The drive list steers the folder list, whose pathChanged signal refills the file
 * list and updates the selection. In ByFile mode selected_ holds a bare file name, in ByDirectory
 * mode the folder's path; OK turns either into files_. choose() runs the dialog modally and hands
 * files_ back only when OK has accepted it.
 */
#include "webtrail/dialogs/change_selection_dialog.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "platform/text_edges.h"
#include "platform/user_interaction.h"
#include "webtrail/dialogs/design_controls.h"
#include "webtrail/dialogs/directory_list.h"
#include "webtrail/dialogs/drive_list.h"
#include "webtrail/dialogs/file_list.h"
#include "webtrail/engine/references/reference_change_scope.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kChangeTitle = "Change Reference";

}  // namespace

ChangeSelectionDialog::ChangeSelectionDialog(UserInteraction& ui, SelectionMode mode,
                                             const std::string& description,
                                             const std::string& dataDirectory, QWidget* parent)
    : QDialog(parent), ui_(ui), mode_(mode) {
  // The mode decides the window title, the visible caption and whether the file list can be used;
  // the slots test mode_ again for the same choice.
  const bool byFile = mode == SelectionMode::ByFile;

  helpTextLabel_ = new QLabel(ToQString(description), this);
  helpTextLabel_->setObjectName("lblHelpText");
  // Plain text shows a description that contains tag characters literally; a QLabel left to itself
  // may take such text for markup.
  helpTextLabel_->setTextFormat(Qt::PlainText);
  helpTextLabel_->setWordWrap(true);
  helpTextLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetDesignMinimumTwips(helpTextLabel_, 5895);

  auto* drivesLabel = AddLabel(this, "lblDrives", "&Drive:");
  driveList_ = new DriveList(ui, this);
  drivesLabel->setBuddy(driveList_);
  auto* directoriesLabel = AddLabel(this, "lblDirectories", "Direc&tories:");
  directoryList_ = new DirectoryList(this);
  directoryList_->setMinimumSize(TwipsSize(2775, 1500));
  directoriesLabel->setBuddy(directoryList_);
  auto* filesLabel = AddLabel(this, "lblFiles", "&Files:");
  fileList_ = new FileList(FileFilter::HtmlDocuments, this);
  fileList_->setMinimumSize(TwipsSize(2775, 1000));
  filesLabel->setBuddy(fileList_);
  // In ByDirectory mode the list still follows the folder and shows its documents, but nothing in
  // it can be picked.
  fileList_->setEnabled(byFile);

  // Two captions in one place: the one that is visible tells the mode.
  directoryCaptionLabel_ = AddLabel(this, "lblDirLabel", "Directory &Selected:");
  fileCaptionLabel_ = AddLabel(this, "lblFileLabel", "File Selected:");
  directoryCaptionLabel_->setVisible(!byFile);
  fileCaptionLabel_->setVisible(byFile);
  selectedLabel_ =
      AddValueLabel(this, "lblSelected", byFile ? "File selected" : "Directory selected", 2775);
  // A label's mnemonic needs a buddy to send the focus to. Only the folder caption has one (&S),
  // and it leads to the folder list because the value label beside it takes no input.
  directoryCaptionLabel_->setBuddy(directoryList_);

  okButton_ = AddButton(this, "cmdOK", "&OK", 1215);
  okButton_->setDefault(true);
  cancelButton_ = AddButton(this, "cmdCancel", "&Cancel", 1215);

  // The drives and folders at the left; the files, the selection and the
  // buttons at the right; the lists take what room there is.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(TwipsMargins(240, 120, 240, 180));
  grid->setHorizontalSpacing(TwipsToPixels(345));
  grid->addWidget(helpTextLabel_, 0, 0, 1, 2);
  grid->addWidget(drivesLabel, 1, 0);
  grid->addWidget(filesLabel, 1, 1);
  grid->addWidget(driveList_, 2, 0);
  auto* left = new QVBoxLayout;
  left->addWidget(directoriesLabel);
  left->addWidget(directoryList_, 1);
  // The folder list spans rows 3 and 4, the file list rows 2 and 3. Row 3, the one row with
  // stretch, belongs to both, so both grow with the window.
  grid->addLayout(left, 3, 0, 2, 1);
  grid->addWidget(fileList_, 2, 1, 2, 1);
  auto* selected = new QVBoxLayout;
  selected->addWidget(directoryCaptionLabel_);
  selected->addWidget(fileCaptionLabel_);
  selected->addWidget(selectedLabel_);
  selected->addStretch(1);
  selected->addLayout(ButtonRow({okButton_, cancelButton_}));
  grid->addLayout(selected, 4, 1);
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  // Comes after the layout is filled, because the opening size is compared with the dialog's size
  // hint.
  SetUpResizableDialog(this, "frmChangeSel",
                       byFile ? "Search By File" : "Search Files in a Directory", 6480, 4995);

  connect(directoryList_, &DirectoryList::pathChanged, this,
          &ChangeSelectionDialog::onDirectoryChanged);
  connect(fileList_, &FileList::fileClicked, this, &ChangeSelectionDialog::onFileClicked);
  connect(okButton_, &QPushButton::clicked, this, &ChangeSelectionDialog::onOkClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

  // The signals are connected by now, so a pathChanged sent while the start folder is set already
  // reaches the file list and the selection label.
  driveList_->drive(directoryList_);
  directoryList_->setPath(dataDirectory);
}

// nullopt stands for a cancelled dialog, so a caller can tell it from a list that OK accepted.
std::optional<std::vector<std::string>> ChangeSelectionDialog::choose() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  return files_;
}

void ChangeSelectionDialog::onDirectoryChanged(const std::string& path) {
  fileList_->setPath(path);
  if (mode_ == SelectionMode::ByDirectory) {
    selected_ = path;
  } else {
    selected_.clear();  // the file chosen was in the folder before
  }
  ShowPath(selectedLabel_, ToQString(selected_));
}

void ChangeSelectionDialog::onFileClicked(const std::string& name) {
  // Without this test a file name could replace the folder held in selected_, which OK would then
  // search as a directory.
  if (mode_ != SelectionMode::ByFile) return;
  selected_ = name;
  selectedLabel_->setText(ToQString(selected_));
}

// With nothing selected, the user is told and the dialog stays open. Otherwise files_ is filled
// before accept(), since choose() reads it as soon as exec() returns.
void ChangeSelectionDialog::onOkClicked() {
  if (mode_ == SelectionMode::ByFile) {
    if (selected_.empty()) {
      ui_.tell("Please Select a File to Apply the Link Reference Changes", kChangeTitle);
      return;
    }
    // selected_ is only the name, so the folder goes in front: "/data/site" and "index.htm" give
    // "/data/site/index.htm". This holds because a change of folder clears selected_.
    files_ = {WithSlash(directoryList_->path()) + selected_};
  } else {
    if (selected_.empty()) {
      ui_.tell("Please Select a Directory to Apply the Link Reference Changes", kChangeTitle);
      return;
    }
    files_ = DirectoryDocuments(WithSlash(selected_));
  }
  accept();
}

}  // namespace velquin::webtrail
