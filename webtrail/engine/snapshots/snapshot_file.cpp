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
  // written over two lines) becomes a blank, so that the blocks stay whole.
  void Text(std::string_view key, std::string_view value) {
    Key(key);
    char* const begin = at_;
    Put(value);
    // Two searches for one byte each: a search for either byte goes byte by byte.
    if (value.find('\r') != std::string_view::npos || value.find('\n') != std::string_view::npos) {
      std::replace(begin, at_, '\r', ' ');
      std::replace(begin, at_, '\n', ' ');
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

// A number as it stands at the start of text after leading blanks: sign,
// digits, fraction, exponent. used is the count of characters it takes, 0 when
// text does not start with a number.
double LeadingNumber(std::string_view text, size_t& used) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t start = i, digits = 0;
  auto isDigit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  while (isDigit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (isDigit(i)) ++i, ++digits;
  }
  used = 0;
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (isDigit(k)) {
      while (isDigit(k)) ++k;
      i = k;
    }
  }
  double value = 0;
  std::string_view number = text.substr(start, i - start);
  if (number.front() == '+') number.remove_prefix(1);
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  (void)end;
  used = i;
  return negative ? -value : value;
}

// The leading number of text, 0 when there is none.
double NumericValue(std::string_view text) {
  size_t used = 0;
  return LeadingNumber(text, used);
}

// Rounds half to even into [low, high]; false when the result is outside.
template <typename Int>
bool RoundInto(double value, Int& out) {
  double rounded = std::nearbyint(value);
  if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
    return false;
  out = static_cast<Int>(rounded);
  return true;
}

// The whole text as a 16-bit number (blanks around it allowed).
int ConvertToInt16(std::string_view text, int16_t& out) {
  size_t used = 0;
  double value = LeadingNumber(text, used);
  if (used == 0) return kErrTypeMismatch;
  for (size_t i = used; i < text.size(); ++i) {
    if (text[i] != ' ' && text[i] != '\t') return kErrTypeMismatch;
  }
  return RoundInto(value, out) ? 0 : kErrOverflow;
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
        if (!RoundInto(NumericValue(value), record.Level)) return kErrOverflow;
        break;
      case SnapshotKey::Parent: record.Parent = value; break;
      case SnapshotKey::Size:
        if (!RoundInto(NumericValue(value), record.Size)) return kErrOverflow;
        break;
      case SnapshotKey::Created:
        record.Created.assign(1, ' ');
        record.Created.append(value);
        break;
      case SnapshotKey::Validated: record.Validated = value == kBrokenText ? "*BROKEN*" : ""; break;
      case SnapshotKey::Parsed: return ConvertToInt16(value, record.Parsed);
      case SnapshotKey::Other: break;
    }
  }
  if (file.Error() != 0) return file.Error();
  return mostLines > 0 ? kErrBlockNotEnded : 0;
}

}  // namespace velquin::webtrail
