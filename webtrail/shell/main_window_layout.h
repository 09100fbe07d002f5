#pragma once
// Where the main window's controls stand, in twips: the design geometry, and
// the places the resize rules give for an inner size. No window code: the
// window converts to pixels and moves its widgets.

namespace velquin::webtrail {

struct TwipRect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool operator==(const TwipRect&) const = default;
};

// The window's outer size may not go below this.
inline constexpr int kMinimumWindowWidth = 8000;
inline constexpr int kMinimumWindowHeight = 6000;
// The design size and place of the window.
inline constexpr TwipRect kDesignWindow{855, 2025, 8310, 6420};
// The tree is never narrower.
inline constexpr int kMinimumTreeWidth = 4000;

struct MainWindowLayout {
  TwipRect pnlToolBar;
  // The six toolbar buttons, from the left: cmdSnapshot, cmdPrint,
  // cmdRunApp, cmdLinks, cmdView, cmdReLoad (inside pnlToolBar).
  TwipRect toolButtons[6];
  TwipRect lblDirectory, cbxDataDirectory, cmdBrowse;
  TwipRect lblRootURL, filFileSel;
  TwipRect fraSelection, optHTML, optALLFiles;  // the options inside the frame
  TwipRect lblLinkTree, outLinkTree, vscLinkTree;
  TwipRect picLinkBrowser;
  TwipRect pnlDetail, lblLinkInfo;
  TwipRect lblDetailName, lblDetailSize, lblDetailCreated, lblDetailEditor, lblDetailLocation;
  TwipRect picDetail;
  TwipRect pnlStatus, cmdStop, pnlLevelMode;
  // The count of links read while a traversal or expansion runs: at the
  // status panel's right end, left of the stop button.
  TwipRect lblLinksRead;
  TwipRect chkRetFindBroken;
};

// The controls as designed.
MainWindowLayout DesignLayout();

// The places after a resize to an inner (client) size. Controls whose place
// the rules do not set keep their design place.
MainWindowLayout ResizedLayout(int innerWidth, int innerHeight);

}  // namespace velquin::webtrail
