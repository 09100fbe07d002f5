#include "webtrail/dialogs/change_selection_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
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
  const bool byFile = mode == SelectionMode::ByFile;
  SetUpFixedDialog(this, "frmChangeSel", byFile ? "Search By File" : "Search Files in a Directory",
                   6480, 4995);

  helpTextLabel_ = new QLabel(ToQString(description), this);
  helpTextLabel_->setObjectName("lblHelpText");
  helpTextLabel_->setTextFormat(Qt::PlainText);
  helpTextLabel_->setWordWrap(true);
  helpTextLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceInTwips(helpTextLabel_, 240, 120, 5895, 855);

  auto* drivesLabel = AddLabel(this, "lblDrives", "&Drive:", 240, 1080, 2775);
  driveList_ = new DriveList(ui, this);
  PlaceInTwips(driveList_, 240, 1320, 2775, 315);
  drivesLabel->setBuddy(driveList_);
  auto* directoriesLabel = AddLabel(this, "lblDirectories", "Direc&tories:", 240, 1800, 2775);
  directoryList_ = new DirectoryList(this);
  PlaceInTwips(directoryList_, 240, 2040, 2775, 2730);
  directoriesLabel->setBuddy(directoryList_);
  auto* filesLabel = AddLabel(this, "lblFiles", "&Files:", 3360, 1080, 2775);
  fileList_ = new FileList(FileFilter::HtmlDocuments, this);
  PlaceInTwips(fileList_, 3360, 1320, 2775, 1785);
  filesLabel->setBuddy(fileList_);
  fileList_->setEnabled(byFile);

  directoryCaptionLabel_ = AddLabel(this, "lblDirLabel", "Directory &Selected:", 3360, 3360, 2775);
  fileCaptionLabel_ = AddLabel(this, "lblFileLabel", "File Selected:", 3360, 3360, 2775);
  directoryCaptionLabel_->setVisible(!byFile);
  fileCaptionLabel_->setVisible(byFile);
  selectedLabel_ = AddValueLabel(this, "lblSelected",
                                 byFile ? "File selected" : "Directory selected", 3360, 3600, 2775);
  directoryCaptionLabel_->setBuddy(directoryList_);

  okButton_ = AddButton(this, "cmdOK", "&OK", 3480, 4320, 1215, 375);
  okButton_->setDefault(true);
  cancelButton_ = AddButton(this, "cmdCancel", "&Cancel", 5040, 4320, 1215, 375);

  connect(directoryList_, &DirectoryList::pathChanged, this,
          &ChangeSelectionDialog::onDirectoryChanged);
  connect(fileList_, &FileList::fileClicked, this, &ChangeSelectionDialog::onFileClicked);
  connect(okButton_, &QPushButton::clicked, this, &ChangeSelectionDialog::onOkClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

  driveList_->drive(directoryList_);
  directoryList_->setPath(dataDirectory);
}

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
  selectedLabel_->setText(ToQString(selected_));
}

void ChangeSelectionDialog::onFileClicked(const std::string& name) {
  if (mode_ != SelectionMode::ByFile) return;
  selected_ = name;
  selectedLabel_->setText(ToQString(selected_));
}

void ChangeSelectionDialog::onOkClicked() {
  if (mode_ == SelectionMode::ByFile) {
    if (selected_.empty()) {
      ui_.tell("Please Select a File to Apply the Link Reference Changes", kChangeTitle);
      return;
    }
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
