// Recalling a snapshot of any bytes: the reading ends with no code but the
// documented ones, the header comes first, and every line of the picture
// is one line, no longer than what it shows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/error_codes.h"
#include "webtrail/engine/snapshots/snapshot_recall.h"

using namespace velquin::webtrail;
using velquin::fuzz::InputFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFile input;
  const std::string& path = input.Hold(velquin::fuzz::Bytes(data, size));
  std::vector<std::string> lines;
  const SnapshotReadError error = RecallLines(path, lines);
  if (error) {
    FUZZ_CHECK(error.code == kErrOverflow || error.code == kErrTypeMismatch ||
               error.code == velquin::kErrLineTooLong || error.code == kErrBlockNotEnded);
    FUZZ_CHECK(error.line >= 1 && static_cast<size_t>(error.line) <= size);
    FUZZ_CHECK(!SnapshotReadErrorMessage(error, path).empty());
  }
  FUZZ_CHECK(!lines.empty());
  FUZZ_CHECK(lines.front().rfind("Snapshot of Link Tree saved as " + path + " Saved: ", 0) == 0);
  // Each record but the last ends with a Parsed line ("Parsed=0" at least);
  // its picture shows at most the marks of its level, five texts of the
  // file and its numbers.
  FUZZ_CHECK(lines.size() <= 3 + size / 8);
  for (size_t i = 1; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(lines[i].size() <= 2 * kMostLevelMarks + 64 + 5 * size);
  }
  return 0;
}
