#pragma once
// The recall picture of a snapshot as text: a header line that names the
// file and when it was saved, and one line per record with its level marks,
// target, size, date and broken mark, ready to be drawn or printed.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "webtrail/engine/snapshots/snapshot_file.h"

namespace velquin::webtrail {

// "Snapshot of Link Tree saved as " + path + " Saved: " + the general date.
std::string RecallHeaderLine(const std::string& path, std::time_t saved);

// The most level marks a record's picture shows: a deeper record shows as
// many and then its level in brackets, so that a line stays short however
// deep the tree.
constexpr int32_t kMostLevelMarks = 1000;

// " ." Level times (at most kMostLevelMarks, then " [Level]"); Protocol,
// Host, Location; Name unless "<default>"; Size in the print form when
// above 0; Created; Validated.
std::string RecallRecordText(const SnapshotRecord& record);

// What went wrong while reading a snapshot: the error code and the number of
// the line at which it happened (0 when the file could not be opened).
struct SnapshotReadError {
  int code = 0;
  int64_t line = 0;
  explicit operator bool() const { return code != 0; }
};

// "ERROR 6: Overflow (line 17 of /path/tree.snp)"; without a line
// "ERROR 53: File not found (/path/tree.snp)".
std::string SnapshotReadErrorMessage(const SnapshotReadError& error, const std::string& path);

// The time the file at path was last changed; the error code when it
// cannot be told.
SnapshotReadError SnapshotSavedTime(const std::string& path, std::time_t& saved);

// The most of a snapshot that a recall reads (1 GiB, some six million rows):
// a longer file shows what comes before and ends with kErrFileTooLarge, so
// that a file without an end (a pipe, /dev/urandom) ends too.
constexpr uint64_t kLongestRecalledSnapshot = uint64_t{1} << 30;

// Reads the snapshot at path record by record (one record buffer for the
// whole reading), giving each record and its text to onRecord. A block whose
// eleven lines hold no Parsed line ends the reading with kErrBlockNotEnded:
// the file is no snapshot (one that ends inside its last block still gives
// that block). With mostRecords above 0, a file of more records ends with
// kErrRowsNotShown after that many; it reads at most mostBytes bytes.
SnapshotReadError ReadRecallRecords(
    const std::string& path,
    const std::function<void(const SnapshotRecord& record, const std::string& text)>& onRecord,
    int64_t mostRecords = 0, uint64_t mostBytes = kLongestRecalledSnapshot);

// The lines that a print of the snapshot at path shows: the header, and
// when there are records an empty line and one line per record.
SnapshotReadError RecallLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace velquin::webtrail
