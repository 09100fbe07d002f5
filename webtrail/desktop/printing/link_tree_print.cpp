#include "webtrail/desktop/printing/link_tree_print.h"

#include "platform/date_text.h"
#include "platform/number_text.h"
#include "platform/qt/busy_pointer.h"

namespace velquin::webtrail {
namespace {

constexpr int kColumnsPerIndent = 4;

void PrintRow(PrintJob& job, const OutlineRows& rows, int32_t row, int32_t lastRow) {
  const double h = job.textHeight();
  const double w = job.letterWidth();
  job.makeRoomForLine();
  job.tabToColumn(rows.Indent(row) * kColumnsPerIndent);
  const QPointF at = job.position();
  if (row > 0) {
    // Down from the row above; on to the next row when a sibling follows.
    job.drawLine(at, at + QPointF(0, h / 2));
    if (row != lastRow && rows.Indent(row + 1) == rows.Indent(row))
      job.drawLine(at + QPointF(0, h / 2), at + QPointF(0, h));
  }
  job.drawLine(at + QPointF(0, h / 2), at + QPointF(w, h / 2));
  // The text starts where the short line ends.
  job.moveTo(job.position() - QPointF(0, h / 2));
  job.printText(rows.Text(row));
  job.endLine();
}

}  // namespace

bool PrintLinkTree(const OutlineRows& rows, const LinkTable& table, PrinterChoice& printers,
                   UserInteraction& ui, std::time_t now) {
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

  const int32_t lastRow = rows.RowCount() - 1;
  for (int32_t row = 0; row <= lastRow; ++row)
    if (rows.IsVisible(row)) PrintRow(*job, rows, row, lastRow);

  ui.setStatus("Done Printing Link Tree...");
  return FinishPrintJob(*job, ui);
}

}  // namespace velquin::webtrail
