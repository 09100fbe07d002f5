// Comparing two snapshots of any bytes: the comparison ends; when both are
// read, the four groups are disjoint and each names a target once; a file
// compared with itself shows no change.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "fuzz/fuzz_support.h"
#include "webtrail/engine/snapshots/snapshot_compare.h"

using namespace velquin::webtrail;
using velquin::fuzz::InputFile;

namespace {

// Adds each target of group to seen; false when one was there already.
bool AddEach(const std::vector<ComparedTarget>& group, std::set<std::string>& seen) {
  for (const ComparedTarget& target : group) {
    if (!seen.insert(target.target).second) return false;
    const std::set<std::string> documents(target.linkedFrom.begin(), target.linkedFrom.end());
    if (documents.size() != target.linkedFrom.size()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFile olderFile, newerFile;
  const std::string_view bytes = velquin::fuzz::Bytes(data, size);
  // The first byte says where the older snapshot ends and the newer begins.
  const size_t split = bytes.empty() ? 0 : 1 + (static_cast<uint8_t>(bytes[0]) * (size - 1)) / 255;
  const std::string& older = olderFile.Hold(bytes.substr(bytes.empty() ? 0 : 1, split - 1));
  const std::string& newer = newerFile.Hold(bytes.substr(split));

  SnapshotComparison comparison;
  SnapshotFault fault;
  if (!CompareSnapshots(older, newer, comparison, fault)) {
    FUZZ_CHECK(fault.file == older || fault.file == newer);
    FUZZ_CHECK(!fault.text.empty());
    FUZZ_CHECK(fault.line >= 0 && static_cast<size_t>(fault.line) <= size + 1);
  } else {
    std::set<std::string> seen;
    FUZZ_CHECK(AddEach(comparison.broken, seen));
    FUZZ_CHECK(AddEach(comparison.repaired, seen));
    FUZZ_CHECK(AddEach(comparison.appeared, seen));
    FUZZ_CHECK(AddEach(comparison.disappeared, seen));
  }

  SnapshotComparison same;
  if (CompareSnapshots(newer, newer, same, fault)) {
    FUZZ_CHECK(same.broken.empty() && same.repaired.empty() && same.appeared.empty() &&
               same.disappeared.empty());
  }
  return 0;
}
