// The main window's link tree: the tree widget, the traversals that fill it
// (a root document opened, a row expanded), its events, and the detail,
// scroll bar and markers it shows.
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include "platform/qt/busy_pointer.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "webtrail/engine/remote/link_check.h"
#include "webtrail/engine/remotecheck/tree_remote_check.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/engine/tree/tree_display.h"
#include "webtrail/shell/link_tree.h"
#include "webtrail/shell/link_tree_model.h"
#include "webtrail/shell/link_tree_view.h"
#include "webtrail/shell/main_window.h"
#include "webtrail/shell/traversal_run.h"

namespace velquin::webtrail {
namespace {

// The tree is never narrower, in twips.
constexpr int kMinimumTreeWidth = 4000;
// Room for the three marker columns left of the tree: the last one starts
// at 1000 twips and a marker is at most kMarkerMaxTwips wide.
constexpr int kMarkerColumnsWidth = 1000 + kMarkerMaxTwips + 60;

// A double-click on a remote row while remote links may not be opened.
constexpr const char* kRemoteInLocalMode =
    "Remote link: choose Links > Allow Remote, then double-click it to fetch it";

// The flags are filled by position, so this order must match the fields of TreeStyleOptions.
// TextOnly gives {true, false, false}, and no style sets more than one flag.
TreeStyleOptions StyleOptions(const ViewPreferences& preferences) {
  return {preferences.treeStyle == OutlineStyle::TextOnly,
          preferences.treeStyle == OutlineStyle::LinesAndText,
          preferences.treeStyle == OutlineStyle::LinesPicturesAndText};
}

DetailChoices Choices(const ViewPreferences& preferences) {
  return {preferences.showName, preferences.showFileSize, preferences.showFileCreated,
          preferences.showLocation};
}

}  // namespace

QWidget* MainWindow::buildTree(QWidget* parent) {
  // The marker columns stand left of the tree, at their twip columns from
  // this pane's left edge (LinkTree places them).
  auto* pane = new QWidget(parent);
  linkTreeLabel_ = new QLabel("Link Tree:", pane);
  linkTreeLabel_->setObjectName("lblLinkTree");
  linkTreeLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ShowAsValue(linkTreeLabel_, "Link Tree");
  linkTree_ = std::make_unique<LinkTree>(rows_, table_, map_, pane);
  // Under the location: a remote check's result, or why the traversal took
  // a local link for broken ("outside the data directory", "link too long").
  linkTree_->setNodeNotes([this](int32_t node) {
    std::string note = remoteCheck_ ? remoteCheck_->ResultText(node) : std::string();
    if (note.empty() && traversal_) note = traversal_->BrokenReason(node);
    return note;
  });
  linkTreeView_ = linkTree_->tree();
  QScrollBar* bar = linkTree_->scrollBar();
  linkTreeView_->setMinimumWidth(TwipsToPixels(kMinimumTreeWidth) - bar->sizeHint().width());
  linkTreeView_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* grid = new QGridLayout(pane);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->setColumnMinimumWidth(0, TwipsToPixels(kMarkerColumnsWidth));
  grid->addWidget(linkTreeLabel_, 0, 1, 1, 2);
  grid->addWidget(linkTreeView_, 1, 1);
  grid->addWidget(bar, 1, 2);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);

  linkTree_->setEventPump(port_.get(), [this] { return traversal_->StopRequested(); });
  connect(linkTree_.get(), &LinkTree::rowClicked, this, &MainWindow::onTreeClicked);
  connect(linkTree_.get(), &LinkTree::rowDoubleClicked, this, &MainWindow::onTreeDoubleClicked);
  connect(linkTree_.get(), &LinkTree::navigationKeyPressed, this, &MainWindow::onTreeKeyMoved);
  connect(linkTree_.get(), &LinkTree::rightButtonPressed, this, &MainWindow::onTreeRightClicked);
  connect(linkTree_.get(), &LinkTree::rowExpanded, this, [this] {
    if (treeShown_) refreshTree();
  });
  connect(linkTree_.get(), &LinkTree::rowCollapsed, this, [this] {
    BusyPointer hourglass;
    refreshTree();
  });
  return pane;
}

void MainWindow::resetTreeView() {
  // The reset comes first: the font is read from the tree afterwards, and the style and pictures
  // are then put back from the preferences.
  linkTree_->resetView();
  // The preferences show the tree's font as it is.
  const QFont font = linkTree_->treeFont();
  preferences_.treeFont.name = FromQString(font.family());
  preferences_.treeFont.pointSize = font.pointSizeF();
  linkTree_->setTreeStyle(StyleOptions(preferences_));
  linkTree_->setTreePictures(preferences_.treePictures);
}

// A negative node means there is none to show, and the detail is left as it was.
void MainWindow::showNodeDetail(int32_t node) {
  if (node < 0) return;
  linkTree_->showNodeDetail(node, Choices(preferences_), StyleOptions(preferences_),
                            ToQString(preferences_.viewFileTitle));
}

void MainWindow::drawTreeMarkers() { linkTree_->drawTreeMarkers(preferences_.showBrokenFlag); }

void MainWindow::refreshTree() {
  linkTree_->setTreeScrollBar();
  drawTreeMarkers();
}

int32_t MainWindow::selectedNode() const {
  const int32_t row = rows_.SelectedRow();
  return row < 0 ? -1 : rows_.Node(row);
}

// ---- The traversals.

void MainWindow::onFileDoubleClicked() {
  if (isBusy()) return;
  QListWidgetItem* item = fileList_->currentItem();
  rows_.Clear();
  port_->yield();
  if (item) runRootTraversal(FromQString(item->text()));
}

void MainWindow::onReloadClicked() { onFileDoubleClicked(); }

void MainWindow::runRootTraversal(const std::string& fileName) {
  run_->whileBusy([&] {
    linkTree_->hideTreeMarkers();
    remoteCheck_->Clear();
    if (run_->traverseRoot(dataDirectory_, fileName, levelMode()) != TraversalOutcome::Complete)
      return;
    rows_.SetSelectedRow(0);
    linkTree_->scrollBar()->setValue(0);
    port_->yield();
    showNodeDetail(rows_.Node(0));
    if (traversal_->StopRequested()) return;
    refreshTree();
    enableTreeCommands();
  });
  treeShown_ = true;
  run_->showFinalStatus();
}

void MainWindow::onTreeDoubleClicked() {
  run_->whileBusy([this] {
    const int32_t row = rows_.SelectedRow();
    bool remoteLeftUnread = false;
    if (treeShown_ && row >= 0) {
      const int32_t node = rows_.Node(row);
      const bool readBefore = table_[node].Parsed;
      run_->expandRow(row, levelMode());
      linkTree_->setTreeScrollBar();
      showNodeDetail(node);
      // The root never toggles; a read, valid node below it does. A document
      // read just now shows its new children.
      const LinkRecord& record = table_[node];
      if (row != 0 && record.Parsed && record.Validated == Validation::Valid)
        rows_.SetExpanded(row, readBefore ? !rows_.Expanded(row) : true);
      remoteLeftUnread =
          !record.Protocol.empty() && !record.Parsed && levelMode() == TraversalMode::Local;
      drawTreeMarkers();
    }
    run_->showFinalStatus();
    if (remoteLeftUnread) port_->setStatus(kRemoteInLocalMode);
  });
}

void MainWindow::onCheckRemoteLinksClicked() {
  if (!treeShown_) return;
  run_->whileBusy(
      [this] {
        LinkCheckSettings settings;
        remoteCheck_->Run(
            table_, settings, [this](int32_t node) { return traversal_->RemoteQuery(node); },
            [this] { return traversal_->StopRequested(); });
        traversal_->ClearStopRequest();
        refreshTree();
        showNodeDetail(selectedNode());
      },
      false);
}

// ---- Tree events.

void MainWindow::onTreeClicked() {
  if (treeShown_) showNodeDetail(selectedNode());
}

void MainWindow::onTreeKeyMoved() {
  if (!treeShown_) return;
  // The detail follows the selection that the key moved, then the scroll bar is set from that same
  // selection.
  showNodeDetail(selectedNode());
  linkTree_->setScrollValueFromSelection();
}

void MainWindow::onTreeRightClicked() {
  if (!treeShown_) return;
  // The press has selected the row under the pointer: show what is acted on.
  showNodeDetail(selectedNode());
  invokeEditorForSelection();
}

}  // namespace velquin::webtrail
