#pragma once
// Webtrail's own pictures, built into the program. The toolbar pictures are
// drawn for 24 pixels; the stop button, the markers, the tree pictures and
// the recall window's icon for 16; the program icon for 16 and 32 and more.
// Each is sharp at its size and at twice its size.

#include <QIcon>
#include <QString>
#include <string>

namespace velquin::webtrail {

enum class WebtrailIcon {
  Snapshot,
  Print,
  RunEditor,
  FindBroken,
  Preferences,
  Reload,
  Stop,
  MarkBroken,
  MarkRemote,
  MarkEditor,
  TreeClosed,
  TreeOpen,
  TreeLeaf,
  Program,
  Recall,
};

inline constexpr WebtrailIcon kAllWebtrailIcons[] = {
    WebtrailIcon::Snapshot,   WebtrailIcon::Print,       WebtrailIcon::RunEditor,
    WebtrailIcon::FindBroken, WebtrailIcon::Preferences, WebtrailIcon::Reload,
    WebtrailIcon::Stop,       WebtrailIcon::MarkBroken,  WebtrailIcon::MarkRemote,
    WebtrailIcon::MarkEditor, WebtrailIcon::TreeClosed,  WebtrailIcon::TreeOpen,
    WebtrailIcon::TreeLeaf,   WebtrailIcon::Program,     WebtrailIcon::Recall,
};

// The picture's resource path, ":/webtrail/icons/<name>.svg": it can stand
// wherever a picture file name is taken (the tree pictures of a view file).
QString IconPath(WebtrailIcon icon);
// The pixel size the picture is drawn for.
int IconDesignSize(WebtrailIcon icon);
// The picture as an icon; the program icon takes its small drawing at 16
// pixels and its large one above.
QIcon LoadIcon(WebtrailIcon icon);
// The desktop icon theme's picture for a command (the toolbar's, the stop
// button's) where the theme has one, else the picture of LoadIcon.
QIcon ThemedIcon(WebtrailIcon icon);

// A picture file the user names (a tree picture, a mapped icon), null when
// the file cannot be read as a picture.
QIcon IconFromFile(const std::string& path);
// The marker of a row whose extension has an editor mapped: the mapping's
// icon file, or the editor marker when it names none that can be read.
QIcon EditorMarkPicture(const std::string& iconFile);

}  // namespace velquin::webtrail
