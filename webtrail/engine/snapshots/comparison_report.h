#pragma once
// The words of a snapshot comparison, shared by `webtrail --compare` and the
// Compare Pictures window: its four groups in order, their text blocks, the
// summary line, and what is wrong with a file that could not be compared.

#include <string>
#include <vector>

#include "webtrail/engine/snapshots/snapshot_compare.h"

namespace velquin::webtrail {

struct ComparisonGroup {
  const char* label;    // of the text blocks: "BROKEN  "
  const char* key;      // of the JSON form: "broken"
  const char* heading;  // of the window: "Became broken"
  const std::vector<ComparedTarget>& targets;
};

// Became broken, repaired, appeared, disappeared.
std::vector<ComparisonGroup> ComparisonGroups(const SnapshotComparison& comparison);

// One block per target, group after group:
//   BROKEN  docs/old.html
//     linked from index.html
std::string ComparisonText(const SnapshotComparison& comparison);

// "B became broken, R repaired, A appeared, D disappeared".
std::string ComparisonSummary(const SnapshotComparison& comparison);

// "FILE, line N: what is wrong", or "cannot read the snapshot FILE: ERROR
// 53: File not found" for a file that cannot be read at all.
std::string SnapshotFaultText(const SnapshotFault& fault);

}  // namespace velquin::webtrail
