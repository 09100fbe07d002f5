#pragma once
// `webtrail --check`: the root traversal of the window without a window, for
// scripts, cron jobs and CI pipelines.

#include <cstdio>

#include "webtrail/check/check_options.h"

namespace velquin::webtrail {

enum CheckExitStatus : int {
  kCheckClean = 0,
  kCheckBroken = 1,
  kCheckUsage = 2,
  kCheckStopped = 3,
};

// Runs the check; the snapshot "-" goes to out, messages and the summary to err.
int RunHeadlessCheck(const CheckOptions& options, std::FILE* out, std::FILE* err);

}  // namespace velquin::webtrail
