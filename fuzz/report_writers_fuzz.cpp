// The check's reports of targets with names of any bytes: the CSV report
// read back by an RFC 4180 reader, and the JSON report by a JSON parser,
// give the same fields (as the writers' documented forms give them: a
// formula guarded, a NUL as %00, bytes that are no UTF-8 as %XX), and the
// text report has the lines of its blocks.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "webtrail/check/json_text.h"
#include "webtrail/check/report_formats.h"

using namespace velquin::webtrail;

namespace {

// The input cut at each byte 0x01: the texts the report is made of.
std::vector<std::string> Pieces(std::string_view bytes) {
  std::vector<std::string> pieces;
  for (size_t start = 0;;) {
    const size_t end = bytes.find('\x01', start);
    pieces.emplace_back(bytes.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// Targets made of the pieces: a target, its reason, then its documents up
// to a piece that begins with 0x02.
std::vector<ReportedTarget> TargetsOf(const std::vector<std::string>& pieces, size_t& at,
                                      size_t most) {
  std::vector<ReportedTarget> targets;
  while (at < pieces.size() && targets.size() < most) {
    ReportedTarget target;
    target.target = pieces[at++];
    if (at < pieces.size()) target.reason = pieces[at++];
    while (at < pieces.size() && (pieces[at].empty() || pieces[at][0] != '\x02')) {
      target.linkedFrom.push_back(pieces[at++]);
    }
    if (at < pieces.size()) ++at;
    target.links = static_cast<int32_t>(target.linkedFrom.size());
    targets.push_back(std::move(target));
  }
  return targets;
}

// RFC 4180 records of text: fields, quoted or not, records ended by CR LF.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  size_t i = 0;
  for (;;) {
    field.clear();
    if (i < text.size() && text[i] == '"') {
      for (++i;; ++i) {
        FUZZ_CHECK(i < text.size());
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        FUZZ_CHECK(text[i] != '"');
        field += text[i++];
      }
    }
    record.push_back(field);
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    FUZZ_CHECK(text.substr(i, 2) == "\r\n");
    i += 2;
    records.push_back(std::move(record));
    record.clear();
    if (i == text.size()) return records;
  }
}

// The bytes of a JSON text as the README tells a reader to take them back:
// a name that is UTF-8 is its text; another one's %XX are its bytes.
std::string NameOfJsonText(const nlohmann::json& value, const std::string& name) {
  const std::string text = value.get<std::string>();
  FUZZ_CHECK(IsUtf8(text));
  if (IsUtf8(name)) return text;
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto hex = [&](size_t k) {
      const char c = k < text.size() ? text[k] : 'x';
      return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    if (text[i] == '%' && hex(i + 1) >= 0 && hex(i + 2) >= 0) {
      bytes += static_cast<char>(hex(i + 1) * 16 + hex(i + 2));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// A CSV field as the writer documents it.
std::string CsvForm(const std::string& field) {
  std::string written;
  for (char c : field) {
    if (c == '\0') {
      written += "%00";
    } else {
      written += c;
    }
  }
  if (!written.empty() && std::string_view("=+-@\t\r").find(written[0]) != std::string_view::npos) {
    written.insert(0, 1, '\'');
  }
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> pieces = Pieces(velquin::fuzz::Bytes(data, size));
  CheckReport report;
  size_t at = 0;
  report.broken = TargetsOf(pieces, at, 3);
  report.unreadable = TargetsOf(pieces, at, 2);
  report.brokenAnchors = TargetsOf(pieces, at, 2);
  report.remote = TargetsOf(pieces, at, 2);
  report.excluded = TargetsOf(pieces, at, 1000);

  // CSV: the header, then a row per linking document (one for none).
  const std::vector<std::vector<std::string>> records = ReadCsv(CsvReport(report));
  FUZZ_CHECK(!records.empty());
  FUZZ_CHECK((records[0] == std::vector<std::string>{"kind", "target", "linked_from", "reason"}));
  size_t row = 1;
  for (const auto& [kind, group] :
       {std::pair<std::string, const std::vector<ReportedTarget>*>{"broken", &report.broken},
        {"unreadable", &report.unreadable},
        {"broken anchor", &report.brokenAnchors}}) {
    for (const ReportedTarget& target : *group) {
      const size_t documents = target.linkedFrom.empty() ? 1 : target.linkedFrom.size();
      for (size_t k = 0; k < documents; ++k, ++row) {
        FUZZ_CHECK(row < records.size());
        const std::string document = target.linkedFrom.empty() ? "" : target.linkedFrom[k];
        FUZZ_CHECK(
            (records[row] == std::vector<std::string>{kind, CsvForm(target.target),
                                                      CsvForm(document), CsvForm(target.reason)}));
      }
    }
  }
  FUZZ_CHECK(row == records.size());

  // JSON: every target of every group with its documents and reason.
  CheckOptions options;
  const CheckRunFacts facts{pieces.front(), pieces.back(), std::nullopt};
  const nlohmann::json document = nlohmann::json::parse(JsonReport(report, options, facts));
  FUZZ_CHECK(document["data_directory"] == Utf8Text(facts.dataDirectory));
  FUZZ_CHECK(document["root_document"] == Utf8Text(facts.rootDocument));
  for (const auto& [key, group] :
       {std::pair<const char*, const std::vector<ReportedTarget>*>{"broken", &report.broken},
        {"unreadable", &report.unreadable},
        {"broken_anchors", &report.brokenAnchors},
        {"remote", &report.remote},
        {"excluded", &report.excluded}}) {
    const nlohmann::json& list = document[key];
    FUZZ_CHECK(list.size() == group->size());
    for (size_t i = 0; i < group->size(); ++i) {
      const ReportedTarget& target = (*group)[i];
      FUZZ_CHECK(list[i]["target"] == Utf8Text(target.target));
      // Two different names that are not UTF-8 stay two different texts:
      // each gives its bytes back.
      FUZZ_CHECK(NameOfJsonText(list[i]["target"], target.target) == target.target);
      FUZZ_CHECK(list[i]["links"] == target.links);
      FUZZ_CHECK(list[i]["linked_from"].size() == target.linkedFrom.size());
      for (size_t k = 0; k < target.linkedFrom.size(); ++k) {
        FUZZ_CHECK(list[i]["linked_from"][k] == Utf8Text(target.linkedFrom[k]));
      }
      FUZZ_CHECK(target.reason.empty() ? !list[i].contains("reason")
                                       : list[i]["reason"] == Utf8Text(target.reason));
    }
  }

  // Text: a line for each target and each document shown, and no NUL.
  const std::string text = TextReport(report);
  FUZZ_CHECK(text.find('\0') == std::string::npos);
  size_t lines = 0;
  for (const auto* group : {&report.broken, &report.unreadable, &report.brokenAnchors}) {
    for (const ReportedTarget& target : *group) {
      const size_t shown = std::min(target.linkedFrom.size(), size_t{20});
      lines += 1 + shown + (shown < target.linkedFrom.size() ? 1 : 0);
    }
  }
  size_t newlines = 0;
  for (char c : text) newlines += c == '\n';
  FUZZ_CHECK(newlines == lines);
  FUZZ_CHECK(text.empty() || text.back() == '\n');
  return 0;
}
