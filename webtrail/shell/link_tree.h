#pragma once
// The link tree of the main window: the outline outLinkTree, a view of the
// engine's OutlineRows (the rows stay in the engine, a thin Qt model adapts
// them), its scroll bar vscLinkTree, the marker columns imgBroken, imgLocRem
// and imgEditor left of the tree, and the link detail texts it puts into
// the window's labels.
//
// The window places the tree and the scroll bar (their geometry is the
// window's); the marker columns follow the tree by themselves, at 200, 600
// and 1000 twips from the left of the tree's parent. The scroll bar's range
// and the markers follow the rows as they change, the tree as it scrolls and
// is resized; the calls named after the window's routines apply them at once.

#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/user_interaction.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/node_detail.h"
#include "webtrail/engine/tree/outline_rows.h"
#include "webtrail/engine/tree/tree_display.h"

class QIcon;
class QLabel;
class QScrollBar;
class QWidget;

namespace velquin::webtrail {

class LinkTreeModel;
class LinkTreeView;
class LinkTreeMarkerColumn;

// The window's labels that the detail fills; any may be null.
struct LinkDetailLabels {
  QLabel* name = nullptr;       // lblDetailName
  QLabel* size = nullptr;       // lblDetailSize
  QLabel* created = nullptr;    // lblDetailCreated
  QLabel* editor = nullptr;     // lblDetailEditor
  QLabel* location = nullptr;   // lblDetailLocation
  QLabel* picture = nullptr;    // picDetail: the icon mapped to the node
  QLabel* linkTree = nullptr;   // lblLinkTree: "Link Tree [Level: ... Item: .../...]"
  QLabel* viewPanel = nullptr;  // pnlDetail: "View: " and the view file's title
};

// The three tree picture files, closed, open and leaf; an empty or
// unreadable one keeps the built-in picture.
using TreePictureFiles = std::array<std::string, 3>;

class LinkTree : public QObject {
  Q_OBJECT

 public:
  // The widgets are made as children of parent, the tree's future parent;
  // the link tree itself belongs to the caller and must go before the rows.
  LinkTree(OutlineRows& rows, const LinkTable& table, const ExtensionMap& map, QWidget* parent);
  ~LinkTree() override;

  LinkTreeView* tree() const;                            // outLinkTree
  QScrollBar* scrollBar() const;                         // vscLinkTree
  LinkTreeMarkerColumn* markerColumn(int column) const;  // 0 imgBroken, 1 imgLocRem, 2 imgEditor
  LinkTreeModel* model() const;

  // ShowNodeDetail yields through ui first and does nothing once a stop
  // has been requested. Without a pump it neither yields nor stops.
  void setEventPump(UserInteraction* ui, std::function<bool()> stopRequested);

  // The desktop's font: the tree takes it unless a view file names another
  // (the design's "Arial" of 13.5 points stood larger than the rest).
  static QFont defaultTreeFont();
  QFont treeFont() const;
  // The tree's font (rows are measured with it); ApplyTreeFont.
  void applyTreeFont(const QFont& font);
  // SetTreeStyle: the first option set decides, none leaves the style.
  void setTreeStyle(const TreeStyleOptions& options);
  // SetTreePictures.
  void setTreePictures(const TreePictureFiles& files);

  // The height of the text "Testing" in the tree's font, in pixels: one row.
  int rowHeight() const;
  // Whole rows that fit in the tree.
  int rowsPerPage() const;

  // SetTreeScrollBar: maximum = visible rows - rows per page (not below 0),
  // small step 1, large step one page, shown only when the maximum is not 0.
  void setTreeScrollBar();
  // After Up, Down, Page Up or Page Down: the scroll bar's value from the
  // selected row's place among the visible rows.
  void setScrollValueFromSelection();
  // DrawTreeMarkers: markers for the rows shown, from now on following the
  // tree; the broken marker only when showBroken.
  void drawTreeMarkers(bool showBroken);
  // HideTreeMarkers: none shown until the next drawTreeMarkers.
  void hideTreeMarkers();

  void setDetailLabels(const LinkDetailLabels& labels);
  // ShowNodeDetail: the detail lines, picture and "Link Tree [...]" label
  // for node, the tree style from the options, and "View: " + the view
  // file's title when that is not empty.
  void showNodeDetail(int32_t node, const DetailChoices& choices, const TreeStyleOptions& style,
                      const QString& viewFileTitle);
  // ShowLocationDetail: the location label alone, with the node's note (the
  // result of a remote check) on a line of its own below.
  void showLocationDetail(int32_t node, bool showLocation);
  // The note of a node ("404 Not Found"), empty for none.
  void setNodeNotes(std::function<std::string(int32_t node)> notes);
  // The tree's part of ResetView: no rows, the detail labels and picture
  // empty, no markers.
  void resetView();

 signals:
  // Selection changed by a click of the left button.
  void rowClicked(int row);
  void rowDoubleClicked(int row);
  // Told after the row's picture was set as expanding and collapsing set it,
  // for every change of a row's expanded flag, the program's own included.
  void rowExpanded(int row);
  void rowCollapsed(int row);
  // Qt::Key_Up, Key_Down, Key_PageUp, Key_PageDown, Key_Home or Key_End,
  // after the selection moved.
  void navigationKeyPressed(int key);
  // The right button went down over the tree, after the row under it was selected.
  void rightButtonPressed(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void syncScrollBar();
  void placeColumns();
  void placeMarkers();
  QIcon mappedIcon(const LinkRecord& node);
  // A row's level and markers in words, for a screen reader.
  QString rowDescription(int row) const;
  void onExpandedChanged(int row);
  // A tree disabled while busy gets back the focus that disabling took.
  void followFocusThroughDisable();

  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace velquin::webtrail
