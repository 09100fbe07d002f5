/*
 * Turns a finished comparison, or the fault that prevented one, into text. ComparisonGroups fixes
 * the order and labels of the four groups, and ComparisonText walks that list to append a block
 * per target.
 */
#include "webtrail/engine/snapshots/comparison_report.h"

#include "webtrail/engine/snapshots/target_blocks.h"

namespace velquin::webtrail {

// Each group refers to a vector inside comparison and copies nothing, so comparison must outlive
// the returned list.
std::vector<ComparisonGroup> ComparisonGroups(const SnapshotComparison& comparison) {
  return {
      {"BROKEN  ", "broken", "Became broken", comparison.broken},
      {"REPAIRED  ", "repaired", "Repaired", comparison.repaired},
      {"APPEARED  ", "appeared", "Appeared", comparison.appeared},
      {"DISAPPEARED  ", "disappeared", "Disappeared", comparison.disappeared},
  };
}

std::string ComparisonText(const SnapshotComparison& comparison) {
  std::string out;
  for (const ComparisonGroup& group : ComparisonGroups(comparison)) {
    for (const ComparedTarget& target : group.targets) {
      AppendTargetBlock(out, group.label, target.target, target.linkedFrom);
    }
  }
  return out;
}

std::string ComparisonSummary(const SnapshotComparison& comparison) {
  return std::to_string(comparison.broken.size()) + " became broken, " +
         std::to_string(comparison.repaired.size()) + " repaired, " +
         std::to_string(comparison.appeared.size()) + " appeared, " +
         std::to_string(comparison.disappeared.size()) + " disappeared";
}

std::string SnapshotFaultText(const SnapshotFault& fault) {
  if (fault.line == 0) return "cannot read the snapshot " + fault.file + ": " + fault.text;
  return fault.file + ", line " + std::to_string(fault.line) + ": " + fault.text;
}

}  // namespace velquin::webtrail
