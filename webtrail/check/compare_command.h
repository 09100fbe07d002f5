#pragma once
// `webtrail --compare OLDER NEWER`: what changed between two snapshots of a
// site, for scripts and cron jobs.

#include <cstdio>

#include "webtrail/check/check_options.h"

namespace velquin::webtrail {

// Exit statuses of the comparison.
constexpr int kCompareNothingBroke = 0;
constexpr int kCompareSomethingBroke = 1;
constexpr int kCompareUnreadable = 2;

// The report goes to out, messages and the summary line to err.
int RunCompareCommand(const CompareOptions& options, std::FILE* out, std::FILE* err);

}  // namespace velquin::webtrail
