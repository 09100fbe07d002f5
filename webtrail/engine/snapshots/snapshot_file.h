#pragma once
// The snapshot file: a record of the link tree for the user, one block of
// eleven "key=value" lines ended by CR LF for every row, row 0 first, and
// nothing else. Numbers are in the print form (" 5 ", "-1 "). Written as a
// complete new copy renamed into place; read back block by block.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/text_lines.h"
#include "webtrail/engine/html/reading_limits.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_record.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

// Codes of the failures met while reading or writing, beside the file-system
// codes of platform/error_codes.h.
constexpr int kErrOverflow = 6;
constexpr int kErrSubscriptOutOfRange = 9;
constexpr int kErrTypeMismatch = 13;
// ReadSnapshotRecord with a most of lines met none that ends the block.
constexpr int kErrBlockNotEnded = 1002;
// A reading of more rows than its reader shows.
constexpr int kErrRowsNotShown = 1003;

// The lines of a block as the writer writes it.
constexpr int64_t kSnapshotBlockLines = 11;

// The longest line a snapshot reader takes (kErrLineTooLong beyond): a
// Name of the longest link a reader keeps, or a Location that joins one to
// a directory, with its key.
constexpr size_t kLongestSnapshotLine = kLongestLink + (size_t{64} << 10);

// "Overflow", "Type mismatch", ... or the file-system text of the code.
std::string SnapshotErrorText(int code);

// Appends the block of one node; editor is the application mapped to its Name.
void AppendSnapshotBlock(std::string& out, const LinkRecord& node, std::string_view editor);

// Takes the bytes of the snapshot piece by piece; returns 0, or the errno of
// a failure, which ends the writing.
using SnapshotSink = std::function<int(std::string_view bytes)>;

// Writes the block of every row, row 0 first, from the node of the row's
// item data. 0, or the error code of the failure.
int WriteSnapshotBlocks(const OutlineRows& rows, const LinkTable& table, const ExtensionMap& map,
                        const SnapshotSink& sink);

// Writes the snapshot to path as a new copy renamed over any old file, so that
// a failure leaves the old snapshot as it was. 0 when written, else the error
// code (76 for a missing directory, 61, 70, 75, ...).
int WriteSnapshot(const std::string& path, const OutlineRows& rows, const LinkTable& table,
                  const ExtensionMap& map);
// The same onto an open stream (standard output), flushed at the end.
int WriteSnapshotToStream(std::FILE* out, const OutlineRows& rows, const LinkTable& table,
                          const ExtensionMap& map);

// One block as read back; the fields are the system's own names.
struct SnapshotRecord {
  // NOLINTBEGIN(readability-identifier-naming)
  std::string Protocol;  // "http://" for a value naming a known protocol
  std::string Host;
  std::string Location;  // with "/" for every "\" when Host is not empty
  std::string Name;
  std::string Parent;  // as text
  int32_t Level = 0;   // as wide as a node's level, so that every level written reads back
  int32_t Size = 0;
  std::string Created;    // a blank, then the value
  std::string Validated;  // "*BROKEN*" for a broken node, else empty
  int16_t Parsed = 0;
  // NOLINTEND(readability-identifier-naming)

  bool operator==(const SnapshotRecord&) const = default;
};

// Opens the snapshot at path for the readers below, its lines no longer
// than kLongestSnapshotLine. 0, or the error code (53, 76, 70, ...).
int OpenSnapshot(TextLineReader& file, const std::string& path);

// Reads one line of an open snapshot: key and value are the texts before and
// after its first "=", without their trailing blanks (both empty for a line
// without "="). 0, or the error code of a read failure.
int SplitSnapshotLine(TextLineReader& file, std::string& key, std::string& value);

// Reads the next block into record. The record is not cleared first: one
// buffer serves a whole reading, so a key missing from a block keeps the
// value of the block before. Returns after the "Parsed" line or at the end of
// the file; 0, or the code of the error that ends the reading: a Level,
// Size, Validated or Parsed value that is not a whole decimal number as the
// writer writes numbers (" 5 ", "-1 "; "1e3" or "*BROKEN*" is none): 13;
// one outside its field (Level and Size 32 bits, Validated and Parsed 16):
// 6; or a read failure's code. With mostLines above 0, a block
// that has no "Parsed" line among its first mostLines lines, or before the
// end of the file, ends the reading there with kErrBlockNotEnded.
int ReadSnapshotRecord(TextLineReader& file, SnapshotRecord& record, int64_t mostLines = 0);

}  // namespace velquin::webtrail
