/*
 * Builds the main window around the engine objects it owns, and answers its resizing, hints and
 * closing. The constructor fills in missing services, then makes the engine objects, each after
 * the ones it refers to, and last the controls and menus, because the status row already needs the
 * traversal and the remote fetch. Status text goes through port_ to the label at the bottom, which
 * is also where statusText() reads it back. A small state, settingsChanged_, is moved on by
 * resizing and by noteSettingsChanged(), and decides in closeEvent() whether the user is asked to
 * save the view.
 */
#include "webtrail/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>

#include "platform/launch.h"
#include "platform/qt/design_minimum.h"
#include "platform/qt/file_dialog_folders.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "webtrail/desktop/help/webtrail_help.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/dialogs/remote_fetch_call.h"
#include "webtrail/engine/remote/trailnet_binding.h"
#include "webtrail/engine/remote/trailnet_link_checker.h"
#include "webtrail/engine/remotecheck/tree_remote_check.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/shell/link_tree.h"
#include "webtrail/shell/link_tree_model.h"
#include "webtrail/shell/link_tree_view.h"
#include "webtrail/shell/preferences_fetcher.h"
#include "webtrail/shell/status_line_interaction.h"
#include "webtrail/shell/traversal_run.h"
#include "webtrail/shell/window_place.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kWindowTitle = "Webtrail";
// The dynamic property that joins setHint(), which stores a control's hint under it, to
// eventFilter(), which looks it up when the mouse enters.
constexpr const char* kHintProperty = "webtrailHint";

// The toolbar's buttons from the left, with their hints, pictures and
// commands.
struct ToolButtonDesign {
  const char* name;
  const char* hint;
  WebtrailIcon icon;
  // A pointer to a member function, so that buildButtonPanel() can connect a button straight from
  // its table row. Each command must therefore take no arguments and return nothing.
  void (MainWindow::*command)();
};
// The order here is the order on the screen, and entry i becomes toolButtons_[i]. The size 6 is
// also the bound of the loop in buildButtonPanel(), so a new button needs both changed, and room
// in toolButtons_.
constexpr ToolButtonDesign kToolButtons[6] = {
    {"cmdSnapshot", "Take Snapshot of Link Tree", WebtrailIcon::Snapshot,
     &MainWindow::onTakeSnapshotClicked},
    {"cmdPrint", "Print the Current Link Tree", WebtrailIcon::Print, &MainWindow::onPrintClicked},
    {"cmdRunApp", "Open Mapped Editor", WebtrailIcon::RunEditor, &MainWindow::onRunAppClicked},
    {"cmdLinks", "Find Broken Links", WebtrailIcon::FindBroken, &MainWindow::onFindBrokenClicked},
    {"cmdView", "Customize Preferences", WebtrailIcon::Preferences,
     &MainWindow::onPreferencesClicked},
    {"cmdReLoad", "Reload Current Root URL", WebtrailIcon::Reload, &MainWindow::onReloadClicked},
};
constexpr const char* kBrowseHint = "Browse for a Data Directory";
// The pattern *.htm takes .html documents too, and the caption says so.
constexpr const char* kHtmlOptionCaption = "H&TML(*.htm, *.html)";
constexpr const char* kLinkDetailTitle = "Link Detail";
constexpr const char* kSelectionHint = "Selection Filter for Root URLs";

// The design's smallest window, in twips; the layout may need more.
constexpr int kMinimumWindowWidth = 8000;
// The constructor takes the menu bar's height off this, because the strut that holds it lies
// inside the central widget, below the menu bar.
constexpr int kMinimumWindowHeight = 6000;
// The tree and the detail column share the width as the design shares it.
constexpr int kDesignTreeWidth = 4335;
// Of the 7230 twips both columns have together, the tree's 4335 are about 60 percent and these
// 2895 about 40.
constexpr int kDesignDetailWidth = 2895;

// A sunken panel that shows a value, as the status line and the mode panel
// do; a screen reader hears the value and the panel's role (description).
QLabel* MakePanel(QWidget* parent, const char* name, const QString& text,
                  const QString& description) {
  auto* panel = new QLabel(text, parent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setMargin(1);
  panel->setIndent(4);
  // Status texts can hold file names and messages with "<" or "&" in them; as plain text they show
  // as they are instead of being taken for markup.
  panel->setTextFormat(Qt::PlainText);
  ShowAsValue(panel, description);
  return panel;
}

// Aligned to the top, so that the caption of a tall control stands beside its first line.
// buildChoosers() overrides this for the one-line folder box.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// A detail line: its design caption until a node's detail fills it. It
// wraps, so that a long value takes lines instead of width.
QLabel* MakeDetailLine(QWidget* parent, const char* name, const QString& caption,
                       const QString& description) {
  QLabel* line = MakeLabel(parent, name, caption);
  line->setWordWrap(true);
  ShowAsValue(line, description);
  return line;
}

}  // namespace

// An empty member of services stands for the program's own default, so a caller supplies just what
// it wants replaced. The ui must outlive the window, since port_ is built on it.
MainWindow::MainWindow(UserInteraction& ui, MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
  setObjectName("frmHier");
  setWindowTitle(kWindowTitle);
  setWindowIcon(LoadIcon(WebtrailIcon::Program));
  if (!services_.registryInformation) {
    services_.registryInformation = [](const std::string& file) {
      return TrailnetLibrary::Instance().GetRegistryInformation(file);
    };
  }
  if (!services_.startProgram) services_.startProgram = StartDetached;
  if (services_.mappingsFile.empty()) services_.mappingsFile = MappingsFilePath();
  if (services_.helpFile.empty()) services_.helpFile = WebtrailHelpFile();
  // The folder is asked for through a function, not passed as a value: dataDirectory_ is read when
  // the function is called, so a folder chosen later counts too. Dialogs supplied by the caller
  // are wrapped in the same way as the default ones.
  services_.fileDialogs = StartingInKnownFolders(
      services_.fileDialogs ? std::move(services_.fileDialogs) : FileDialogPrompt(ShowFileDialog),
      [this] { return dataDirectory_; });

  // The function reaches statusPanel_ when a text arrives, not now. The panel is made in
  // buildStatusLine(), so nothing may set a status through port_ before buildControls() has run.
  port_ = std::make_unique<StatusLineInteraction>(
      ui, [this](const std::string& text) { statusPanel_->setText(ToQString(text)); });
  // From here on each object is given references to earlier ones: the remote fetch to this
  // fetcher, the traversal to the remote fetch, the remote check to the link checker. Moving a
  // line up past one it depends on would dereference an empty pointer.
  libraryFetcher_ = std::make_unique<PreferencesFetcher>(*port_, preferences_);
  remoteFetch_ = std::make_unique<RemoteFetchCall>(
      *libraryFetcher_, *port_, [] { TrailnetLibrary::Instance().StopRemoteFileTransfer(); });
  traversal_ = std::make_unique<LinkTraversal>(*port_, table_, rows_, *remoteFetch_);
  linkChecker_ = std::make_unique<TrailnetLinkChecker>();
  remoteCheck_ = std::make_unique<TreeRemoteCheck>(*port_, *linkChecker_);
  printers_ = std::make_unique<PrinterChoice>();
  printers_->setParentWindow(this);
  help_ = std::make_unique<WebtrailHelp>(*port_, this, services_.helpFile);

  // Both build steps must come before the sizes below: the struts need the central widget's layout
  // and minimumHeight_, and the height needs the size hint of a menu bar that already has its
  // menus.
  buildControls();
  buildMenus();
  // The design's smallest window, or what the controls need when that is more
  // (a large font): a minimum set here would stand above the layout's.
  static_cast<QBoxLayout*>(centralWidget()->layout())->addStrut(TwipsToPixels(kMinimumWindowWidth));
  // A strut works across its layout's direction, so in this horizontal box it sets a height, as
  // the one in the vertical column above sets a width. At 96 dpi 6000 twips are 400 pixels; a menu
  // bar of 22 pixels leaves a strut of 378.
  minimumHeight_->addStrut(TwipsToPixels(kMinimumWindowHeight) - menuBar()->sizeHint().height());
  // expandedTo() takes the larger value for width and height separately, so the design size gives
  // way just in the direction where the controls need more.
  resize(TwipsSize(kMainWindowDesignWidth, kMainWindowDesignHeight).expandedTo(sizeHint()));
  setCommandsEnabled(true);
}

// Defined here and not in the header, because deleting what the unique_ptr members hold needs the
// complete types, which the includes above bring in.
MainWindow::~MainWindow() = default;

// The window's own wrapper, not the ui given to the constructor, so that status texts set through
// it reach the status line. The reference is good for as long as the window lives.
UserInteraction& MainWindow::port() { return *port_; }

void MainWindow::buildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("frmHierClient");
  client->setAccessibleName(kWindowTitle);
  setCentralWidget(client);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(TwipsToPixels(60));
  column->addWidget(buildButtonPanel(client));
  // Holds the window's least height as a strut across it.
  minimumHeight_ = new QHBoxLayout;
  auto* body = new QVBoxLayout;
  body->setContentsMargins(TwipsToPixels(60), 0, TwipsToPixels(60), 0);
  body->addLayout(buildChoosers(client));
  // The tree and the detail column; the user moves the line between them.
  splitter_ = new QSplitter(Qt::Horizontal, client);
  splitter_->setObjectName("splTreeDetail");
  splitter_->setAccessibleName("Link tree and detail");
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(buildTree(splitter_));
  // buildDetail() uses linkTree_ and linkTreeLabel_ without making them, so it has to come after
  // buildTree(). The order of the two calls also puts the tree on the left.
  splitter_->addWidget(buildDetail(splitter_));
  splitter_->setStretchFactor(0, kDesignTreeWidth);
  splitter_->setStretchFactor(1, kDesignDetailWidth);
  // Just the proportion counts: the splitter shares out whatever width it has. At 96 dpi these are
  // 289 and 193 pixels.
  splitter_->setSizes({TwipsToPixels(kDesignTreeWidth), TwipsToPixels(kDesignDetailWidth)});
  body->addWidget(splitter_, 1);
  minimumHeight_->addLayout(body, 1);
  column->addLayout(minimumHeight_, 1);
  column->addLayout(buildStatusLine(client));
}

QWidget* MainWindow::buildButtonPanel(QWidget* client) {
  toolBarPanel_ = new QFrame(client);
  toolBarPanel_->setObjectName("pnlToolBar");
  toolBarPanel_->setFrameShape(QFrame::Panel);
  toolBarPanel_->setFrameShadow(QFrame::Raised);
  toolBarPanel_->setAccessibleName("Toolbar");
  auto* row = new QHBoxLayout(toolBarPanel_);
  row->setContentsMargins(TwipsMargins(120, 45, 120, 45));
  row->setSpacing(TwipsToPixels(105));
  for (int i = 0; i < 6; ++i) {
    auto* button = new QToolButton(toolBarPanel_);
    button->setObjectName(kToolButtons[i].name);
    button->setIcon(ThemedIcon(kToolButtons[i].icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(false);
    // Reached with Tab, but a mouse click does not move the focus to the button.
    button->setFocusPolicy(Qt::TabFocus);
    setHint(button, kToolButtons[i].hint);
    // Qt calls slots in the order they were connected, so the command runs to its end before the
    // next connection moves the focus. That one looks up linkTreeView_ on the click, which it
    // must, as the toolbar is built before the tree.
    connect(button, &QToolButton::clicked, this, kToolButtons[i].command);
    // After a toolbar command the keyboard is the tree's again.
    connect(button, &QToolButton::clicked, this, [this] { linkTreeView_->setFocus(); });
    row->addWidget(button);
    toolButtons_[i] = button;
  }
  // Takes up the free width, which keeps the buttons to the left and pushes the program's picture
  // to the right edge.
  row->addStretch(1);
  programPicture_ = new QLabel(toolBarPanel_);
  programPicture_->setObjectName("picLinkBrowser");
  programPicture_->setPixmap(LoadIcon(WebtrailIcon::Program).pixmap(32, 32));
  programPicture_->setAlignment(Qt::AlignCenter);
  programPicture_->setAccessibleName("Webtrail");
  row->addWidget(programPicture_);
  return toolBarPanel_;
}

QLayout* MainWindow::buildChoosers(QWidget* client) {
  dataDirectoryLabel_ = MakeLabel(client, "lblDirectory", "Data Directory:");
  dataDirectoryLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  dataDirectoryBox_ = new QComboBox(client);
  dataDirectoryBox_->setObjectName("cbxDataDirectory");
  dataDirectoryBox_->setEditable(true);
  // Pressing Enter on a typed folder does not add it to the list by itself.
  dataDirectoryBox_->setInsertPolicy(QComboBox::NoInsert);
  // A long folder takes the width there is, not more.
  dataDirectoryBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  dataDirectoryBox_->setMinimumContentsLength(20);
  dataDirectoryBox_->setAccessibleName("Data Directory");
  dataDirectoryLabel_->setBuddy(dataDirectoryBox_);
  // textEdited is sent for the user's typing and not when the program sets the text, so filling
  // the box from code does not run the handler. Picking an entry from the list comes through
  // activated instead, which is likewise the user's doing alone.
  connect(dataDirectoryBox_->lineEdit(), &QLineEdit::textEdited, this,
          &MainWindow::onDataDirectoryEdited);
  connect(dataDirectoryBox_, &QComboBox::activated, this, &MainWindow::onDataDirectoryChosen);
  browseButton_ = new QPushButton("&Browse...", client);
  browseButton_->setObjectName("cmdBrowse");
  setHint(browseButton_, kBrowseHint);
  // Must follow setHint(), which has just made the hint the accessible name; in the other order a
  // screen reader would read the hint instead of the caption.
  browseButton_->setAccessibleName("Browse...");
  connect(browseButton_, &QPushButton::clicked, this, &MainWindow::onBrowseClicked);

  rootUrlLabel_ = MakeLabel(client, "lblRootURL", "Root URL:");
  fileList_ = new QListWidget(client);
  fileList_->setObjectName("filFileSel");
  fileList_->setAccessibleName("Root URL");
  fileList_->setSelectionMode(QAbstractItemView::SingleSelection);
  fitFileListHeight();
  // Without the filter, Enter would not open a file and the height set above would not follow a
  // change of font or style.
  fileList_->installEventFilter(this);
  rootUrlLabel_->setBuddy(fileList_);
  connect(fileList_, &QListWidget::itemDoubleClicked, this, &MainWindow::onFileDoubleClicked);

  selectionGroup_ = new QGroupBox("Selection", client);
  selectionGroup_->setObjectName("fraSelection");
  setHint(selectionGroup_, kSelectionHint);
  selectionGroup_->setAccessibleName("Selection");
  auto* options = new QVBoxLayout(selectionGroup_);
  htmlFilesOption_ = new QRadioButton(kHtmlOptionCaption, selectionGroup_);
  htmlFilesOption_->setObjectName("optHTML");
  // Drops the mnemonic mark, so that a screen reader gets "HTML(*.htm, *.html)".
  htmlFilesOption_->setAccessibleName(QString(kHtmlOptionCaption).remove('&'));
  connect(htmlFilesOption_, &QRadioButton::clicked, this, &MainWindow::onHtmlFilterClicked);
  allFilesOption_ = new QRadioButton("&All Files(*.*)", selectionGroup_);
  allFilesOption_->setObjectName("optALLFiles");
  allFilesOption_->setAccessibleName("All Files(*.*)");
  connect(allFilesOption_, &QRadioButton::clicked, this, &MainWindow::onAllFilesFilterClicked);
  // Both options listen to clicked, which setChecked() does not send, so choosing the default here
  // does not run the filter handler while the window is still being built.
  htmlFilesOption_->setChecked(true);
  options->addWidget(htmlFilesOption_);
  options->addWidget(allFilesOption_);

  // Never shown, still used: the broken-link steps answer through it.
  returnFromFindCheckBox_ = new QCheckBox("return from Find", client);
  returnFromFindCheckBox_->setObjectName("chkRetFindBroken");
  returnFromFindCheckBox_->setAccessibleName("return from Find");
  returnFromFindCheckBox_->hide();

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(TwipsToPixels(60));
  grid->addWidget(dataDirectoryLabel_, 0, 0);
  grid->addWidget(dataDirectoryBox_, 0, 1);
  grid->addWidget(browseButton_, 0, 2);
  grid->addWidget(rootUrlLabel_, 1, 0);
  grid->addWidget(fileList_, 1, 1);
  grid->addWidget(selectionGroup_, 1, 2, Qt::AlignTop);
  grid->setColumnStretch(1, 1);
  return grid;
}

QWidget* MainWindow::buildDetail(QWidget* parent) {
  // A detail taller than the window (a long location in a narrow column)
  // scrolls instead of being cut.
  auto* scroller = new QScrollArea(parent);
  // The pane takes the width of the scroll area, which makes the detail lines wrap to the column;
  // with a fixed pane, long values would run out of sight, as there is no horizontal scroll bar.
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* pane = new QWidget(scroller);
  scroller->setWidget(pane);
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(TwipsToPixels(50), 0, 0, 0);
  viewPanel_ = MakePanel(pane, "pnlDetail", "View:", "View file");
  viewPanel_->setFrameShadow(QFrame::Raised);
  column->addWidget(viewPanel_);
  detailGroup_ = new QGroupBox(kLinkDetailTitle, pane);
  detailGroup_->setObjectName("lblLinkInfo");
  column->addWidget(detailGroup_);
  column->addStretch(1);

  auto* lines = new QVBoxLayout(detailGroup_);
  detailNameLabel_ = MakeDetailLine(detailGroup_, "lblDetailName", "Name:", "Link detail: name");
  detailSizeLabel_ = MakeDetailLine(detailGroup_, "lblDetailSize", "Size:", "Link detail: size");
  detailCreatedLabel_ =
      MakeDetailLine(detailGroup_, "lblDetailCreated", "Created:", "Link detail: created");
  detailEditorLabel_ =
      MakeDetailLine(detailGroup_, "lblDetailEditor", "Editor:", "Link detail: editor");
  detailLocationLabel_ =
      MakeDetailLine(detailGroup_, "lblDetailLocation", "Location:", "Link detail: location");
  detailPicture_ = new QLabel(detailGroup_);
  detailPicture_->setObjectName("picDetail");
  detailPicture_->setAlignment(Qt::AlignCenter);
  detailPicture_->setFixedSize(TwipsSize(735, 465));
  detailPicture_->setAccessibleName("Mapped icon");
  auto* editorRow = new QHBoxLayout;
  editorRow->addWidget(detailEditorLabel_, 1);
  editorRow->addWidget(detailPicture_, 0, Qt::AlignTop);
  for (QLabel* line : {detailNameLabel_, detailSizeLabel_, detailCreatedLabel_})
    lines->addWidget(line);
  lines->addLayout(editorRow);
  lines->addWidget(detailLocationLabel_);
  // The braces fill the argument by position, so two labels swapped here would still compile and
  // show a detail in the wrong line. Just pointers are handed over; the labels still belong to
  // their Qt parents.
  linkTree_->setDetailLabels({detailNameLabel_, detailSizeLabel_, detailCreatedLabel_,
                              detailEditorLabel_, detailLocationLabel_, detailPicture_,
                              linkTreeLabel_, viewPanel_});
  return scroller;
}

QLayout* MainWindow::buildStatusLine(QWidget* client) {
  statusPanel_ = MakePanel(client, "pnlStatus", "Status:", "Status");
  // A long message takes a second line rather than the window's width.
  statusPanel_->setWordWrap(true);
  // Together with the stretch of 1 in the row below, this gives the message all the width that the
  // other parts of the row leave free.
  statusPanel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  traversalModePanel_ =
      MakePanel(client, "pnlLevelMode", TraversalModeName(levelMode_), "Traversal mode");
  traversalModePanel_->setAlignment(Qt::AlignCenter);
  SetDesignMinimumTwips(traversalModePanel_, 1335);
  // Holds on to the engine objects the constructor made before buildControls(). It also supplies
  // the label and the Stop button that go into the row below.
  run_ = new TraversalRun(*traversal_, table_, *port_, *remoteFetch_, client);
  connect(run_, &TraversalRun::busyChanged, this, &MainWindow::onBusyChanged);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(statusPanel_, 1);
  row->addWidget(run_->linksReadLabel());
  row->addWidget(run_->stopButton());
  row->addWidget(traversalModePanel_);
  return row;
}

// Does three things that belong together: stores the text for eventFilter(), makes it the
// accessible name, and installs the filter that sees the mouse enter. The hint is read as Latin-1,
// so characters outside that set would come out wrong.
void MainWindow::setHint(QWidget* control, const char* hint) {
  control->setProperty(kHintProperty, QString::fromLatin1(hint));
  control->setAccessibleName(QString::fromLatin1(hint));
  control->installEventFilter(this);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isMinimized()) return;
  // The resize that follows showing the window is no change of the
  // settings; every later one is.
  if (settingsChanged_ == SettingsState::Loaded) {
    // In the Loaded state the first resize finds resizeCount_ other than 1 and just sets it to 1;
    // the second finds 1 and marks the settings changed. Resizes during Loading, or while
    // minimized, are not counted.
    if (resizeCount_ == 1) settingsChanged_ = SettingsState::Changed;
    resizeCount_ = 1;
  }
  // Runs after the base class has handled the new size, and not before there is a tree to refresh.
  if (treeShown_) refreshTree();
}

void MainWindow::noteSettingsChanged() {
  // Values put in place while settings are being loaded are not the user's changes, so Loading
  // stays as it is. From any other state the result is Changed, which makes closeEvent() offer to
  // save.
  if (settingsChanged_ != SettingsState::Loading) settingsChanged_ = SettingsState::Changed;
}

// Four lines, a little more than the design's list shows, at any font; the
// tree takes the height there is.
void MainWindow::fitFileListHeight() {
  // With a line spacing of 16 pixels and a frame of 1 the list is 4 * 16 + 2 * 1 = 66 pixels high.
  // The frame is counted twice, for the top and the bottom.
  fileList_->setFixedHeight(4 * fileList_->fontMetrics().lineSpacing() +
                            2 * fileList_->frameWidth());
}

// Shared by the file list and every control given to setHint(), so each branch tests what it
// needs. Just Enter in the file list is swallowed; the other events go on to the base class and
// then to the control.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fileList_ &&
      (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
    fitFileListHeight();
  // Enter in the file list opens the file, as a double click does.
  if (watched == fileList_ && event->type() == QEvent::KeyPress) {
    // Key_Return is the main key and Key_Enter the one on the number pad.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      onFileDoubleClicked();
      return true;
    }
  }
  // The hints show once a tree is.
  if (event->type() == QEvent::Enter && treeShown_) {
    // A watched control without a hint, such as the file list, gives an invalid QVariant and
    // leaves the status alone. Leaving a control is not handled, so its hint stays until another
    // status replaces it.
    const QVariant hint = watched->property(kHintProperty);
    if (hint.isValid()) port_->setStatus(FromQString(hint.toString()));
  }
  return QMainWindow::eventFilter(watched, event);
}

std::string MainWindow::statusText() const { return FromQString(statusPanel_->text()); }

void MainWindow::setLevelMode(bool localOnly) {
  // Set first, because the mode in the next line is worked out from the preferences. Preferences,
  // levelMode_ and the panel are changed together here so that they agree. The change is not noted
  // as a change of settings; a caller that wants it saved must do that.
  preferences_.localOnly = localOnly;
  levelMode_ = preferences_.traversalMode();
  traversalModePanel_->setText(TraversalModeName(levelMode_));
}

// There are three outcomes: refused while a traversal is running or starting, accepted at once
// when closing is already under way, and otherwise accepted after the offer to save. Answering no
// to that question skips the saving and still closes the window.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (run_->isBusy() || starting_) {
    // Stop first; the window closes once the traversal has returned.
    closeWhenIdle_ = true;
    traversal_->RequestStop();
    // The traversal may be waiting for a remote file, so the transfer is told to stop as well as
    // the traversal itself.
    remoteFetch_->stop();
    event->ignore();
    return;
  }
  if (closing_) {
    event->accept();
    return;
  }
  // Without a way to save the view there is nothing to ask.
  if (settingsChanged_ == SettingsState::Changed && services_.commands.saveView) {
    const std::string question = std::string("Save Current Settings to ") + kDefaultViewFile + "?";
    if (port_->ask(question, "Current Settings", MessageIcon::Question, 1)) {
      port_->setStatus("Saving Current Settings...");
      services_.commands.saveView(*this, kDefaultViewFile);
    }
  }
  // Set before the other windows are closed, so that a further close event for this window takes
  // the short way out above and does not ask again.
  closing_ = true;
  // The other windows of the program go with this one.
  for (QWidget* child : findChildren<QWidget*>()) {
    // findChildren() goes through all levels and returns ordinary controls too; isWindow() picks
    // out those that are windows of their own, such as dialogs.
    if (child->isWindow() && child->isVisible()) child->close();
  }
  event->accept();
}

}  // namespace velquin::webtrail
