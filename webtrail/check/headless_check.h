#pragma once
// `webtrail --check`: the root traversal of the window without a window, for
// scripts, cron jobs and CI pipelines.

#include <cstdio>

#include "webtrail/check/check_options.h"
#include "webtrail/usage.h"

namespace velquin::webtrail {

// Exit statuses of the check; a mistake on the command line, an unreadable
// data directory or an unwritable snapshot is kUsageStatus.
constexpr int kCheckClean = 0;
constexpr int kCheckBroken = 1;
constexpr int kCheckStopped = 3;

// Runs the check; the snapshot "-" goes to out, messages and the summary to err.
int RunHeadlessCheck(const CheckOptions& options, std::FILE* out, std::FILE* err);

}  // namespace velquin::webtrail
