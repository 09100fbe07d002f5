/*
 * Compares two snapshots and reports the difference as text or JSON. RunCompareCommand fills one
 * SnapshotComparison, from which the report, the summary line and the exit status are all drawn.
 * The report goes to out in a single write, and a failure to read or write ends with its own
 * status.
 */
#include "webtrail/check/compare_command.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "webtrail/check/json_text.h"
#include "webtrail/engine/snapshots/comparison_report.h"

namespace velquin::webtrail {
namespace {

using Json = nlohmann::ordered_json;

std::string JsonForm(const CompareOptions& options, const SnapshotComparison& comparison) {
  const std::vector<ComparisonGroup> groups = ComparisonGroups(comparison);
  Json counts = Json::object();
  for (const ComparisonGroup& group : groups) counts[group.key] = group.targets.size();
  Json document = {{"older", options.older}, {"newer", options.newer}, {"counts", counts}};
  for (const ComparisonGroup& group : groups) {
    Json list = Json::array();
    for (const ComparedTarget& target : group.targets) {
      list.push_back({{"target", target.target}, {"linked_from", target.linkedFrom}});
    }
    document[group.key] = std::move(list);
  }
  // Has to run once the strings are in and before dump: the replace handler alone would turn bad
  // bytes into U+FFFD, and two different names could then look the same.
  MakeStringsUtf8(document);
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

int RunCompareCommand(const CompareOptions& options, std::FILE* out, std::FILE* err) {
  SnapshotComparison comparison;
  SnapshotFault fault;
  if (!CompareSnapshots(options.older, options.newer, comparison, fault)) {
    std::fprintf(err, "webtrail: %s\n", SnapshotFaultText(fault).c_str());
    return kCompareUnreadable;
  }
  const std::string report = options.format == ReportFormat::Json ? JsonForm(options, comparison)
                                                                  : ComparisonText(comparison);
  const bool written = std::fwrite(report.data(), 1, report.size(), out) == report.size();
  // The flush comes first in the condition so that it runs even after a short write; a full disk
  // may show only here, when buffered bytes leave.
  if (std::fflush(out) != 0 || !written) {
    std::fprintf(err, "webtrail: cannot write the comparison: %s\n", std::strerror(errno));
    return kCompareUnreadable;
  }
  std::fprintf(err, "%s\n", ComparisonSummary(comparison).c_str());
  // Only the broken group decides the status; other differences still give 0.
  return comparison.broken.empty() ? kCompareNothingBroke : kCompareSomethingBroke;
}

}  // namespace velquin::webtrail
