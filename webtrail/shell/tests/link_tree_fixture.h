#pragma once
// A link tree on a window of its own, over rows and nodes made by hand:
// the pieces the main window gives the tree widget.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>

#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"
#include "webtrail/shell/link_tree.h"
#include "webtrail/shell/link_tree_markers.h"
#include "webtrail/shell/link_tree_model.h"
#include "webtrail/shell/link_tree_view.h"

namespace velquin::webtrail::testing {

class LinkTreeFixture {
 public:
  LinkTreeFixture() {
    table.SetMaxLinks(2000000);
    table.Reset();
    table[0].Name = "index.htm";
    table[0].Location = "/srv/site/";
    table[0].Validated = Validation::Valid;
    table[0].Parsed = true;
    rows.AddRow("index.htm");
    rows.SetNode(0, 0);
    rows.SetExpanded(0, true);
    rows.SetSelectedRow(0);
    window.resize(800, 600);
    tree = std::make_unique<LinkTree>(rows, table, map, &window);
  }

  // Adds a node below parentRow's last descendant; rows are expanded as a
  // traversal leaves them. Returns the new row.
  int AddLink(int parentRow, const std::string& name, Validation validated = Validation::Valid,
              const std::string& protocol = "") {
    table.EnsureCapacity(table.HighestNode() + 1);
    const int32_t node = table.AddNode();
    LinkRecord& record = table[node];
    const LinkRecord& parent = table[rows.Node(parentRow)];
    record.Name = name;
    record.Location = protocol.empty() ? parent.Location : "/";
    record.Protocol = protocol;
    record.Host = protocol.empty() ? "" : "www.example.org";
    record.Validated = validated;
    record.Parent = rows.Node(parentRow);
    record.Level = parent.Level + 1;
    const int at = rows.SubtreeEnd(parentRow);
    rows.AddRow(protocol.empty() ? name : "[" + name + "]", at);
    rows.SetNode(at, node);
    rows.SetIndent(at, rows.Indent(parentRow) + 1);
    rows.SetExpanded(parentRow, true);
    return at;
  }

  // Places the tree so that exactly rowsShown whole rows fit, shows the
  // window and lets pending changes in.
  void Show(int rowsShown) {
    LinkTreeView* view = tree->tree();
    const int frame = view->frameWidth();
    view->setGeometry(94, 40, 300, rowsShown * tree->rowHeight() + 2 * frame);
    tree->scrollBar()->setGeometry(94 + 300 - 17, 40, 17, view->height());
    window.show();
    Settle();
  }

  // Runs the event loop until the model has taken every change in.
  void Settle() {
    QApplication::processEvents();
    tree->model()->refresh();
    QApplication::processEvents();
  }

  // A picture file of one colour, 16 pixels square, in dir.
  static QString WritePicture(const QTemporaryDir& dir, const QString& name,
                              Qt::GlobalColor colour) {
    const QString path = dir.filePath(name);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture.save(path) ? path : QString();
  }

  LinkTable table;
  OutlineRows rows;
  ExtensionMap map;
  QWidget window;
  std::unique_ptr<LinkTree> tree;
};

}  // namespace velquin::webtrail::testing

// Readable QStrings in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
