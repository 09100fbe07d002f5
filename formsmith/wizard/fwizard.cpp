/*
 * Steers the wizard window through its six steps. A tab change goes from onCurrentTabChanged to
 * IndexTab_Click, which asks before finished later steps are lost, then either puts the old tab
 * back or resets steps through ChangeFlagState and recomputes the open tabs with EnableTabs. The
 * shared state_ carries the done flags, PrevTab as the last accepted page, and the connection and
 * layout flags. The controls must exist before any of this runs, since resetting a step also
 * empties its widgets. The Exit button and the window's close both end in closeEvent, where ended_
 * marks the questions as settled.
 */
#include "formsmith/wizard/fwizard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "formsmith/wizard/about_dialog.h"
#include "formsmith/wizard/center_form.h"
#include "formsmith/wizard/layout_page_hooks.h"
#include "formsmith/wizard/status_help.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/directories.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_text.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {
namespace {

constexpr const char* kHelpFileName = "formhelp.html";
// Indexed by tab number, so the order must follow the kTab constants.
constexpr const char* kHelpAnchors[kTabCount] = {"datasource", "tables", "fields",
                                                 "actions",    "custom", "layout"};

}  // namespace

fWizard::fWizard(UserInteraction& ui, const std::string& helpFile, QWidget* parent)
    : QMainWindow(parent), ui_(ui) {
  buildWindow();
  // Start: nothing done, only DataSource may be chosen.
  state_ = WizardState();
  // Goes through ChangeFlagState because a fresh WizardState alone would leave the widgets of the
  // Actions and Custom pages untouched.
  for (int tab = 0; tab < kTabCount; ++tab) ChangeFlagState(tab, false);
  state_.FormChanged = false;
  EnableTabs();
  CenterOnScreen(this);
  GetDataSources();
  SetStatus("Enter DataBase Parameters", false);
  if (!helpFile.empty()) {
    helpFile_ = helpFile;
  } else {
    // When the search finds nothing, the path beside the program is kept anyway; the plain joining
    // needs ProgramDirectory to end in a separator.
    const std::string found = FindProgramResource(kHelpFileName);
    helpFile_ = found.empty() ? ProgramDirectory() + kHelpFileName : found;
  }
  IndexTab_Click(kTabDataSource);
}

fWizard::~fWizard() = default;

void fWizard::SetStatus(const std::string& message, bool busy) {
  statusLine_->setText(ToQString(StatusLineText(message, busy)));
  // Paints at once, so the text is visible before a blocking call such as opening the connection.
  statusLine_->repaint();
}

// Setting a flag only marks the step done and the form changed. Clearing it also discards what the
// step holds, and clearing DataSource makes the form count as unchanged. A tab outside the range
// is ignored.
void fWizard::ChangeFlagState(int tab, bool value) {
  TraceScope trace("ChangeFlagState");
  if (tab < 0 || tab >= kTabCount) return;
  state_.done[static_cast<size_t>(tab)] = value;
  if (value) {
    state_.FormChanged = true;
    return;
  }
  switch (tab) {
    case kTabDataSource: state_.FormChanged = false; break;
    case kTabActions: clearActions(); break;
    case kTabCustom: clearCustomTexts(); break;
    case kTabLayout:
      state_.LayoutBuilt = false;
      if (state_.LayoutControlsLoaded) removeLayoutControls();
      break;
    default: break;
  }
}

void fWizard::clearActions() {
  state_.ActionName.clear();
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
  // four are cleared.
  actionGroup_->setExclusive(false);
  for (QRadioButton* button : actionButtons_) button->setChecked(false);
  actionGroup_->setExclusive(true);
  pwdRequired_->setChecked(false);
  state_.PWD_Required = false;
}

// The line edits' textChanged handlers carry the emptied texts into state_, so only the line count
// is reset here directly.
void fWizard::clearCustomTexts() {
  title_->clear();
  heading_->clear();
  subHeading_->clear();
  instructions_->clear();
  state_.InstructionLines = 0;
  if (layoutHooks_) layoutHooks_->ClearCustomTexts();
}

void fWizard::removeLayoutControls() {
  if (layoutHooks_) layoutHooks_->RemoveLayoutControls();
  state_.LayoutControlsLoaded = false;
}

void fWizard::EnableTabs() {
  TraceScope trace("EnableTabs");
  // The result depends on the current tab as well as the flags, so this must run after the tab has
  // changed.
  const auto enabled = EnabledTabs(state_, indexTab_->currentIndex());
  for (int tab = 0; tab < kTabCount; ++tab) {
    indexTab_->setTabEnabled(tab, enabled[static_cast<size_t>(tab)]);
  }
}

bool fWizard::ConfirmStepChange(int tab) {
  const std::string text = ConfirmStepChangeText(tab);
  // No question text for a tab counts as a refusal, and the caller then undoes the change.
  if (text.empty()) return false;
  return ui_.ask(text, kStudioTitle, MessageIcon::Stop);
}

void fWizard::onCurrentTabChanged(int index) {
  if (undoingTab_) return;
  IndexTab_Click(index);
}

// Works only while PrevTab still names the page being left, so callers undo before they assign it.
// The flag is needed because setCurrentIndex emits currentChanged at once, which would start
// IndexTab_Click again.
void fWizard::undoTabChange() {
  undoingTab_ = true;
  if (state_.PrevTab >= 0 && state_.PrevTab < kTabCount) indexTab_->setCurrentIndex(state_.PrevTab);
  undoingTab_ = false;
  indexTab_->setFocus();
}

void fWizard::switchToTab(int tab) {
  indexTab_->setTabEnabled(tab, true);
  // This runs IndexTab_Click through currentChanged, so PrevTab and the enabled tabs are up to
  // date on return.
  indexTab_->setCurrentIndex(tab);
  indexTab_->setFocus();
}

// Accepts or refuses a move to a page. DataSource and Tables reset their own step and the later
// ones; Fields, Actions and Custom ask only about a finished layout. For example, with Fields
// done, a click on Tables asks first; on yes the flags from Tables onward are cleared while
// DataSource stays done, and on no the old tab returns.
void fWizard::IndexTab_Click(int tab) {
  TraceScope trace("IndexTab_Click");
  auto anyDone = [&](std::initializer_list<int> tabs) {
    for (int t : tabs) {
      if (state_.isDone(t)) return true;
    }
    return false;
  };
  switch (tab) {
    case kTabDataSource:
      if (state_.PrevTab == kTabDataSource) return;
      if (anyDone({kTabTables, kTabFields, kTabActions, kTabCustom, kTabLayout}) &&
          !ConfirmStepChange(kTabDataSource)) {
        undoTabChange();
        return;
      }
      state_.PrevTab = kTabDataSource;
      for (int t = 0; t < kTabCount; ++t) ChangeFlagState(t, false);
      EnableTabs();
      if (state_.Connected) {
        DBClose();
        state_.Connected = false;
      }
      break;
    case kTabTables:
      if (state_.PrevTab == kTabTables) return;
      if (anyDone({kTabFields, kTabActions, kTabCustom, kTabLayout}) &&
          !ConfirmStepChange(kTabTables)) {
        undoTabChange();
        return;
      }
      state_.PrevTab = kTabTables;
      for (int t = kTabTables; t < kTabCount; ++t) ChangeFlagState(t, false);
      EnableTabs();
      cTableList_->setCurrentRow(-1);
      cTableList_->clearSelection();
      break;
    case kTabFields:
    case kTabActions:
    case kTabCustom:
      if (state_.PrevTab == tab) return;
      if (state_.isDone(kTabLayout) && !ConfirmStepChange(tab)) {
        undoTabChange();
        return;
      }
      state_.PrevTab = tab;
      if (tab == kTabFields) {
        // Without hooks, InitLayoutTab counts the fields only while this is false, so a changed
        // selection is picked up on the next visit.
        state_.LayoutBuilt = false;
        InitFieldsTab();
      }
      EnableTabs();
      break;
    case kTabLayout:
      // The layout needs a field to place.
      if (state_.fields.empty()) {
        undoTabChange();
        return;
      }
      state_.PrevTab = kTabLayout;
      InitLayoutTab();
      EnableTabs();
      break;
    default:
      ui_.showMessage("Internal Error: Trying to switch to an un-defined tab.",
                      "Internal Error: Wizard", MessageIcon::Stop, MessageButtons::Ok);
      return;
  }
  // Leaving the layout drops an arrangement of several boxes.
  if (indexTab_->currentIndex() != kTabLayout && state_.LayoutBuilt && state_.NumFields > 1) {
    removeLayoutControls();
    state_.LayoutBuilt = false;
  }
  if (layoutHooks_) layoutHooks_->RepaintBoard();
}

// The step counts as done only if something was placed: the hooks report that, and without hooks
// it happens once per cleared LayoutBuilt.
void fWizard::InitLayoutTab() {
  bool placed = false;
  if (layoutHooks_) {
    placed = layoutHooks_->InitLayoutTab(state_);
  } else if (!state_.LayoutBuilt) {
    state_.NumFields = static_cast<int>(state_.fields.size());
    state_.LayoutBuilt = true;
    placed = true;
  }
  if (placed) ChangeFlagState(kTabLayout, true);
}

void fWizard::tell(const std::string& text, MessageIcon icon) {
  ui_.showMessage(text, kProgramTitle, icon, MessageButtons::Ok);
}

void fWizard::showAclReminder() { tell(AclReminderText(state_.SavedFilePath), MessageIcon::None); }

void fWizard::endProgram() {
  // Must precede close(), so that closeEvent accepts without asking a second time.
  ended_ = true;
  emit programEnded();
  close();
}

// Asks only when the form has changed, and the ACL reminder belongs to that branch; closeEvent
// ties the reminder to PWD_Required alone.
void fWizard::IDC_BUTTON_EXIT_Click() {
  if (state_.FormChanged) {
    if (!ui_.ask("Exit the Formsmith Studio without saving changes?", kStudioTitle,
                 MessageIcon::Stop)) {
      return;
    }
    if (state_.Connected) {
      DBClose();
      state_.Connected = false;
    }
    if (state_.PWD_Required) showAclReminder();
  } else if (state_.Connected) {
    DBClose();
    state_.Connected = false;
  }
  endProgram();
}

void fWizard::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
    return;
  }
  if (state_.FormChanged &&
      !ui_.ask("Exit the Formsmith Studio without saving changes?", kStudioTitle,
               MessageIcon::Stop)) {
    event->ignore();
    return;
  }
  if (state_.Connected) {
    DBClose();
    state_.Connected = false;
  }
  if (state_.PWD_Required) showAclReminder();
  ended_ = true;
  emit programEnded();
  event->accept();
}

void fWizard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void fWizard::ShowHelp() {
  // Created on first use and owned by this window as its Qt parent.
  if (!helpWindow_) helpWindow_ = new HelpWindow(this);
  const int tab = indexTab_->currentIndex();
  const std::string anchor = tab >= 0 && tab < kTabCount ? kHelpAnchors[tab] : "";
  helpWindow_->showHelp(helpFile_, anchor, ui_, kStudioTitle);
}

void fWizard::ShowAbout() {
  AboutDialog about(this);
  CenterForm(&about);
  about.exec();
}

void fWizard::InstallStatusHelp(QWidget* control) { control->installEventFilter(this); }

// Watches events and passes them on, except the label's double-click, which ends here.
bool fWizard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == layoutPage_ && (type == QEvent::Resize || type == QEvent::Show)) {
    placeLayoutPageButtons();
  }
  if (type == QEvent::Enter || type == QEvent::FocusIn) {
    std::string name = FromQString(watched->objectName());
    // The editable combo box's inner line edit has its own object name, so it borrows the combo
    // box's to find the help text.
    if (cDBName_ && watched == cDBName_->lineEdit()) name = "cDBName";
    const std::string text =
        StatusHelpText(name, type == QEvent::Enter ? HelpEvent::Pointer : HelpEvent::Focus);
    if (!text.empty()) SetStatus(text, false);
  }
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    if (watched == lstUserFieldNames_) lstUserFieldNames_Click();
  }
  if (type == QEvent::MouseButtonDblClick && watched == tableListLabel_) {
    TraceScope trace("TableListLabel_DblClick");
    RefreshTables();
    return true;
  }
  if (type == QEvent::KeyPress && watched == instructions_) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Counts key presses, not lines in the text: pasted or deleted line breaks leave the count
    // alone, and only emptying the box resets it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ++state_.InstructionLines;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace velquin::formsmith
