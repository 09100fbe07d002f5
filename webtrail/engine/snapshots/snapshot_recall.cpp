/*
 * Turns a saved snapshot back into text. RecallLines takes the file's time from SnapshotSavedTime
 * for the header, then passes a callback to ReadRecallRecords, which fills one SnapshotRecord
 * block after block and hands it on with its line from RecallRecordText. A failure travels back as
 * a SnapshotReadError, and the records given before it stay with the caller.
 */
#include "webtrail/engine/snapshots/snapshot_recall.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/date_text.h"
#include "platform/error_codes.h"
#include "platform/number_text.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/tree/link_record.h"

namespace velquin::webtrail {

std::string RecallHeaderLine(const std::string& path, std::time_t saved) {
  return "Snapshot of Link Tree saved as " + path + " Saved: " + GeneralDateText(saved);
}

std::string RecallRecordText(const SnapshotRecord& record) {
  std::string text;
  // A Level of 3 gives " . . ."; 1000 gives 1000 marks and no brackets, 1001 the same marks and "
  // [1001]"; zero or below gives none.
  for (int32_t level = 0; level < record.Level && level < kMostLevelMarks; ++level) text += " .";
  if (record.Level > kMostLevelMarks) text += " [" + std::to_string(record.Level) + "]";
  text += record.Protocol;
  text += record.Host;
  text += record.Location;
  if (record.Name != kDefaultDocument) text += record.Name;
  if (record.Size > 0) text += PrintNumberText(record.Size);
  text += record.Created;
  text += record.Validated;
  return text;
}

std::string SnapshotReadErrorMessage(const SnapshotReadError& error, const std::string& path) {
  std::string message =
      "ERROR " + std::to_string(error.code) + ": " + SnapshotErrorText(error.code);
  if (error.line > 0) return message + " (line " + std::to_string(error.line) + " of " + path + ")";
  return message + " (" + path + ")";
}

SnapshotReadError SnapshotSavedTime(const std::string& path, std::time_t& saved) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {ErrorCodeForPath(errno, path), 0};
  saved = st.st_mtime;
  return {};
}

SnapshotReadError ReadRecallRecords(
    const std::string& path,
    const std::function<void(const SnapshotRecord& record, const std::string& text)>& onRecord,
    int64_t mostRecords, uint64_t mostBytes) {
  TextLineReader file;
  file.SetMostBytes(mostBytes);
  if (int code = OpenSnapshot(file, path)) return {code, 0};
  SnapshotRecord record;
  for (int64_t records = 0; !file.AtEnd(); ++records) {
    // Tested before the next block is read, so a file of exactly mostRecords records leaves the
    // loop at its end without an error.
    if (mostRecords > 0 && records == mostRecords) return {kErrRowsNotShown, file.LineNumber()};
    int code = ReadSnapshotRecord(file, record, kSnapshotBlockLines);
    // The file ends inside its last block: the block is shown as far as it goes.
    if (code == kErrBlockNotEnded && file.AtEnd() && file.Error() == 0) code = 0;
    if (code != 0) return {code, file.LineNumber()};
    // The callback gets the shared record buffer, which the next block overwrites; whoever keeps a
    // record must copy it.
    onRecord(record, RecallRecordText(record));
  }
  if (int code = file.Error()) return {code, file.LineNumber()};
  return {};
}

SnapshotReadError RecallLines(const std::string& path, std::vector<std::string>& lines) {
  std::time_t saved = 0;
  // A failure here returns before lines is cleared, so the caller's old lines stay.
  if (SnapshotReadError error = SnapshotSavedTime(path, saved)) return error;
  lines.clear();
  lines.push_back(RecallHeaderLine(path, saved));
  return ReadRecallRecords(path, [&lines](const SnapshotRecord&, const std::string& text) {
    // Each record starts a new line; the first one leaves an empty line
    // under the header.
    if (lines.size() == 1) lines.emplace_back();
    lines.push_back(text);
  });
}

}  // namespace velquin::webtrail
