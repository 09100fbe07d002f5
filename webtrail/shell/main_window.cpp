#include "webtrail/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QToolButton>

#include "platform/launch.h"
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

namespace velquin::webtrail {
namespace {

constexpr const char* kWindowTitle = "Webtrail";
constexpr const char* kHintProperty = "webtrailHint";

// The toolbar's buttons from the left, with their hints, pictures and
// commands.
struct ToolButtonDesign {
  const char* name;
  const char* hint;
  WebtrailIcon icon;
  void (MainWindow::*command)();
};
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
constexpr const char* kSelectionHint = "Selection Filter for Root URLs";

void Place(QWidget* widget, const TwipRect& r) {
  PlaceInTwips(widget, r.left, r.top, r.width, r.height);
}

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
  panel->setTextFormat(Qt::PlainText);
  ShowAsValue(panel, description);
  // Opaque, so that a detail line running down behind it stays hidden.
  panel->setAutoFillBackground(true);
  return panel;
}

// The face the window's panels and detail lines are drawn in: small enough
// that the location's lines of 23 characters fit the detail column.
QFont SmallFace() {
  QFont face(QStringLiteral("MS Sans Serif"));
  face.setPointSizeF(8.25);
  face.setStyleHint(QFont::SansSerif);
  return face;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// A detail line: its design caption until a node's detail fills it.
QLabel* MakeDetailLine(QWidget* parent, const char* name, const QString& caption,
                       const QString& description) {
  QLabel* line = MakeLabel(parent, name, caption);
  ShowAsValue(line, description);
  return line;
}

}  // namespace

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
  services_.fileDialogs = StartingInKnownFolders(
      services_.fileDialogs ? std::move(services_.fileDialogs) : FileDialogPrompt(ShowFileDialog),
      [this] { return dataDirectory_; });

  port_ = std::make_unique<StatusLineInteraction>(
      ui, [this](const std::string& text) { statusPanel_->setText(ToQString(text)); });
  libraryFetcher_ = std::make_unique<PreferencesFetcher>(*port_, preferences_);
  remoteFetch_ = std::make_unique<RemoteFetchCall>(
      *libraryFetcher_, *port_, [] { TrailnetLibrary::Instance().StopRemoteFileTransfer(); });
  traversal_ = std::make_unique<LinkTraversal>(*port_, table_, rows_, *remoteFetch_);
  linkChecker_ = std::make_unique<TrailnetLinkChecker>();
  remoteCheck_ = std::make_unique<TreeRemoteCheck>(*port_, *linkChecker_);
  printers_ = std::make_unique<PrinterChoice>();
  printers_->setParentWindow(this);
  help_ = std::make_unique<WebtrailHelp>(*port_, this, services_.helpFile);

  buildControls();
  buildMenus();
  const MainWindowLayout design = DesignLayout();
  placeControls(design);
  setMinimumSize(TwipsSize(kMinimumWindowWidth, kMinimumWindowHeight));
  setGeometry(TwipsToPixels(kDesignWindow.left), TwipsToPixels(kDesignWindow.top),
              TwipsToPixels(kDesignWindow.width), TwipsToPixels(kDesignWindow.height));
  setCommandsEnabled(true);
  built_ = true;
}

MainWindow::~MainWindow() = default;

UserInteraction& MainWindow::port() { return *port_; }

void MainWindow::buildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("frmHierClient");
  client->setAccessibleName(kWindowTitle);
  setCentralWidget(client);
  client->installEventFilter(this);
  buildToolBar(client);
  buildChoosers(client);
  buildTree(client);
  buildDetail(client);
  buildStatusLine(client);
}

void MainWindow::buildToolBar(QWidget* client) {
  toolBarPanel_ = new QFrame(client);
  toolBarPanel_->setObjectName("pnlToolBar");
  toolBarPanel_->setFrameShape(QFrame::Panel);
  toolBarPanel_->setFrameShadow(QFrame::Raised);
  toolBarPanel_->setAccessibleName("Toolbar");
  for (int i = 0; i < 6; ++i) {
    auto* button = new QToolButton(toolBarPanel_);
    button->setObjectName(kToolButtons[i].name);
    button->setIcon(LoadIcon(kToolButtons[i].icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::TabFocus);
    setHint(button, kToolButtons[i].hint);
    connect(button, &QToolButton::clicked, this, kToolButtons[i].command);
    // After a toolbar command the keyboard is the tree's again.
    connect(button, &QToolButton::clicked, this, [this] { linkTreeView_->setFocus(); });
    toolButtons_[i] = button;
  }
}

void MainWindow::buildChoosers(QWidget* client) {
  dataDirectoryLabel_ = MakeLabel(client, "lblDirectory", "Data Directory:");
  dataDirectoryBox_ = new QComboBox(client);
  dataDirectoryBox_->setObjectName("cbxDataDirectory");
  dataDirectoryBox_->setEditable(true);
  dataDirectoryBox_->setInsertPolicy(QComboBox::NoInsert);
  dataDirectoryBox_->setAccessibleName("Data Directory");
  connect(dataDirectoryBox_->lineEdit(), &QLineEdit::textEdited, this,
          &MainWindow::onDataDirectoryEdited);
  connect(dataDirectoryBox_, &QComboBox::activated, this, &MainWindow::onDataDirectoryChosen);
  browseButton_ = new QPushButton("&Browse...", client);
  browseButton_->setObjectName("cmdBrowse");
  setHint(browseButton_, kBrowseHint);
  browseButton_->setAccessibleName("Browse...");
  connect(browseButton_, &QPushButton::clicked, this, &MainWindow::onBrowseClicked);

  rootUrlLabel_ = MakeLabel(client, "lblRootURL", "Root URL:");
  fileList_ = new QListWidget(client);
  fileList_->setObjectName("filFileSel");
  fileList_->setAccessibleName("Root URL");
  fileList_->setSelectionMode(QAbstractItemView::SingleSelection);
  fileList_->installEventFilter(this);
  connect(fileList_, &QListWidget::itemDoubleClicked, this, &MainWindow::onFileDoubleClicked);

  selectionGroup_ = new QGroupBox("Selection", client);
  selectionGroup_->setObjectName("fraSelection");
  setHint(selectionGroup_, kSelectionHint);
  selectionGroup_->setAccessibleName("Selection");
  htmlFilesOption_ = new QRadioButton("H&TML(*.htm)", selectionGroup_);
  htmlFilesOption_->setObjectName("optHTML");
  htmlFilesOption_->setAccessibleName("HTML(*.htm)");
  connect(htmlFilesOption_, &QRadioButton::clicked, this, &MainWindow::onHtmlFilterClicked);
  allFilesOption_ = new QRadioButton("&All Files(*.*)", selectionGroup_);
  allFilesOption_->setObjectName("optALLFiles");
  allFilesOption_->setAccessibleName("All Files(*.*)");
  connect(allFilesOption_, &QRadioButton::clicked, this, &MainWindow::onAllFilesFilterClicked);
  htmlFilesOption_->setChecked(true);

  // Below the visible area in the design: never shown, still used.
  returnFromFindCheckBox_ = new QCheckBox("return from Find", client);
  returnFromFindCheckBox_->setObjectName("chkRetFindBroken");
  returnFromFindCheckBox_->setAccessibleName("return from Find");
  returnFromFindCheckBox_->hide();
}

void MainWindow::buildDetail(QWidget* client) {
  programPicture_ = new QLabel(client);
  programPicture_->setObjectName("picLinkBrowser");
  programPicture_->setPixmap(LoadIcon(WebtrailIcon::Program).pixmap(32, 32));
  programPicture_->setAlignment(Qt::AlignCenter);
  programPicture_->setAccessibleName("Webtrail");

  viewPanel_ = MakePanel(client, "pnlDetail", "View:", "View file");
  viewPanel_->setFrameShadow(QFrame::Raised);
  detailHeadingLabel_ = MakeLabel(client, "lblLinkInfo", "-----------Link Detail----------");
  detailNameLabel_ = MakeDetailLine(client, "lblDetailName", "Name:", "Link detail: name");
  detailSizeLabel_ = MakeDetailLine(client, "lblDetailSize", "Size:", "Link detail: size");
  detailCreatedLabel_ =
      MakeDetailLine(client, "lblDetailCreated", "Created:", "Link detail: created");
  detailEditorLabel_ = MakeDetailLine(client, "lblDetailEditor", "Editor:", "Link detail: editor");
  detailLocationLabel_ =
      MakeDetailLine(client, "lblDetailLocation", "Location:", "Link detail: location");
  for (QLabel* line : {detailHeadingLabel_, detailNameLabel_, detailSizeLabel_, detailCreatedLabel_,
                       detailEditorLabel_, detailLocationLabel_})
    line->setFont(SmallFace());
  detailPicture_ = new QLabel(client);
  detailPicture_->setObjectName("picDetail");
  detailPicture_->setAlignment(Qt::AlignCenter);
  detailPicture_->setAccessibleName("Mapped icon");
  linkTree_->setDetailLabels({detailNameLabel_, detailSizeLabel_, detailCreatedLabel_,
                              detailEditorLabel_, detailLocationLabel_, detailPicture_,
                              linkTreeLabel_, viewPanel_});
}

void MainWindow::buildStatusLine(QWidget* client) {
  statusPanel_ = MakePanel(client, "pnlStatus", "Status:", "Status");
  // The status line's small face, so that its longer texts fit.
  statusPanel_->setFont(SmallFace());
  traversalModePanel_ =
      MakePanel(client, "pnlLevelMode", TraversalModeName(levelMode_), "Traversal mode");
  traversalModePanel_->setAlignment(Qt::AlignCenter);
  run_ = new TraversalRun(*traversal_, table_, *port_, *remoteFetch_, client);
  connect(run_, &TraversalRun::busyChanged, this, &MainWindow::onBusyChanged);
}

void MainWindow::setHint(QWidget* control, const char* hint) {
  control->setProperty(kHintProperty, QString::fromLatin1(hint));
  control->setAccessibleName(QString::fromLatin1(hint));
  control->installEventFilter(this);
}

void MainWindow::placeControls(const MainWindowLayout& l) {
  Place(toolBarPanel_, l.pnlToolBar);
  for (int i = 0; i < 6; ++i) Place(toolButtons_[i], l.toolButtons[i]);
  Place(dataDirectoryLabel_, l.lblDirectory);
  Place(dataDirectoryBox_, l.cbxDataDirectory);
  Place(browseButton_, l.cmdBrowse);
  Place(rootUrlLabel_, l.lblRootURL);
  Place(fileList_, l.filFileSel);
  Place(selectionGroup_, l.fraSelection);
  Place(htmlFilesOption_, l.optHTML);
  Place(allFilesOption_, l.optALLFiles);
  Place(linkTreeLabel_, l.lblLinkTree);
  placeTree(l);
  Place(programPicture_, l.picLinkBrowser);
  Place(viewPanel_, l.pnlDetail);
  Place(detailHeadingLabel_, l.lblLinkInfo);
  Place(detailNameLabel_, l.lblDetailName);
  Place(detailSizeLabel_, l.lblDetailSize);
  Place(detailCreatedLabel_, l.lblDetailCreated);
  Place(detailEditorLabel_, l.lblDetailEditor);
  Place(detailLocationLabel_, l.lblDetailLocation);
  Place(detailPicture_, l.picDetail);
  Place(statusPanel_, l.pnlStatus);
  Place(traversalModePanel_, l.pnlLevelMode);
  Place(run_->linksReadLabel(), l.lblLinksRead);
  Place(run_->stopButton(), l.cmdStop);
  Place(returnFromFindCheckBox_, l.chkRetFindBroken);
  // The stop button and the counter stand over the status panel's end.
  run_->linksReadLabel()->raise();
  run_->stopButton()->raise();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isMinimized()) return;
  // The resize that follows showing the window is no change of the
  // settings; every later one is.
  if (settingsChanged_ == SettingsState::Loaded) {
    if (resizeCount_ == 1) settingsChanged_ = SettingsState::Changed;
    resizeCount_ = 1;
  }
}

void MainWindow::layOutClient() {
  if (!built_ || isMinimized()) return;
  QWidget* client = centralWidget();
  placeControls(ResizedLayout(PixelsToTwips(client->width()), PixelsToTwips(client->height())));
  if (treeShown_) refreshTree();
}

void MainWindow::noteSettingsChanged() {
  if (settingsChanged_ != SettingsState::Loading) settingsChanged_ = SettingsState::Changed;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The controls follow the inner area, which the menu bar leaves.
  if (watched == centralWidget() && event->type() == QEvent::Resize) layOutClient();
  // Enter in the file list opens the file, as a double click does.
  if (watched == fileList_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      onFileDoubleClicked();
      return true;
    }
  }
  // The hints show once a tree is.
  if (event->type() == QEvent::Enter && treeShown_) {
    const QVariant hint = watched->property(kHintProperty);
    if (hint.isValid()) port_->setStatus(FromQString(hint.toString()));
  }
  return QMainWindow::eventFilter(watched, event);
}

std::string MainWindow::statusText() const { return FromQString(statusPanel_->text()); }

void MainWindow::setLevelMode(bool localOnly) {
  preferences_.localOnly = localOnly;
  levelMode_ = preferences_.traversalMode();
  traversalModePanel_->setText(TraversalModeName(levelMode_));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (run_->isBusy() || starting_) {
    // Stop first; the window closes once the traversal has returned.
    closeWhenIdle_ = true;
    traversal_->RequestStop();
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
  closing_ = true;
  // The other windows of the program go with this one.
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->isWindow() && child->isVisible()) child->close();
  }
  event->accept();
}

}  // namespace velquin::webtrail
