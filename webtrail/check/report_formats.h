#pragma once
// The check's report in its three forms, and its summary line.

#include <optional>
#include <string>

#include "webtrail/check/check_options.h"
#include "webtrail/check/check_report.h"

namespace velquin::webtrail {

// How the check ran, for the JSON report.
struct CheckRunFacts {
  std::string dataDirectory;  // absolute, ending with "/"
  std::string rootDocument;   // relative to it
  // The number of links at which the check stopped, when it did.
  std::optional<int32_t> stoppedAt;
};

// One block per broken target, one per target that cannot be read, then one
// per link to a missing place.
std::string TextReport(const CheckReport& report);
// A header row, then one row per broken link and linking document.
std::string CsvReport(const CheckReport& report);
// One JSON document: the options, the counts and every group with its documents.
std::string JsonReport(const CheckReport& report, const CheckOptions& options,
                       const CheckRunFacts& facts);

// "N nodes, B broken links to T targets, R remote, U unchecked", with the
// targets that could not be read when there are some, the broken anchors
// when they were checked and the excluded links when some were excluded.
std::string SummaryLine(const CheckReport& report, const CheckOptions& options);

}  // namespace velquin::webtrail
