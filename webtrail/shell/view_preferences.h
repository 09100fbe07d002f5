#pragma once
// What the preferences dialog's controls stand for, as plain values that the
// window and the engine read: which detail lines are filled, the broken-link
// marker, editor mappings, the traversal mode, the tree's style and font,
// the link time-out and the view file shown. A default-made value holds the
// state a view reset gives.

#include <array>
#include <string>

#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

inline constexpr const char* kDefaultViewFile = "default.lnk";

struct TreeFont {
  std::string name = "Arial";
  double pointSize = 13.5;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

struct ViewPreferences {
  // Detail lines (chkName, chkLocation, chkFileSize, chkFileCreated).
  bool showName = true;
  bool showLocation = true;
  bool showFileSize = false;
  bool showFileCreated = false;
  // Broken-link markers beside the tree (chkBrokenFlag).
  bool showBrokenFlag = true;
  // chkEditorMapping.
  bool editorMapping = true;
  // optLocal set: remote links are not opened; optRemote is its opposite.
  bool localOnly = true;
  // optSimple, optTreeLines, optPictures: the one that is set.
  OutlineStyle treeStyle = OutlineStyle::LinesPicturesAndText;
  // txtTimeOut, in seconds: the longest wait for a remote server.
  int linkTimeOutSeconds = 60;
  // The most links a traversal reads, the root among them ("MaxLinks" of the
  // view file's Main section); 0 for no limit, as a new view has.
  int32_t linkLimit = 0;
  TreeFont treeFont;
  // Picture files for closed, open and leaf rows; empty for the built-in
  // pictures.
  std::array<std::string, 3> treePictures;
  // The file title of the view file last opened (dlgViewGet); empty until
  // one is opened.
  std::string viewFileTitle;

  TraversalMode traversalMode() const {
    return localOnly ? TraversalMode::Local : TraversalMode::Remote;
  }
};

}  // namespace velquin::webtrail
