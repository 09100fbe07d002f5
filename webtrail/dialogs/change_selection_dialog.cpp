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
#include "webtrail/engine/reference_change_scope.h"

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

  lblHelpText_ = new QLabel(ToQString(description), this);
  lblHelpText_->setObjectName("lblHelpText");
  lblHelpText_->setTextFormat(Qt::PlainText);
  lblHelpText_->setWordWrap(true);
  lblHelpText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceInTwips(lblHelpText_, 240, 120, 5895, 855);

  auto* lblDrives = AddLabel(this, "lblDrives", "&Drive:", 240, 1080, 2775);
  dirDriveSel_ = new DriveList(ui, this);
  PlaceInTwips(dirDriveSel_, 240, 1320, 2775, 315);
  lblDrives->setBuddy(dirDriveSel_);
  auto* lblDirectories = AddLabel(this, "lblDirectories", "Direc&tories:", 240, 1800, 2775);
  dirDirectory_ = new DirectoryList(this);
  PlaceInTwips(dirDirectory_, 240, 2040, 2775, 2730);
  lblDirectories->setBuddy(dirDirectory_);
  auto* lblFiles = AddLabel(this, "lblFiles", "&Files:", 3360, 1080, 2775);
  filFileSel_ = new FileList(FileFilter::HtmlDocuments, this);
  PlaceInTwips(filFileSel_, 3360, 1320, 2775, 1785);
  lblFiles->setBuddy(filFileSel_);
  filFileSel_->setEnabled(byFile);

  lblDirLabel_ = AddLabel(this, "lblDirLabel", "Directory &Selected:", 3360, 3360, 2775);
  lblFileLabel_ = AddLabel(this, "lblFileLabel", "File Selected:", 3360, 3360, 2775);
  lblDirLabel_->setVisible(!byFile);
  lblFileLabel_->setVisible(byFile);
  lblSelected_ = AddValueLabel(this, "lblSelected", byFile ? "File selected" : "Directory selected",
                               3360, 3600, 2775);
  lblDirLabel_->setBuddy(dirDirectory_);

  cmdOK_ = AddButton(this, "cmdOK", "&OK", 3480, 4320, 1215, 375);
  cmdOK_->setDefault(true);
  cmdCancel_ = AddButton(this, "cmdCancel", "&Cancel", 5040, 4320, 1215, 375);

  connect(dirDirectory_, &DirectoryList::pathChanged, this,
          &ChangeSelectionDialog::onDirectoryChanged);
  connect(filFileSel_, &FileList::fileClicked, this, &ChangeSelectionDialog::onFileClicked);
  connect(cmdOK_, &QPushButton::clicked, this, &ChangeSelectionDialog::onOkClicked);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

  dirDriveSel_->drive(dirDirectory_);
  dirDirectory_->setPath(dataDirectory);
}

std::optional<std::vector<std::string>> ChangeSelectionDialog::choose() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  return files_;
}

void ChangeSelectionDialog::onDirectoryChanged(const std::string& path) {
  filFileSel_->setPath(path);
  if (mode_ == SelectionMode::ByDirectory) {
    selected_ = path;
  } else {
    selected_.clear();  // the file chosen was in the folder before
  }
  lblSelected_->setText(ToQString(selected_));
}

void ChangeSelectionDialog::onFileClicked(const std::string& name) {
  if (mode_ != SelectionMode::ByFile) return;
  selected_ = name;
  lblSelected_->setText(ToQString(selected_));
}

void ChangeSelectionDialog::onOkClicked() {
  if (mode_ == SelectionMode::ByFile) {
    if (selected_.empty()) {
      ui_.tell("Please Select a File to Apply the Link Reference Changes", kChangeTitle);
      return;
    }
    files_ = {WithSlash(dirDirectory_->path()) + selected_};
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
