// The main window's link tree: the tree widget placed in the window, its
// events, and the detail, scroll bar and markers it shows for the window.
#include <QLabel>
#include <QScrollBar>

#include "platform/qt/busy_pointer.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/shell/link_tree.h"
#include "webtrail/shell/link_tree_model.h"
#include "webtrail/shell/link_tree_view.h"
#include "webtrail/shell/main_window.h"

namespace velquin::webtrail {
namespace {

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

void MainWindow::buildTree(QWidget* client) {
  linkTree_ = std::make_unique<LinkTree>(rows_, table_, map_, client);
  linkTreeView_ = linkTree_->tree();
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
}

void MainWindow::giveTreeItsLabels() {
  linkTree_->setDetailLabels({detailNameLabel_, detailSizeLabel_, detailCreatedLabel_,
                              detailEditorLabel_, detailLocationLabel_, detailPicture_,
                              linkTreeLabel_, viewPanel_});
}

void MainWindow::placeTree(const MainWindowLayout& l) {
  PlaceInTwips(linkTreeView_, l.outLinkTree.left, l.outLinkTree.top, l.outLinkTree.width,
               l.outLinkTree.height);
  QScrollBar* bar = linkTree_->scrollBar();
  PlaceInTwips(bar, l.vscLinkTree.left, l.vscLinkTree.top, l.vscLinkTree.width,
               l.vscLinkTree.height);
  bar->raise();
}

void MainWindow::resetTreeView() {
  linkTree_->resetView();
  // The preferences show the tree's font as it is.
  const QFont font = linkTree_->treeFont();
  preferences_.treeFont.name = FromQString(font.family());
  preferences_.treeFont.pointSize = font.pointSizeF();
  linkTree_->setTreeStyle(StyleOptions(preferences_));
  linkTree_->setTreePictures(preferences_.treePictures);
}

void MainWindow::clearTree() { rows_.Clear(); }

void MainWindow::setTreeEnabled(bool enabled) {
  linkTreeView_->setEnabled(enabled);
  linkTree_->scrollBar()->setEnabled(enabled);
}

void MainWindow::focusTree() { linkTreeView_->setFocus(); }

void MainWindow::showNodeDetail(int32_t node) {
  if (node < 0) return;
  linkTree_->showNodeDetail(node, Choices(preferences_), StyleOptions(preferences_),
                            ToQString(preferences_.viewFileTitle));
}

void MainWindow::setTreeScrollBar() { linkTree_->setTreeScrollBar(); }

void MainWindow::setTreeScrollValue(int value) { linkTree_->scrollBar()->setValue(value); }

void MainWindow::drawTreeMarkers() { linkTree_->drawTreeMarkers(preferences_.showBrokenFlag); }

void MainWindow::hideTreeMarkers() { linkTree_->hideTreeMarkers(); }

void MainWindow::refreshTree() {
  setTreeScrollBar();
  drawTreeMarkers();
}

void MainWindow::onTreeKeyMoved() {
  if (!treeShown_) return;
  showNodeDetail(selectedNode());
  linkTree_->setScrollValueFromSelection();
}

}  // namespace velquin::webtrail
