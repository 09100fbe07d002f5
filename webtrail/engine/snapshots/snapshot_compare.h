#pragma once
// Compares two snapshots of one site by link target: which targets became
// broken, which were repaired, which appeared and which disappeared, each
// with the documents that link to it.
//
// A target is a row's protocol, host, location and name (as TargetText
// names them, local paths relative to the root row's folder, so that two
// checkouts of one site compare alike). A target that several rows repeat
// counts once, broken when any of its rows is. A row's linking document is
// the target of its parent row, the nearest earlier row whose level is one
// less.

#include <cstdint>
#include <string>
#include <vector>

namespace velquin::webtrail {

struct ComparedTarget {
  std::string target;
  std::vector<std::string> linkedFrom;  // each document once, in row order
};

// The groups are disjoint. A target that is new and broken counts as broken;
// one that was broken and is gone counts as disappeared.
// Broken, repaired and appeared targets come in the newer snapshot's row
// order with its linking documents; disappeared ones in the older one's.
struct SnapshotComparison {
  std::vector<ComparedTarget> broken;
  std::vector<ComparedTarget> repaired;
  std::vector<ComparedTarget> appeared;
  std::vector<ComparedTarget> disappeared;
};

// Why a snapshot could not be compared.
struct SnapshotFault {
  std::string file;
  int64_t line = 0;  // 0 when the file as a whole cannot be read
  std::string text;
};

// Reads both files with the snapshot reader. False, with fault set, when one
// cannot be read or is no snapshot: a value the reader refuses, or a block
// that does not have the eleven lines the writer writes.
bool CompareSnapshots(const std::string& older, const std::string& newer,
                      SnapshotComparison& comparison, SnapshotFault& fault);

}  // namespace velquin::webtrail
