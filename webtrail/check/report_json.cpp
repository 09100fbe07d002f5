// The JSON form of the check's report.

#include <nlohmann/json.hpp>

#include "webtrail/check/json_text.h"
#include "webtrail/check/report_formats.h"

namespace velquin::webtrail {
namespace {

using Json = nlohmann::ordered_json;

// An absent value is written as null instead of being left out, so a reader finds the same keys
// whatever options were given.
template <typename T>
Json OrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// Unchecked leaves the switch for the return below it, which also covers a value outside the
// enumeration. With no default label, a compiler can still warn when a new outcome has no case.
const char* OutcomeName(LinkOutcome outcome) {
  switch (outcome) {
    case LinkOutcome::Good: return "good";
    case LinkOutcome::Broken: return "broken";
    case LinkOutcome::Unchecked: break;
  }
  return "unchecked";
}

// An empty final URL becomes null, while an empty reason stays an empty string.
Json RemoteCheck(const LinkCheckResult& result) {
  return {{"outcome", OutcomeName(result.outcome)},
          {"status", result.status},
          {"final_url", result.finalUrl.empty() ? Json(nullptr) : Json(result.finalUrl)},
          {"reason", result.reason}};
}

Json RemoteOptions(const CheckOptions& options) {
  // A run without the remote stage gives null here, not an object of settings that had no effect.
  if (!options.remote) return nullptr;
  const LinkCheckSettings& settings = options.linkCheck;
  return {{"max_concurrency", settings.maxConcurrency},
          {"host_concurrency", settings.hostConcurrency},
          {"host_interval_ms", settings.hostIntervalMs},
          {"accept", settings.accept.Text()},
          {"retries", settings.retries},
          {"timeout", settings.timeoutSeconds},
          {"ca_file", settings.caFile.empty() ? Json(nullptr) : Json(settings.caFile)},
          {"user_agent", settings.userAgent.empty() ? Json(nullptr) : Json(settings.userAgent)},
          {"exclude_private", settings.excludePrivate},
          {"cache", OrNull(options.cacheFile)},
          {"cache_age", options.cacheAgeSeconds}};
}

// A count of remote targets by outcome; null when they were not checked.
Json RemoteCount(const CheckReport& report, int32_t count) {
  // null keeps "not checked" apart from a count of 0.
  return report.remoteChecked ? Json(count) : Json(nullptr);
}

Json Targets(const std::vector<ReportedTarget>& targets) {
  // A default Json would be null; starting from an array makes an empty group come out as [],
  // which a reader can loop over.
  Json list = Json::array();
  for (const ReportedTarget& target : targets) {
    Json entry = {{"target", target.target},
                  {"level", target.level},
                  {"links", target.links},
                  {"linked_from", target.linkedFrom}};
    // Unlike the options, "reason" and "check" are left out of an entry that has none, so a reader
    // must test for the keys.
    if (!target.reason.empty()) entry["reason"] = target.reason;
    if (target.remoteCheck) entry["check"] = RemoteCheck(*target.remoteCheck);
    list.push_back(std::move(entry));
  }
  return list;
}

const char* FormatName(ReportFormat format) {
  switch (format) {
    case ReportFormat::Json: return "json";
    case ReportFormat::Csv: return "csv";
    case ReportFormat::Text: break;
  }
  return "text";
}

}  // namespace

std::string JsonReport(const CheckReport& report, const CheckOptions& options,
                       const CheckRunFacts& facts) {
  const CheckCounts& counts = report.counts;
  // The "_links" counts are of links, the "_targets" counts are the lengths of the lists written
  // further down: three pages linking to one missing file add 3 to broken_links and 1 to
  // broken_targets. The keys come out in the order given here, because Json is the ordered kind.
  Json document = {
      {"data_directory", facts.dataDirectory},
      {"root_document", facts.rootDocument},
      {"options",
       {{"format", FormatName(options.format)},
        {"max_links", OrNull(options.maxLinks)},
        {"anchors", options.anchors},
        {"all_references", options.allReferences},
        {"exclude", options.excludes},
        {"logical_directory", OrNull(options.logicalDirectory)},
        {"mappings", OrNull(options.mappings)},
        {"snapshot", OrNull(options.snapshot)},
        {"remote", RemoteOptions(options)}}},
      {"complete", !facts.stoppedAt.has_value()},
      {"stopped_at_links", OrNull(facts.stoppedAt)},
      {"counts",
       {{"nodes", counts.nodes},
        {"broken_links", counts.brokenLinks},
        {"broken_targets", report.broken.size()},
        {"broken_anchors", counts.brokenAnchors},
        {"remote", counts.remote},
        {"unchecked", counts.unchecked},
        {"excluded", counts.excluded},
        {"unreadable_links", counts.unreadableLinks},
        {"unreadable_targets", report.unreadable.size()},
        {"remote_targets", report.remote.size()},
        {"remote_good", RemoteCount(report, report.remoteTally.good)},
        {"remote_broken", RemoteCount(report, report.remoteTally.broken)},
        {"remote_unchecked", RemoteCount(report, report.remoteTally.unchecked)}}},
      {"broken", Targets(report.broken)},
      {"unreadable", Targets(report.unreadable)},
      {"broken_anchors", Targets(report.brokenAnchors)},
      {"remote", Targets(report.remote)},
      {"excluded", Targets(report.excluded)},
  };
  // Names are bytes: one that is no UTF-8 is written with %XX escapes.
  MakeStringsUtf8(document);
  // Indents by two spaces and leaves characters beyond ASCII unescaped. The replace handler writes
  // U+FFFD for bytes that are still no UTF-8, where the default handler would throw; the escaping
  // has to come first, or distinct names could end up alike.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace velquin::webtrail
