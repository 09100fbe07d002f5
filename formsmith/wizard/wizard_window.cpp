#include "formsmith/wizard/wizard_window.h"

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
constexpr const char* kHelpAnchors[kTabCount] = {"datasource", "tables", "fields",
                                                 "actions",    "custom", "layout"};

}  // namespace

WizardWindow::WizardWindow(UserInteraction& ui, const std::string& helpFile, QWidget* parent)
    : QMainWindow(parent), ui_(ui) {
  buildWindow();
  // Start: nothing done, only DataSource may be chosen.
  state_ = WizardState();
  for (int tab = 0; tab < kTabCount; ++tab) changeFlagState(tab, false);
  state_.formChanged = false;
  enableTabs();
  CenterOnScreen(this);
  loadDataSources();
  setStatus("Enter DataBase Parameters", false);
  if (!helpFile.empty()) {
    helpFile_ = helpFile;
  } else {
    const std::string found = FindProgramResource(kHelpFileName);
    helpFile_ = found.empty() ? ProgramDirectory() + kHelpFileName : found;
  }
  onTabChosen(kTabDataSource);
}

WizardWindow::~WizardWindow() = default;

void WizardWindow::setStatus(const std::string& message, bool busy) {
  statusLine_->setText(ToQString(StatusLineText(message, busy)));
  statusLine_->repaint();
}

void WizardWindow::changeFlagState(int tab, bool value) {
  TraceScope trace("changeFlagState");
  if (tab < 0 || tab >= kTabCount) return;
  state_.done[static_cast<size_t>(tab)] = value;
  if (value) {
    state_.formChanged = true;
    return;
  }
  switch (tab) {
    case kTabDataSource: state_.formChanged = false; break;
    case kTabActions: clearActions(); break;
    case kTabCustom: clearCustomTexts(); break;
    case kTabLayout:
      state_.layoutBuilt = false;
      if (state_.layoutControlsLoaded) removeLayoutControls();
      break;
    default: break;
  }
}

void WizardWindow::clearActions() {
  state_.actionName.clear();
  actionGroup_->setExclusive(false);
  for (QRadioButton* button : actionButtons_) button->setChecked(false);
  actionGroup_->setExclusive(true);
  passwordRequiredBox_->setChecked(false);
  state_.passwordRequired = false;
}

void WizardWindow::clearCustomTexts() {
  titleBox_->clear();
  headingBox_->clear();
  subHeadingBox_->clear();
  instructionsBox_->clear();
  state_.instructionLines = 0;
  if (layoutHooks_) layoutHooks_->clearCustomTexts();
}

void WizardWindow::removeLayoutControls() {
  if (layoutHooks_) layoutHooks_->removeLayoutControls();
  state_.layoutControlsLoaded = false;
}

void WizardWindow::enableTabs() {
  TraceScope trace("enableTabs");
  const auto enabled = EnabledTabs(state_, indexTab_->currentIndex());
  for (int tab = 0; tab < kTabCount; ++tab) {
    indexTab_->setTabEnabled(tab, enabled[static_cast<size_t>(tab)]);
  }
}

bool WizardWindow::confirmStepChange(int tab) {
  const std::string text = ConfirmStepChangeText(tab);
  if (text.empty()) return false;
  return ui_.ask(text, kStudioTitle, MessageIcon::Stop);
}

void WizardWindow::undoTabChange() {
  undoingTab_ = true;
  if (state_.prevTab >= 0 && state_.prevTab < kTabCount) indexTab_->setCurrentIndex(state_.prevTab);
  undoingTab_ = false;
  indexTab_->setFocus();
}

void WizardWindow::switchToTab(int tab) {
  indexTab_->setTabEnabled(tab, true);
  indexTab_->setCurrentIndex(tab);
  indexTab_->setFocus();
}

void WizardWindow::onTabChosen(int tab) {
  if (undoingTab_) return;
  TraceScope trace("onTabChosen");
  const TabChange change = TabChangeFor(state_, tab);
  if (change.undefinedTab) {
    ui_.showMessage("Internal Error: Trying to switch to an un-defined tab.",
                    "Internal Error: Wizard", MessageIcon::Stop, MessageButtons::Ok);
    return;
  }
  if (change.nothing) return;
  if (change.refused || (change.confirmFirst && !confirmStepChange(tab))) {
    undoTabChange();
    return;
  }
  state_.prevTab = tab;
  for (int step = change.firstClearedStep; step < kTabCount; ++step) changeFlagState(step, false);
  if (change.forgetLayout) state_.layoutBuilt = false;
  if (change.initFields) initFieldsTab();
  if (change.initLayout) initLayoutTab();
  enableTabs();
  if (change.closeConnection) closeConnection();
  if (change.clearTableSelection) {
    tableList_->setCurrentRow(-1);
    tableList_->clearSelection();
  }
  if (DropsArrangement(state_, indexTab_->currentIndex())) {
    removeLayoutControls();
    state_.layoutBuilt = false;
  }
  if (layoutHooks_) layoutHooks_->repaintBoard();
}

void WizardWindow::initLayoutTab() {
  bool placed = false;
  if (layoutHooks_) {
    placed = layoutHooks_->initLayoutTab(state_);
  } else if (!state_.layoutBuilt) {
    state_.numFields = static_cast<int>(state_.fields.size());
    state_.layoutBuilt = true;
    placed = true;
  }
  if (placed) changeFlagState(kTabLayout, true);
}

void WizardWindow::tell(const std::string& text, MessageIcon icon) {
  ui_.showMessage(text, kProgramTitle, icon, MessageButtons::Ok);
}

void WizardWindow::showAclReminder() {
  tell(AclReminderText(state_.savedFilePath), MessageIcon::None);
}

void WizardWindow::endProgram() {
  ended_ = true;
  emit programEnded();
  close();
}

void WizardWindow::onExitClicked() {
  if (state_.formChanged) {
    if (!ui_.ask("Exit the Formsmith Studio without saving changes?", kStudioTitle,
                 MessageIcon::Stop)) {
      return;
    }
    if (state_.connected) {
      closeConnection();
      state_.connected = false;
    }
    if (state_.passwordRequired) showAclReminder();
  } else if (state_.connected) {
    closeConnection();
    state_.connected = false;
  }
  endProgram();
}

void WizardWindow::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
    return;
  }
  if (state_.formChanged && !ui_.ask("Exit the Formsmith Studio without saving changes?",
                                     kStudioTitle, MessageIcon::Stop)) {
    event->ignore();
    return;
  }
  if (state_.connected) {
    closeConnection();
    state_.connected = false;
  }
  if (state_.passwordRequired) showAclReminder();
  ended_ = true;
  emit programEnded();
  event->accept();
}

void WizardWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    showHelp();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void WizardWindow::showHelp() {
  if (!helpWindow_) helpWindow_ = new HelpWindow(this);
  const int tab = indexTab_->currentIndex();
  const std::string anchor = tab >= 0 && tab < kTabCount ? kHelpAnchors[tab] : "";
  helpWindow_->showHelp(helpFile_, anchor, ui_, kStudioTitle);
}

void WizardWindow::showAbout() {
  AboutDialog about(this);
  CenterForm(&about);
  about.exec();
}

void WizardWindow::installStatusHelp(QWidget* control) { control->installEventFilter(this); }

bool WizardWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == layoutPage_ && (type == QEvent::Resize || type == QEvent::Show)) {
    placeLayoutPageButtons();
  }
  if (type == QEvent::Enter || type == QEvent::FocusIn) {
    std::string name = FromQString(watched->objectName());
    if (dataSourceBox_ && watched == dataSourceBox_->lineEdit()) name = "cDBName";
    const std::string text =
        StatusHelpText(name, type == QEvent::Enter ? HelpEvent::Pointer : HelpEvent::Focus);
    if (!text.empty()) setStatus(text, false);
  }
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    if (watched == fieldLabelList_) onSelectedFieldsClicked();
  }
  if (type == QEvent::MouseButtonDblClick && watched == tableListLabel_) {
    TraceScope trace("onTableListLabelDoubleClicked");
    refreshTables();
    return true;
  }
  if (type == QEvent::KeyPress && watched == instructionsBox_) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ++state_.instructionLines;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace velquin::formsmith
