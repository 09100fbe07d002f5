// The text and CSV forms of the check's report, and its summary line.

#include "webtrail/check/report_formats.h"
#include "webtrail/engine/snapshots/target_blocks.h"

namespace velquin::webtrail {
namespace {

// Whether a spreadsheet would take a cell of this text for a formula.
bool LooksLikeFormula(std::string_view field) {
  return !field.empty() &&
         std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

// The fields of one CSV record, RFC 4180 quoting, ended by CR LF. A field a
// spreadsheet would run as a formula ("=1+1.html") gets a leading "'"; a NUL,
// which CSV readers stop at, is written as %00.
void AppendCsvRecord(std::string& out, const std::vector<std::string_view>& fields) {
  std::string withoutNul;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    std::string_view field = fields[i];
    if (field.find('\0') != std::string_view::npos) {
      withoutNul.clear();
      for (char c : field) {
        if (c == '\0') {
          withoutNul += "%00";
        } else {
          withoutNul += c;
        }
      }
      field = withoutNul;
    }
    const bool guarded = LooksLikeFormula(field);
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
      if (guarded) out += '\'';
      out += field;
      continue;
    }
    out += '"';
    if (guarded) out += '\'';
    for (char c : field) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

// " (T targets: G good, B broken, U unchecked)" once remote links were
// checked; empty before.
std::string RemoteTallyText(const CheckReport& report) {
  if (!report.remoteChecked) return {};
  const RemoteTally& tally = report.remoteTally;
  return " (" + std::to_string(report.remote.size()) + " targets: " + std::to_string(tally.good) +
         " good, " + std::to_string(tally.broken) + " broken, " + std::to_string(tally.unchecked) +
         " unchecked)";
}

}  // namespace

std::string TextReport(const CheckReport& report) {
  std::string out;
  for (const ReportedTarget& target : report.broken) {
    AppendTargetBlock(out, "BROKEN  ",
                      target.reason.empty() ? target.target : target.target + ": " + target.reason,
                      target.linkedFrom);
  }
  for (const ReportedTarget& target : report.unreadable) {
    AppendTargetBlock(out, "UNREADABLE ", target.target + ": " + target.reason, target.linkedFrom);
  }
  for (const ReportedTarget& target : report.brokenAnchors) {
    AppendTargetBlock(out, "BROKEN ANCHOR ", target.target, target.linkedFrom);
  }
  return out;
}

std::string CsvReport(const CheckReport& report) {
  std::string out;
  AppendCsvRecord(out, {"kind", "target", "linked_from", "reason"});
  auto rows = [&out](std::string_view kind, const std::vector<ReportedTarget>& targets) {
    for (const ReportedTarget& target : targets) {
      if (target.linkedFrom.empty()) AppendCsvRecord(out, {kind, target.target, "", target.reason});
      for (const std::string& document : target.linkedFrom) {
        AppendCsvRecord(out, {kind, target.target, document, target.reason});
      }
    }
  };
  rows("broken", report.broken);
  rows("unreadable", report.unreadable);
  rows("broken anchor", report.brokenAnchors);
  return out;
}

std::string SummaryLine(const CheckReport& report, const CheckOptions& options) {
  const CheckCounts& counts = report.counts;
  std::string line = std::to_string(counts.nodes) + " nodes, " +
                     std::to_string(counts.brokenLinks) + " broken links to " +
                     std::to_string(report.broken.size()) + " targets, " +
                     std::to_string(counts.remote) + " remote" + RemoteTallyText(report) + ", " +
                     std::to_string(counts.unchecked) + " unchecked";
  if (!report.unreadable.empty()) {
    line += ", " + std::to_string(report.unreadable.size()) + " unreadable";
  }
  if (options.anchors) line += ", " + std::to_string(counts.brokenAnchors) + " broken anchors";
  if (!options.excludes.empty()) line += ", " + std::to_string(counts.excluded) + " excluded";
  return line;
}

}  // namespace velquin::webtrail
