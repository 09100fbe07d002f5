/*
 * Takes a new location for a linked document and a search scope, then has the references in the
 * chosen documents rewritten. openFor and window activation both go through fillFor, which points
 * the folder list at the link's directory; each folder change is copied into the new-location
 * edit, whose text decides whether OK is enabled. onOkClicked checks the location, gets the
 * documents from chooseDocuments and hands them to the changer. While that runs, running_ keeps
 * the fields from being filled again. The interaction, link table and outline rows are held by
 * reference and must outlive the dialog.
 */
#include "webtrail/dialogs/change_reference_dialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/error_codes.h"
#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "platform/user_interaction.h"
#include "webtrail/desktop/help/webtrail_help.h"
#include "webtrail/dialogs/change_selection_dialog.h"
#include "webtrail/dialogs/design_controls.h"
#include "webtrail/dialogs/directory_list.h"
#include "webtrail/dialogs/drive_list.h"
#include "webtrail/engine/references/reference_change_scope.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kChangeTitle = "Change Reference";
constexpr const char* kHelpText =
    "You have chosen a Link to be the object of a Find and Replace operation.  The Webtrail will  "
    "search files, using the Scope of Search, to locate existing references to the Link and "
    "attempt to replace the old reference location with the new reference location.";
// This must match a keyword of the help lookup; a text that begins no keyword would open the index
// instead of the topic.
constexpr const char* kHelpTopic = "Changing Links between HTML Documents";

// Radio buttons with the same parent exclude one another, so passing the group box as parent is
// enough to make the options one choice. The frame also owns the button.
QRadioButton* AddOption(QWidget* frame, const char* name, const char* caption) {
  auto* option = new QRadioButton(caption, frame);
  option->setObjectName(name);
  return option;
}

}  // namespace

// windows_ is declared before changer_, which is built with it, and that order has to stay.
// windows_ gets the main window as parent and not this dialog, which is hidden during a run.
ChangeReferenceDialog::ChangeReferenceDialog(UserInteraction& ui, const LinkTable& table,
                                             const OutlineRows& rows, QWidget* parent)
    : QDialog(parent),
      ui_(ui),
      table_(table),
      rows_(rows),
      windows_(ui, parent),
      changer_(ui, windows_),
      help_(std::make_unique<WebtrailHelp>(ui, this)) {
  // The main window stays usable, so another link can be selected while this one is open; event()
  // looks for that.
  setModal(false);

  auto* helpTextLabel = AddLabel(this, "lblHelpText", kHelpText);
  helpTextLabel->setWordWrap(true);
  helpTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetDesignMinimumTwips(helpTextLabel, 7695);
  QLabel* label1 = AddLabel(this, "Label1", "Link name:");
  linkFileNameLabel_ = AddLabel(this, "lblLinkFilename", QString());
  // A name that looks like markup would otherwise be rendered as rich text.
  linkFileNameLabel_->setTextFormat(Qt::PlainText);
  ShowAsValue(linkFileNameLabel_, "Link name");

  auto* oldReferenceLabel = AddLabel(this, "lblOldReference", "Old Location:");
  oldReferenceEdit_ = new QLineEdit(this);
  oldReferenceEdit_->setObjectName("txtOldReference");
  oldReferenceEdit_->setAccessibleName("Old Location");
  oldReferenceEdit_->setReadOnly(true);
  // The dialog's grey: the old place is shown, not edited.
  QPalette grey = oldReferenceEdit_->palette();
  grey.setColor(QPalette::Base, palette().color(QPalette::Window));
  oldReferenceEdit_->setPalette(grey);
  oldReferenceLabel->setBuddy(oldReferenceEdit_);
  auto* newReferenceLabel = AddLabel(this, "lblNewReference", "New Location:");
  newReferenceEdit_ = new QLineEdit(this);
  newReferenceEdit_->setObjectName("txtNewReference");
  newReferenceEdit_->setAccessibleName("New Location");
  newReferenceLabel->setBuddy(newReferenceEdit_);

  auto* newLocationGroup = new QGroupBox("Select New Location", this);
  newLocationGroup->setObjectName("fraSelectNew");
  driveList_ = new DriveList(ui, newLocationGroup);
  directoryList_ = new DirectoryList(newLocationGroup);
  directoryList_->setMinimumSize(TwipsSize(3135, 1500));
  driveList_->drive(directoryList_);
  auto* newLocation = new QVBoxLayout(newLocationGroup);
  newLocation->addWidget(driveList_);
  newLocation->addWidget(directoryList_, 1);

  auto* scopeGroup = new QGroupBox("Scope of Search", this);
  scopeGroup->setObjectName("fraScope");
  byFileOption_ = AddOption(scopeGroup, "optByFile", "A &Particular File");
  byDirectoryOption_ = AddOption(scopeGroup, "optByDir", "&Files in a Particular Directory");
  byCurrentTreeOption_ = AddOption(scopeGroup, "optByCurrent", "Files in Current &LinkTree Only");
  auto* scope = new QVBoxLayout(scopeGroup);
  for (QRadioButton* option : {byFileOption_, byDirectoryOption_, byCurrentTreeOption_})
    scope->addWidget(option);

  okButton_ = AddButton(this, "cmdOK", "&OK", 975);
  okButton_->setDefault(true);
  cancelButton_ = AddButton(this, "cmdCancel", "&Cancel", 975);
  helpButton_ = AddButton(this, "cmdHelp", "&Help", 975);

  // The help text across the top; the new location's folders at the left,
  // which take what height there is; the scope and the buttons at the right.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(TwipsMargins(240, 120, 240, 180));
  grid->setHorizontalSpacing(TwipsToPixels(225));
  grid->addWidget(helpTextLabel, 0, 0, 1, 2);
  auto* linkName = new QHBoxLayout;
  linkName->setSpacing(TwipsToPixels(105));
  linkName->addWidget(label1);
  linkName->addWidget(linkFileNameLabel_, 1);
  grid->addLayout(linkName, 1, 0, 1, 2);
  grid->addWidget(oldReferenceLabel, 2, 0);
  grid->addWidget(newReferenceLabel, 2, 1);
  grid->addWidget(oldReferenceEdit_, 3, 0);
  grid->addWidget(newReferenceEdit_, 3, 1);
  // The folders span rows 4 and 5, beside the scope and the buttons. Only row 5 stretches, so
  // extra height goes to the folder list while the scope group keeps its height.
  grid->addWidget(newLocationGroup, 4, 0, 2, 1);
  grid->addWidget(scopeGroup, 4, 1);
  auto* buttons = ButtonRow({okButton_, cancelButton_, helpButton_});
  auto* right = new QVBoxLayout;
  right->addLayout(buttons);
  right->addStretch(1);
  grid->addLayout(right, 5, 1);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  SetUpResizableDialog(this, "frmChange", "Change Link Reference", 8040, 5955);

  connect(directoryList_, &DirectoryList::pathChanged, this,
          &ChangeReferenceDialog::onDirectoryChanged);
  // textChanged is also sent when the program sets the text, unlike textEdited, so a path copied
  // from the folder list updates the OK button too.
  connect(newReferenceEdit_, &QLineEdit::textChanged, this,
          &ChangeReferenceDialog::onNewReferenceEdited);
  connect(okButton_, &QPushButton::clicked, this, &ChangeReferenceDialog::onOkClicked);
  // Cancel only hides the window; the next openFor fills and shows the same one.
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::hide);
  connect(helpButton_, &QPushButton::clicked, this, &ChangeReferenceDialog::onHelpClicked);
}

ChangeReferenceDialog::~ChangeReferenceDialog() = default;

bool ChangeReferenceDialog::openFor(int32_t node, const std::string& dataDirectory) {
  // The run lets events through between documents; it keeps its window.
  if (running_) return false;
  // fillFor works out the starting folder from this member, so it is set first.
  dataDirectory_ = dataDirectory;
  if (!fillFor(node)) return false;

  if (QWidget* main = parentWidget()) {
    move(main->frameGeometry().topLeft() + QPoint(TwipsToPixels(200), TwipsToPixels(200)));
  }
  show();
  // The window may already be open behind others, where show alone changes nothing.
  raise();
  activateWindow();
  newReferenceEdit_->setFocus();
  return true;
}

bool ChangeReferenceDialog::event(QEvent* event) {
  // The fields are refilled only when the selected node differs, so coming back to the window for
  // the same link keeps what the user typed. The range is tested here as well as in fillFor, so
  // that a selection of -1 does not replace the data directory.
  if (event->type() == QEvent::WindowActivate && !running_ && selectionSource_) {
    const LinkSelection selection = selectionSource_();
    if (selection.node != node_ && selection.node >= 0 && selection.node <= table_.HighestNode()) {
      dataDirectory_ = selection.dataDirectory;
      fillFor(selection.node);
    }
  }
  // This still runs after a failed fill, which is one reason why fillFor deletes the dialog later
  // and not at once.
  return QDialog::event(event);
}

bool ChangeReferenceDialog::fillFor(int32_t node) {
  if (node < 0 || node > table_.HighestNode()) return false;
  const std::string start = NewLocationStartOf(table_, node, dataDirectory_);
  newReferenceEdit_->clear();
  // A code other than 0 means that the folder could not be listed.
  if (int code = directoryList_->setPath(start)) {
    const std::string text = code == kErrPathNotFound
                                 ? std::to_string(code) + ": File/Path name is not 8.3 format!"
                                 : ErrorCodeText(code);
    ui_.tell(text, kChangeTitle, MessageIcon::Stop);
    hide();
    // The deletion waits for the event loop, because the call may come from this object's own
    // event handler. Whoever holds a pointer to the dialog must drop it after openFor returns
    // false this way.
    deleteLater();
    return false;
  }
  // The list may have stood there already: the new location starts there
  // all the same.
  onDirectoryChanged(directoryList_->path());

  // The name and the old location are kept as strings of their own; the run uses these and not the
  // text converted for display.
  linkName_ = table_[node].Name;
  linkFileNameLabel_->setText(ToQString(linkName_));
  oldLocation_ = OldLocationOf(table_, node);
  oldReferenceEdit_->setText(ToQString(oldLocation_));
  // Each fill puts the scope back to a single file.
  byFileOption_->setChecked(true);
  // Called directly because no signal comes when the text has not changed, and the button must
  // match the edit in any case.
  onNewReferenceEdited(newReferenceEdit_->text());
  // Set last, so that node_ names only a link whose fields have been filled.
  node_ = node;
  return true;
}

void ChangeReferenceDialog::onDirectoryChanged(const std::string& path) {
  // A folder chosen in the list replaces anything typed in the edit.
  newReferenceEdit_->setText(ToQString(path));
}

void ChangeReferenceDialog::onNewReferenceEdited(const QString& text) {
  // Only an empty text is refused here; whether the place is usable is checked when OK is clicked.
  okButton_->setEnabled(!text.isEmpty());
}

std::string ChangeReferenceDialog::newLocation() const {
  // The folder list's own bytes, unless the user typed another place.
  const std::string listed = directoryList_->path();
  // A path whose bytes would not survive the conversion to QString and back is thus passed on
  // unchanged.
  if (newReferenceEdit_->text() == ToQString(listed)) return listed;
  return FromQString(newReferenceEdit_->text());
}

void ChangeReferenceDialog::onOkClicked() {
  std::string location = newLocation();
  // After the message the dialog stays open with its fields as they were, so the user can correct
  // the location.
  if (!IsUsableNewLocation(location, dataDirectory_)) {
    ui_.tell("Does not Exist or is not under Default Data Directory!", kChangeTitle,
             MessageIcon::Exclamation);
    return;
  }
  // Done before the description is made, so that the description and the run use the same form of
  // the location.
  location = WithoutTrailingSlash(location);
  const std::optional<std::vector<std::string>> files =
      chooseDocuments(ChangeDescription(oldLocation_, location, linkName_));
  // No value means that the choice was cancelled, and the dialog stays open. An empty list is not
  // a cancel and goes on to the run.
  if (!files) return;

  hide();
  // Events are handled during the run, so the flag has to be up before it begins; openFor and
  // event() both test it.
  running_ = true;
  // Calling an empty std::function throws, so it is tested first. No function and an empty result
  // both lead to the data directory.
  const std::string absoluteBase = absoluteLinkBase_ ? absoluteLinkBase_() : std::string();
  changer_.SetDataDirectory(absoluteBase.empty() ? dataDirectory_ : absoluteBase);
  changer_.ChangeReferencesInFiles(*files, oldLocation_, location, linkName_);
  running_ = false;
}

std::optional<std::vector<std::string>> ChangeReferenceDialog::chooseDocuments(
    const std::string& description) {
  // The tree already names its documents, so this scope asks the user nothing.
  if (byCurrentTreeOption_->isChecked()) return CurrentTreeDocuments(rows_, table_);
  const SelectionMode mode =
      byDirectoryOption_->isChecked() ? SelectionMode::ByDirectory : SelectionMode::ByFile;
  ChangeSelectionDialog selection(ui_, mode, description, dataDirectory_, this);
  selection.move(frameGeometry().topLeft() + QPoint(TwipsToPixels(200), TwipsToPixels(200)));
  // A prompt that has been set gets the finished dialog in place of choose(). The dialog is a
  // local object and is gone after the return, so the prompt must not keep the reference.
  if (selectionPrompt_) return selectionPrompt_(selection);
  return selection.choose();
}

// The result is not needed, as the help object tells the user itself when its file is missing.
void ChangeReferenceDialog::onHelpClicked() { help_->showKeyword(kHelpTopic); }

}  // namespace velquin::webtrail
