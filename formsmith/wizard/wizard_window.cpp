/*
 * Runs the wizard's main window: six step pages in a tab widget above a status line, sharing one
 * WizardState that the pages reach through the window. A tab change arrives in onTabChosen, which
 * asks TabChangeFor what it means, may ask the user, and then either goes back or carries out the
 * effects in a fixed order. changeFlagState keeps the done flags, formChanged and the pages'
 * contents in step, and enableTabs must follow it for the tabs to show the result. Leaving by
 * button or by closing the window ends in the same ended_ flag.
 */
#include "formsmith/wizard/wizard_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include "formsmith/wizard/about_dialog.h"
#include "formsmith/wizard/actions_page.h"
#include "formsmith/wizard/center_form.h"
#include "formsmith/wizard/custom_page.h"
#include "formsmith/wizard/data_source_page.h"
#include "formsmith/wizard/fields_page.h"
#include "formsmith/wizard/layout_page_frame.h"
#include "formsmith/wizard/layout_page_hooks.h"
#include "formsmith/wizard/status_help_filter.h"
#include "formsmith/wizard/tables_page.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/directories.h"
#include "platform/qt/design_minimum.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "platform/qt/window_placement.h"

namespace velquin::formsmith {
namespace {

constexpr const char* kHelpFileName = "formhelp.html";
// The design's window, the least a first start opens.
constexpr int kDesignWidth = 8460;
// In twips, 1440 to the inch: with the width, about 5.9 by 4.4 inches.
constexpr int kDesignHeight = 6315;
constexpr int kStatusLineHeight = 390;
// Indexed by tab, so the order must match the kTab constants.
constexpr const char* kHelpAnchors[kTabCount] = {"datasource", "tables", "fields",
                                                 "actions",    "custom", "layout"};

}  // namespace

WizardWindow::WizardWindow(UserInteraction& ui, const std::string& helpFile, QWidget* parent)
    : QMainWindow(parent), ui_(ui) {
  buildWindow();
  // Start: nothing done, only DataSource may be chosen.
  state_ = WizardState();
  // Clearing goes through changeFlagState, not just the fresh state, so the Actions and Custom
  // pages are emptied too. It needs the pages, which is why buildWindow comes first.
  for (int tab = 0; tab < kTabCount; ++tab) changeFlagState(tab, false);
  state_.formChanged = false;
  enableTabs();
  openCentred();
  dataSourcePage_->loadDataSources();
  setStatus("Enter DataBase Parameters", false);
  if (!helpFile.empty()) {
    helpFile_ = helpFile;
  } else {
    const std::string found = FindProgramResource(kHelpFileName);
    // helpFile_ gets a full path even when the search finds nothing, so help has a file to name in
    // its message.
    helpFile_ = found.empty() ? ProgramDirectory() + kHelpFileName : found;
  }
  // Sets prevTab to a real step. As prevTab is still kNoTab, this does not count as choosing the
  // current tab again.
  onTabChosen(kTabDataSource);
}

WizardWindow::~WizardWindow() = default;

void WizardWindow::buildWindow() {
  setObjectName("fWizard");
  setWindowTitle(kStudioTitle);
  // Made before the pages, because installStatusHelp uses it without a null check and a page may
  // call that while it is being built.
  statusHelp_ =
      new StatusHelpFilter([this](const std::string& text) { setStatus(text, false); }, this);

  QMenu* about = menuBar()->addMenu("&About");
  about->setObjectName("mnuAbout");
  QAction* aboutItem = about->addAction("&About Velquin Formsmith Studio...");
  aboutItem->setObjectName("mnuAboutItem");
  connect(aboutItem, &QAction::triggered, this, &WizardWindow::showAbout);

  auto* main = new QWidget(this);
  main->setObjectName("Main");
  auto* layout = new QVBoxLayout(main);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  indexTab_ = new QTabWidget(main);
  indexTab_->setObjectName("IndexTab");
  const QStringList captions = QString(kTabCaptions).split('|');
  // The pages must be added in the order of the kTab constants, since tab indexes are used
  // directly as step numbers.
  dataSourcePage_ = new DataSourcePage(*this, database_);
  indexTab_->addTab(dataSourcePage_, captions[kTabDataSource]);
  tablesPage_ = new TablesPage(*this, database_);
  indexTab_->addTab(tablesPage_, captions[kTabTables]);
  fieldsPage_ = new FieldsPage(*this, database_);
  indexTab_->addTab(fieldsPage_, captions[kTabFields]);
  actionsPage_ = new ActionsPage(*this);
  indexTab_->addTab(actionsPage_, captions[kTabActions]);
  customPage_ = new CustomPage(*this);
  indexTab_->addTab(customPage_, captions[kTabCustom]);
  layoutPage_ = new LayoutPageFrame(*this);
  indexTab_->addTab(layoutPage_, captions[kTabLayout]);
  layout->addWidget(indexTab_, 1);

  statusLine_ = new QLabel(main);
  statusLine_->setObjectName("cMSG");
  statusLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusLine_->setIndent(4);
  statusLine_->setTextFormat(Qt::PlainText);
  // A long message (a saved form's path) takes a second line, not the width.
  statusLine_->setWordWrap(true);
  statusLine_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  SetDesignMinimumTwips(statusLine_, 0, kStatusLineHeight);
  ShowAsValue(statusLine_, "Status");
  layout->addWidget(statusLine_);
  setCentralWidget(main);

  // Connected after the pages are in: adding the first tab to an empty widget already emits
  // currentChanged, and onTabChosen needs all the pages.
  connect(indexTab_, &QTabWidget::currentChanged, this, &WizardWindow::onTabChosen);
  connect(dataSourcePage_, &DataSourcePage::connectionOpened, tablesPage_,
          &TablesPage::refreshTables);
}

void WizardWindow::openCentred() {
  const QRect area = FreeScreenArea(this);
  // The last bound wins: a window whose minimum hint is larger than the free screen area is cut to
  // the area instead of running off it.
  const QSize size = FittingWindowSize(TwipsSize(kDesignWidth, kDesignHeight), area.size())
                         .expandedTo(minimumSizeHint())
                         .boundedTo(area.size());
  resize(size);
  move(CentredIn(area, size));
}

void WizardWindow::addPageButtons(QWidget* page, int tab, QBoxLayout* layout) {
  auto* help = new QPushButton("&Help", page);
  help->setObjectName(QString("IDC_BUTTON_HELP(%1)").arg(tab));
  auto* exit = new QPushButton("&Exit", page);
  exit->setObjectName(QString("IDC_BUTTON_EXIT(%1)").arg(tab));
  connect(help, &QPushButton::clicked, this, [this] {
    // As the F1 key, handled before the click returns.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &f1);
  });
  connect(exit, &QPushButton::clicked, this, &WizardWindow::onExitClicked);
  installStatusHelp(help);
  installStatusHelp(exit);
  if (layout) {
    layout->addWidget(help);
    layout->addWidget(exit);
  }
}

void WizardWindow::installStatusHelp(QWidget* control, const char* helpName) {
  statusHelp_->watch(control, helpName);
}

void WizardWindow::setStatus(const std::string& message, bool busy) {
  statusLine_->setText(ToQString(StatusLineText(message, busy)));
  // Paints at once instead of waiting for the event loop, so a "please wait" text is visible
  // before the caller starts work that blocks.
  statusLine_->repaint();
}

// Setting a flag also marks the form as changed; clearing one runs that step's own clean-up. Tabs
// outside the six steps are ignored.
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
    case kTabActions: actionsPage_->clearActions(); break;
    case kTabCustom:
      customPage_->clearCustomTexts();
      if (layoutHooks_) layoutHooks_->clearCustomTexts();
      break;
    case kTabLayout:
      state_.layoutBuilt = false;
      // Guarded by the loaded flag, which removeLayoutControls resets, so repeated clearing
      // removes the boxes once.
      if (state_.layoutControlsLoaded) removeLayoutControls();
      break;
    default: break;
  }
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
  // No text means no consent, so the caller would undo the change.
  if (text.empty()) return false;
  return ui_.ask(text, kStudioTitle, MessageIcon::Stop);
}

void WizardWindow::undoTabChange() {
  // setCurrentIndex emits currentChanged at once, and the flag makes onTabChosen ignore that call.
  // Without it, a return to the Layout page would run its set-up again, since choosing Layout
  // twice is not a "nothing" case.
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

// Up to the line that stores prevTab nothing has been altered, so every early return leaves the
// steps as they were. The effects that follow rely on their order: flags are cleared before the
// pages are set up, and the tabs are enabled from the final flags.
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
  // A refusal is tested first, so it never puts a question to the user.
  if (change.refused || (change.confirmFirst && !confirmStepChange(tab))) {
    undoTabChange();
    return;
  }
  state_.prevTab = tab;
  // For a change that clears nothing, firstClearedStep is kTabCount and the loop does not run.
  for (int step = change.firstClearedStep; step < kTabCount; ++step) changeFlagState(step, false);
  if (change.forgetLayout) state_.layoutBuilt = false;
  if (change.initFields) fieldsPage_->initFieldsTab(tablesPage_->selectedTable());
  if (change.initLayout) initLayoutTab();
  enableTabs();
  if (change.closeConnection) closeConnection();
  if (change.clearTableSelection) tablesPage_->clearSelection();
  // With two boxes placed, moving from Layout to Actions removes them. Moving to Fields has
  // already reset layoutBuilt above, so this test is false there.
  if (DropsArrangement(state_, indexTab_->currentIndex())) {
    removeLayoutControls();
    state_.layoutBuilt = false;
  }
  if (layoutHooks_) layoutHooks_->repaintBoard();
}

void WizardWindow::initLayoutTab() {
  bool placed = false;
  // The board, when attached, places the boxes and reports whether it did. Without one, the first
  // visit just counts the fields and marks the layout built.
  if (layoutHooks_) {
    placed = layoutHooks_->initLayoutTab(state_);
  } else if (!state_.layoutBuilt) {
    state_.numFields = static_cast<int>(state_.fields.size());
    state_.layoutBuilt = true;
    placed = true;
  }
  // Skipped when nothing was placed, so a repeat visit does not mark the form as changed again.
  if (placed) changeFlagState(kTabLayout, true);
}

void WizardWindow::closeConnection() {
  TraceScope trace("closeConnection");
  dataSourcePage_->closeConnection();
  setWindowTitle(kProgramTitle);
  tablesPage_->clearList();
  state_.connected = false;
  state_.connectDsn.clear();
}

void WizardWindow::showAclReminder() {
  ui_.tell(AclReminderText(state_.savedFilePath), kProgramTitle);
}

void WizardWindow::endProgram() {
  // Set before close(), so closeEvent accepts at once and does not ask or remind a second time.
  ended_ = true;
  emit programEnded();
  close();
}

// The reminder belongs to the branch with unsaved changes; after a save this path just closes the
// connection and ends.
void WizardWindow::onExitClicked() {
  if (state_.formChanged) {
    if (!ui_.ask("Exit the Formsmith Studio without saving changes?", kStudioTitle,
                 MessageIcon::Stop)) {
      return;
    }
    if (state_.connected) closeConnection();
    if (state_.passwordRequired) showAclReminder();
  } else if (state_.connected) {
    closeConnection();
  }
  endProgram();
}

void WizardWindow::closeEvent(QCloseEvent* event) {
  // Reached from endProgram, where the questions are already settled.
  if (ended_) {
    event->accept();
    return;
  }
  if (state_.formChanged && !ui_.ask("Exit the Formsmith Studio without saving changes?",
                                     kStudioTitle, MessageIcon::Stop)) {
    event->ignore();
    return;
  }
  if (state_.connected) closeConnection();
  // Tests the password flag alone, so unlike the Exit button this reminds after a save too.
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
  // Made on first use and then kept; as a child of this window it is deleted with it.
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

}  // namespace velquin::formsmith
