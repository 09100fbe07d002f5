#include "webtrail/engine/snapshots/snapshot_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/atomic_file.h"
#include "platform/error_codes.h"
#include "platform/number_text.h"
#include "platform/pieces_in_order.h"
#include "platform/text_case.h"
#include "platform/text_edges.h"
#include "webtrail/engine/html/byte_search.h"

namespace velquin::webtrail {
namespace {

// Rows formatted as one piece (about 0.8 MB of a large site's snapshot), on
// a few threads: more would only wait for the disk.
constexpr size_t kRowsPerPiece = 4096;
constexpr int kMostFormattingThreads = 4;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kKnownProtocols = "|http|ftp|file|gopher|";

// The "key=value" lines of one block, written into room made once at the
// end of out for the most that they can take.
class BlockLines {
 public:
  static constexpr size_t kLongestKey = 9;  // "Validated"
  // Room for lines lines whose texts take textBytes together.
  BlockLines(std::string& out, size_t lines, size_t textBytes) : out_(out) {
    const size_t start = out.size();
    out.resize(start + textBytes + lines * (kLongestKey + 1 + kNumberTextRoom + kLineEnd.size()));
    at_ = out.data() + start;
  }
  // A value never spans lines: a line break in it (possible in a link
  // written over two lines) becomes a blank, so that the blocks stay whole;
  // so does a NUL, which no text line carries.
  void Text(std::string_view key, std::string_view value) {
    Key(key);
    char* const begin = at_;
    Put(value);
    if (HasAnyOf(value, '\r', '\n', '\0')) {
      std::replace(begin, at_, '\r', ' ');
      std::replace(begin, at_, '\n', ' ');
      std::replace(begin, at_, '\0', ' ');
    }
    Put(kLineEnd);
  }
  void Number(std::string_view key, int64_t value) {
    Key(key);
    at_ += PutPrintNumberText(at_, value);
    Put(kLineEnd);
  }
  // Gives back the room not taken.
  void Finish() { out_.resize(static_cast<size_t>(at_ - out_.data())); }

 private:
  void Put(std::string_view bytes) {
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  void Key(std::string_view key) {
    Put(key);
    *at_++ = '=';
  }
  std::string& out_;
  char* at_;
};

int FailureErrno(int err) { return err != 0 ? err : EIO; }

// The whole text as a whole decimal number, as the writer writes numbers
// (" 5 ", "-1 "): blanks around it, a sign, digits. 0, kErrTypeMismatch for
// anything else ("1e3", "2.5", "*BROKEN*", ""), or kErrOverflow outside Int.
template <typename Int>
int ConvertWholeNumber(std::string_view text, Int& out) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return kErrTypeMismatch;
  }
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range || value < std::numeric_limits<Int>::min() ||
      value > std::numeric_limits<Int>::max()) {
    return kErrOverflow;
  }
  out = static_cast<Int>(value);
  return 0;
}

// Splits a line of a block at its first "=" into key and value, each
// without the blanks at its end; both empty when there is no "=".
void SplitLine(std::string_view line, std::string_view& key, std::string_view& value) {
  line = WithoutTrailingBlanks(line);
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    key = value = std::string_view();
    return;
  }
  key = WithoutTrailingBlanks(line.substr(0, equals));
  value = line.substr(equals + 1);
}

// The keys of a block ("Editor" among the others, which are skipped),
// told apart by length and first letter before one comparison.
enum class SnapshotKey {
  Other,
  Protocol,
  Host,
  Location,
  Name,
  Level,
  Parent,
  Size,
  Created,
  Validated,
  Parsed
};

SnapshotKey KeyOf(std::string_view key) {
  auto is = [key](std::string_view name, SnapshotKey which) {
    return key == name ? which : SnapshotKey::Other;
  };
  switch (key.size()) {
    case 4:
      if (key[0] == 'H') return is("Host", SnapshotKey::Host);
      if (key[0] == 'N') return is("Name", SnapshotKey::Name);
      return is("Size", SnapshotKey::Size);
    case 5: return is("Level", SnapshotKey::Level);
    case 6:
      if (key[3] == 'e') return is("Parent", SnapshotKey::Parent);
      return is("Parsed", SnapshotKey::Parsed);
    case 7: return is("Created", SnapshotKey::Created);
    case 8:
      if (key[0] == 'P') return is("Protocol", SnapshotKey::Protocol);
      return is("Location", SnapshotKey::Location);
    case 9: return is("Validated", SnapshotKey::Validated);
    default: return SnapshotKey::Other;
  }
}

}  // namespace

std::string SnapshotErrorText(int code) {
  switch (code) {
    case kErrBlockNotEnded: return "Block without end";
    case kErrRowsNotShown: return "More rows than the picture holds";
    case kErrOverflow: return "Overflow";
    case kErrSubscriptOutOfRange: return "Subscript out of range";
    case kErrTypeMismatch: return "Type mismatch";
    default: return ErrorCodeText(code);
  }
}

void AppendSnapshotBlock(std::string& out, const LinkRecord& node, std::string_view editor) {
  constexpr size_t kLines = 11;
  BlockLines lines(out, kLines,
                   node.Protocol.size() + node.Host.size() + node.Location.size() +
                       node.Name.size() + node.Created.size() + editor.size());
  lines.Text("Protocol", node.Protocol);
  lines.Text("Host", node.Host);
  lines.Text("Location", node.Location);
  lines.Text("Name", node.Name);
  lines.Number("Parent", node.Parent);
  lines.Number("Level", node.Level);
  lines.Number("Size", node.Size);
  lines.Text("Created", node.Created);
  lines.Text("Editor", editor);
  lines.Number("Validated", static_cast<int16_t>(node.Validated));
  lines.Number("Parsed", node.Parsed ? -1 : 0);
  lines.Finish();
}

int WriteSnapshotBlocks(const OutlineRows& rows, const LinkTable& table, const ExtensionMap& map,
                        const SnapshotSink& sink) {
  const size_t rowCount = static_cast<size_t>(std::max(rows.RowCount(), 0));
  const size_t pieces = (rowCount + kRowsPerPiece - 1) / kRowsPerPiece;
  auto makePiece = [&](size_t index, std::string& piece) {
    const size_t end = std::min(rowCount, (index + 1) * kRowsPerPiece);
    for (size_t row = index * kRowsPerPiece; row < end; ++row) {
      const int32_t node = rows.Node(static_cast<int32_t>(row));
      if (node < 0 || node > table.HighestNode()) return kErrSubscriptOutOfRange;
      const LinkRecord& record = table[node];
      AppendSnapshotBlock(piece, record, GetEditorForFile(map, record.Name));
    }
    return 0;
  };
  auto takePiece = [&sink](const std::string& piece) {
    const int err = sink(piece);
    return err != 0 ? ErrorCodeFromErrno(err) : 0;
  };
  return MakePiecesInOrder(pieces, kMostFormattingThreads, makePiece, takePiece);
}

int WriteSnapshot(const std::string& path, const OutlineRows& rows, const LinkTable& table,
                  const ExtensionMap& map) {
  AtomicFileWriter writer(path);
  if (!writer.IsOpen()) return ErrorCodeForPath(FailureErrno(writer.Error()), path);
  int code = WriteSnapshotBlocks(rows, table, map, [&writer](std::string_view bytes) {
    return writer.Write(bytes) ? 0 : FailureErrno(writer.Error());
  });
  if (code != 0) {
    writer.Discard();
    return code;
  }
  if (!writer.Commit()) return ErrorCodeFromErrno(FailureErrno(writer.Error()));
  return 0;
}

int WriteSnapshotToStream(std::FILE* out, const OutlineRows& rows, const LinkTable& table,
                          const ExtensionMap& map) {
  int code = WriteSnapshotBlocks(rows, table, map, [out](std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0
                                                                           : FailureErrno(errno);
  });
  if (code == 0 && std::fflush(out) != 0) code = ErrorCodeFromErrno(FailureErrno(errno));
  return code;
}

int SplitSnapshotLine(TextLineReader& file, std::string& key, std::string& value) {
  std::string_view line, keyView, valueView;
  const bool read = file.ReadLineView(line);
  SplitLine(read ? line : std::string_view(), keyView, valueView);
  key.assign(keyView);
  value.assign(valueView);
  return read ? 0 : file.Error();
}

int OpenSnapshot(TextLineReader& file, const std::string& path) {
  file.SetLongestLine(kLongestSnapshotLine);
  return file.Open(path);
}

int ReadSnapshotRecord(TextLineReader& file, SnapshotRecord& record, int64_t mostLines) {
  static const std::string kBrokenText = NumberText(static_cast<int16_t>(Validation::Broken));
  std::string_view line, key, value;
  for (int64_t lines = 0; !file.AtEnd(); ++lines) {
    if (mostLines > 0 && lines == mostLines) return kErrBlockNotEnded;
    if (!file.ReadLineView(line)) return file.Error();
    SplitLine(line, key, value);
    switch (KeyOf(key)) {
      case SnapshotKey::Protocol:
        record.Protocol = value;
        if (!value.empty() && ContainsIgnoringCase(kKnownProtocols, value)) {
          record.Protocol += "://";
        }
        break;
      case SnapshotKey::Host: record.Host = value; break;
      case SnapshotKey::Location:
        record.Location = value;
        // A URL path has no "\": a snapshot written elsewhere may still carry one.
        if (!record.Host.empty()) {
          for (char& c : record.Location) {
            if (c == '\\') c = '/';
          }
        }
        break;
      case SnapshotKey::Name: record.Name = value; break;
      case SnapshotKey::Level:
        if (int code = ConvertWholeNumber(value, record.Level)) return code;
        break;
      case SnapshotKey::Parent: record.Parent = value; break;
      case SnapshotKey::Size:
        if (int code = ConvertWholeNumber(value, record.Size)) return code;
        break;
      case SnapshotKey::Created:
        record.Created.assign(1, ' ');
        record.Created.append(value);
        break;
      case SnapshotKey::Validated: {
        int16_t code = 0;
        if (int refused = ConvertWholeNumber(value, code)) return refused;
        // As written for a broken node; a hand-written "1" is no such text.
        record.Validated = value == kBrokenText ? "*BROKEN*" : "";
        break;
      }
      case SnapshotKey::Parsed: return ConvertWholeNumber(value, record.Parsed);
      case SnapshotKey::Other: break;
    }
  }
  if (file.Error() != 0) return file.Error();
  return mostLines > 0 ? kErrBlockNotEnded : 0;
}

}  // namespace velquin::webtrail
