#include "webtrail/check/compare_command.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "webtrail/check/target_blocks.h"
#include "webtrail/engine/snapshot_compare.h"

namespace velquin::webtrail {
namespace {

using Json = nlohmann::ordered_json;

struct Group {
  const char* label;  // of the text form
  const char* key;    // of the JSON form
  const std::vector<ComparedTarget>& targets;
};

std::string TextForm(const std::vector<Group>& groups) {
  std::string out;
  for (const Group& group : groups) {
    for (const ComparedTarget& target : group.targets) {
      AppendTargetBlock(out, group.label, target.target, target.linkedFrom);
    }
  }
  return out;
}

std::string JsonForm(const CompareOptions& options, const std::vector<Group>& groups) {
  Json counts = Json::object();
  for (const Group& group : groups) counts[group.key] = group.targets.size();
  Json document = {{"older", options.older}, {"newer", options.newer}, {"counts", counts}};
  for (const Group& group : groups) {
    Json list = Json::array();
    for (const ComparedTarget& target : group.targets) {
      list.push_back({{"target", target.target}, {"linked_from", target.linkedFrom}});
    }
    document[group.key] = std::move(list);
  }
  // Names are bytes: any that are not UTF-8 are shown with U+FFFD.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

int RunCompareCommand(const CompareOptions& options, std::FILE* out, std::FILE* err) {
  SnapshotComparison comparison;
  SnapshotFault fault;
  if (!CompareSnapshots(options.older, options.newer, comparison, fault)) {
    if (fault.line == 0) {
      std::fprintf(err, "webtrail: cannot read the snapshot %s: %s\n", fault.file.c_str(),
                   fault.text.c_str());
    } else {
      std::fprintf(err, "webtrail: %s, line %lld: %s\n", fault.file.c_str(),
                   static_cast<long long>(fault.line), fault.text.c_str());
    }
    return kCompareUnreadable;
  }
  const std::vector<Group> groups = {
      {"BROKEN  ", "broken", comparison.broken},
      {"REPAIRED  ", "repaired", comparison.repaired},
      {"APPEARED  ", "appeared", comparison.appeared},
      {"DISAPPEARED  ", "disappeared", comparison.disappeared},
  };
  const std::string report =
      options.format == ReportFormat::Json ? JsonForm(options, groups) : TextForm(groups);
  const bool written = std::fwrite(report.data(), 1, report.size(), out) == report.size();
  if (std::fflush(out) != 0 || !written) {
    std::fprintf(err, "webtrail: cannot write the comparison: %s\n", std::strerror(errno));
    return kCompareUnreadable;
  }
  std::fprintf(err, "%zu became broken, %zu repaired, %zu appeared, %zu disappeared\n",
               comparison.broken.size(), comparison.repaired.size(), comparison.appeared.size(),
               comparison.disappeared.size());
  return comparison.broken.empty() ? kCompareNothingBroke : kCompareSomethingBroke;
}

}  // namespace velquin::webtrail
