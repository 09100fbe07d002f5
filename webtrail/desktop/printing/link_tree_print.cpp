#include "webtrail/desktop/printing/link_tree_print.h"

#include <QIcon>
#include <QMap>
#include <array>

#include "platform/date_text.h"
#include "platform/number_text.h"
#include "platform/qt/busy_pointer.h"
#include "platform/qt/qt_text.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/engine/tree/tree_display.h"

namespace velquin::webtrail {
namespace {

constexpr int kColumnsPerIndent = 4;

// The marker pictures, as the window's marker columns draw them.
class MarkPictures {
 public:
  MarkPictures(const ExtensionMap& map)
      : map_(map),
        broken_(LoadIcon(WebtrailIcon::MarkBroken)),
        remote_(LoadIcon(WebtrailIcon::MarkRemote)) {}

  std::array<QIcon, 3> picturesFor(const LinkRecord& node, const RowMarks& marks) {
    return {marks.broken ? broken_ : QIcon(), marks.remote ? remote_ : QIcon(),
            marks.editor ? editor(node) : QIcon()};
  }

 private:
  const QIcon& editor(const LinkRecord& node) {
    const QString file = ToQString(GetIconForNode(map_, node.Name));
    auto known = editors_.find(file);
    if (known == editors_.end())
      known = editors_.insert(file, EditorMarkPicture(FromQString(file)));
    return known.value();
  }

  const ExtensionMap& map_;
  QIcon broken_, remote_;
  QMap<QString, QIcon> editors_;  // by icon file
};

// Where a page's rows are drawn: the marker columns, then the tree, whose
// level k has its lines at x(k) and its text one "T" further on.
struct RowPlaces {
  double markerSide = 0;  // a marker's square
  double markerStep = 0;  // from one marker column to the next
  double treeLeft = 0;
  double levelWidth = 0;
  double x(int level) const { return treeLeft + level * levelWidth; }
};

RowPlaces PlacesFor(const PrintJob& job) {
  RowPlaces places;
  places.markerSide = job.textHeight() * 0.9;
  places.markerStep = job.textHeight() * 1.2;
  places.treeLeft = 3 * places.markerStep + job.letterWidth();
  places.levelWidth = kColumnsPerIndent * job.columnWidth();
  return places;
}

void PrintRow(PrintJob& job, const RowPlaces& places, const OutlineRows& rows, int32_t row,
              const RowLines* lines, const std::array<QIcon, 3>& marks) {
  const double h = job.textHeight();
  const double w = job.letterWidth();
  job.makeRoomForLine();
  const double y = job.position().y();
  for (size_t column = 0; column < marks.size(); ++column) {
    job.drawPicture(QPointF(column * places.markerStep, y + (h - places.markerSide) / 2),
                    places.markerSide, marks[column]);
  }
  const int level = rows.Indent(row);
  const QPointF at(places.x(level), y);
  if (lines) {
    // Through the row where an ancestor's siblings are still to come.
    for (size_t k = 0; k < lines->throughLevel.size(); ++k) {
      if (!lines->throughLevel[k]) continue;
      const double x = places.x(static_cast<int>(k) + 1);
      job.drawLine(QPointF(x, y), QPointF(x, y + h));
    }
    // Down from the row above; on down when a sibling follows, after the
    // row's own children if it has any.
    if (row > 0) job.drawLine(at, at + QPointF(0, lines->hasLaterSibling ? h : h / 2));
    job.drawLine(at + QPointF(0, h / 2), at + QPointF(w, h / 2));
  }
  // The text starts where the short line ends.
  job.moveTo(QPointF(at.x() + w, y));
  job.printText(rows.Text(row));
  job.endLine();
}

}  // namespace

bool PrintLinkTree(const OutlineRows& rows, const LinkTable& table, const PrintedMarks& marks,
                   PrinterChoice& printers, UserInteraction& ui, std::time_t now) {
  const int32_t visible = rows.VisibleCount();
  ui.setStatus("Printing Link Tree...");
  BusyPointer busy;
  std::unique_ptr<PrintJob> job = printers.startJob(ui, "Webtrail Link Tree");
  if (!job) return false;

  const std::string rootLocation =
      table.HighestNode() >= 0 ? table[0].Location.str() : std::string();
  job->printWrappedLine("Link Tree " + rootLocation + rows.Text(0));
  job->printLine(" Viewed at " + GeneralDateText(now));
  job->printLine("Total Number of Objects: " + PrintNumberText(rows.RowCount()));
  job->printLine("Total Number Visible Objects: " + PrintNumberText(visible));
  job->printLine("");

  const RowPlaces places = PlacesFor(*job);
  const bool withLines = rows.Style() != OutlineStyle::TextOnly;
  MarkPictures pictures(marks.map);
  const int32_t lastRow = rows.RowCount() - 1;
  for (int32_t row = 0; row <= lastRow; ++row) {
    if (!rows.IsVisible(row)) continue;
    const std::vector<RowLines> lines =
        withLines ? TreeLinesOfRows(rows, {row}) : std::vector<RowLines>();
    const int32_t node = rows.Node(row);
    std::array<QIcon, 3> shown;
    if (node >= 0 && node <= table.HighestNode())
      shown =
          pictures.picturesFor(table[node], MarksOfNode(table[node], marks.map, marks.showBroken));
    PrintRow(*job, places, rows, row, withLines ? &lines.front() : nullptr, shown);
  }

  ui.setStatus("Done Printing Link Tree...");
  return FinishPrintJob(*job, ui);
}

}  // namespace velquin::webtrail
