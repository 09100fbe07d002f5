#include "webtrail/shell/main_window_layout.h"

#include <algorithm>

namespace velquin::webtrail {
namespace {

constexpr int kLinksReadWidth = 1800;

}  // namespace

MainWindowLayout DesignLayout() {
  MainWindowLayout l;
  l.pnlToolBar = {0, 0, 8655, 615};
  for (int i = 0; i < 6; ++i) l.toolButtons[i] = {120 + 600 * i, 60, 495, 495};
  l.lblDirectory = {230, 720, 1335, 255};
  l.cbxDataDirectory = {1560, 720, 3735, 300};
  l.cmdBrowse = {5400, 720, 975, 300};
  l.lblRootURL = {230, 1200, 1335, 255};
  l.filFileSel = {1560, 1200, 3735, 810};
  l.fraSelection = {5400, 1125, 1815, 855};
  l.optHTML = {240, 240, 1335, 255};
  l.optALLFiles = {240, 480, 1335, 315};
  l.lblLinkTree = {1080, 2110, 5655, 255};
  l.outLinkTree = {1080, 2400, 4335, 3615};
  l.vscLinkTree = {5160, 2400, 255, 3615};
  l.picLinkBrowser = {7920, 600, 495, 495};
  l.pnlDetail = {5400, 2400, 2295, 375};
  l.lblLinkInfo = {5400, 2760, 2415, 255};
  l.lblDetailName = {5400, 3000, 2895, 375};
  l.lblDetailSize = {5400, 3600, 2775, 255};
  l.lblDetailCreated = {5400, 3600, 1935, 255};
  l.lblDetailEditor = {5400, 3840, 1935, 375};
  l.lblDetailLocation = {5400, 4080, 2775, 1335};
  l.picDetail = {7440, 3600, 735, 465};
  l.pnlStatus = {0, 6000, 4815, 375};
  l.cmdStop = {4800, 6000, 495, 375};
  l.pnlLevelMode = {5280, 6000, 1335, 375};
  l.lblLinksRead = {l.cmdStop.left - kLinksReadWidth, 6000, kLinksReadWidth, 375};
  l.chkRetFindBroken = {2880, 6600, 1695, 255};
  return l;
}

MainWindowLayout ResizedLayout(int w, int h) {
  MainWindowLayout l = DesignLayout();
  l.pnlToolBar.width = w;

  l.lblDirectory.left = 50;
  TwipRect& combo = l.cbxDataDirectory;
  combo.top = l.lblDirectory.top - 20;
  combo.left = l.lblDirectory.right() + 20;
  combo.width = w - combo.left - l.pnlDetail.width - 100;

  l.lblRootURL.left = l.lblDirectory.left;
  l.filFileSel.top = l.lblRootURL.top - 20;
  l.filFileSel.left = l.lblRootURL.right() + 20;
  l.filFileSel.width = combo.width;

  l.cmdBrowse.left = combo.right() + 50;
  l.cmdBrowse.top = combo.top;
  l.fraSelection.left = l.cmdBrowse.left;
  l.fraSelection.width = l.pnlDetail.width;
  // The options take the frame's width, so that their captions show whole.
  l.optHTML.width = l.fraSelection.width - l.optHTML.left - 60;
  l.optALLFiles.width = l.fraSelection.width - l.optALLFiles.left - 60;
  // The program picture keeps its distance to the right edge, above the
  // filter frame, instead of standing where the wider combo box now is.
  l.picLinkBrowser.left = w - l.picLinkBrowser.width - 100;

  TwipRect& tree = l.outLinkTree;
  tree.left = l.filFileSel.left;
  tree.width = std::max(combo.width, kMinimumTreeWidth);
  tree.height = std::max(0, h - tree.top - l.pnlStatus.height - 10);
  l.lblLinkTree.left = tree.left;

  l.vscLinkTree.top = tree.top;
  l.vscLinkTree.height = tree.height;
  l.vscLinkTree.left = tree.right() - l.vscLinkTree.width;

  l.pnlStatus.width = w - l.pnlLevelMode.width;
  l.pnlStatus.top = h - l.pnlStatus.height;
  l.cmdStop.left = l.pnlStatus.right() - l.cmdStop.width;
  l.cmdStop.top = l.pnlStatus.top;
  l.pnlLevelMode.left = l.pnlStatus.right();
  l.pnlLevelMode.top = l.pnlStatus.top;
  l.lblLinksRead.left = l.cmdStop.left - l.lblLinksRead.width;
  l.lblLinksRead.top = l.pnlStatus.top;

  l.pnlDetail.left = tree.right() + 50;
  l.pnlDetail.top = tree.top;
  l.lblLinkInfo.top = l.pnlDetail.bottom() + 200;
  l.lblLinkInfo.left = l.pnlDetail.left;

  // The detail lines end 100 inside the right edge (measured from the
  // tree's right, not from the window's left, they would run past it and
  // take the picture out of sight); the editor line leaves room for the
  // picture at its right.
  const int detailLeft = l.lblLinkInfo.left;
  const int detailWidth = std::max(0, w - detailLeft - 100);
  l.lblDetailName = {detailLeft, l.lblLinkInfo.bottom() + 100, detailWidth, l.lblDetailName.height};
  l.lblDetailSize = {detailLeft, l.lblDetailName.bottom() + 50, detailWidth,
                     l.lblDetailSize.height};
  l.lblDetailCreated = {detailLeft, l.lblDetailSize.bottom() + 50, detailWidth,
                        l.lblDetailCreated.height};
  l.lblDetailEditor = {detailLeft, l.lblDetailCreated.bottom() + 50,
                       std::max(0, detailWidth - l.picDetail.width), l.lblDetailEditor.height};
  l.picDetail.left = l.lblDetailEditor.right();
  l.picDetail.top = l.lblDetailEditor.top - 100;
  // The location ends above the status line, which would hide its lower
  // lines in a low window.
  const int locationTop = l.lblDetailEditor.bottom() + 50;
  l.lblDetailLocation = {
      detailLeft, locationTop, detailWidth,
      std::clamp(l.pnlStatus.top - 10 - locationTop, 0, l.lblDetailLocation.height)};
  return l;
}

}  // namespace velquin::webtrail
