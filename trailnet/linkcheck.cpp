// The link check exports: a handle around LinkCheck.
#include <algorithm>
#include <string>

#include "trailnet/link_check.h"
#include "trailnet/trailnet_api.h"

using velquin::trailnet::AddressPolicy;
using velquin::trailnet::LinkCheck;
using velquin::trailnet::LinkResult;
using velquin::trailnet::StatusList;

// Wraps one LinkCheck in a handle for C callers, who create it, add URLs, adjust settings, run it,
// read the counters and destroy it. The run blocks the calling thread and reports through
// callbacks. While it lasts, the running flag makes adding, destroying and a second run refuse, so
// a callback cannot pull the check from under itself. Counts and times out of range are replaced
// or capped, not reported.
struct TRAILCHECK_Check {
  LinkCheck check;
  bool running = false;
};

namespace {

constexpr int kMaxConcurrency = 1024;

// Too low gives the fallback, too high the upper bound: with 1, 1024 and 32, a 0 becomes 32 and
// 5000 becomes 1024.
int Within(int32_t value, int low, int high, int fallback) {
  return value < low ? fallback : std::min<int>(value, high);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) TRAILCHECK_Check* TRAILCHECK_Create(void) {
  // nothrow turns a failed allocation of the handle into null, which the other exports accept.
  return new (std::nothrow) TRAILCHECK_Check;
}

__attribute__((visibility("default"))) void TRAILCHECK_Destroy(TRAILCHECK_Check* check) {
  // Deleting from a callback would destroy the LinkCheck whose Run is still on the stack. The
  // handle then stays alive and needs another call once the run has returned.
  if (check && !check->running) delete check;
}

__attribute__((visibility("default"))) int32_t TRAILCHECK_AddUrl(TRAILCHECK_Check* check,
                                                                 const char* url) {
  // The same -1 that LinkCheck::AddUrl gives for a scheme other than http or https; any other
  // value is the index the result callback later receives.
  if (!check || !url || check->running) return -1;
  return check->check.AddUrl(url);
}

__attribute__((visibility("default"))) void TRAILCHECK_SetMaxConcurrency(TRAILCHECK_Check* check,
                                                                         int32_t requests) {
  if (check) check->check.Settings().maxConcurrency = Within(requests, 1, kMaxConcurrency, 32);
}

__attribute__((visibility("default"))) void TRAILCHECK_SetHostConcurrency(TRAILCHECK_Check* check,
                                                                          int32_t requests) {
  if (check) check->check.Settings().hostConcurrency = Within(requests, 1, kMaxConcurrency, 4);
}

__attribute__((visibility("default"))) void TRAILCHECK_SetHostInterval(TRAILCHECK_Check* check,
                                                                       int32_t milliseconds) {
  if (check) check->check.Settings().hostIntervalMs = std::max<int32_t>(0, milliseconds);
}

__attribute__((visibility("default"))) void TRAILCHECK_SetTimeOut(TRAILCHECK_Check* check,
                                                                  int32_t seconds) {
  if (check) check->check.Settings().timeOutSeconds = Within(seconds, 1, 24 * 3600, 20);
}

__attribute__((visibility("default"))) void TRAILCHECK_SetRetries(TRAILCHECK_Check* check,
                                                                  int32_t retries) {
  // 0 is within range and turns retrying off, so only a negative number falls back to 2.
  if (check) check->check.Settings().retries = Within(retries, 0, 10, 2);
}

__attribute__((visibility("default"))) int16_t TRAILCHECK_SetAccept(TRAILCHECK_Check* check,
                                                                    const char* statuses) {
  if (!check || !statuses) return 0;
  // Parsed apart from the settings, so a text that does not parse leaves the earlier list in
  // force.
  std::optional<StatusList> list = StatusList::Parse(statuses);
  if (!list) return 0;
  check->check.Settings().accept = *list;
  return 1;
}

__attribute__((visibility("default"))) void TRAILCHECK_SetUserAgent(TRAILCHECK_Check* check,
                                                                    const char* userAgent) {
  if (!check) return;
  const std::string text = userAgent ? userAgent : "";
  // One header line: a control byte (CR, LF, ...) would begin others.
  if (std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and count as a control
        // byte; unsigned it is 195 and passes.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
      }))
    return;
  check->check.Settings().userAgent = text;
}

__attribute__((visibility("default"))) void TRAILCHECK_SetCertificateFile(TRAILCHECK_Check* check,
                                                                          const char* path) {
  if (check) check->check.Settings().caFile = path ? path : "";
}

__attribute__((visibility("default"))) int16_t TRAILCHECK_SetAddressPolicy(TRAILCHECK_Check* check,
                                                                           int16_t policy) {
  if (!check) return 0;
  switch (policy) {
    case TRAILCHECK_ANY_ADDRESS: check->check.Settings().policy = AddressPolicy::Any; return 1;
    case TRAILCHECK_PUBLIC_ONLY:
      check->check.Settings().policy = AddressPolicy::PublicOnly;
      return 1;
    case TRAILCHECK_PUBLIC_AND_LOOPBACK:
      check->check.Settings().policy = AddressPolicy::PublicAndLoopback;
      return 1;
    // An unknown number leaves the earlier policy in place.
    default: return 0;
  }
}

__attribute__((visibility("default"))) int16_t TRAILCHECK_Run(TRAILCHECK_Check* check,
                                                              TRAILCHECK_ResultCallback onResult,
                                                              TRAILCHECK_ProgressCallback progress,
                                                              void* context) {
  if (!check || check->running) return 0;
  check->running = true;
  const bool complete = check->check.Run(
      [&](const LinkResult& result) {
        // The strings belong to result, so a callback that keeps them has to copy them.
        if (onResult)
          onResult(context, result.index, static_cast<int16_t>(result.outcome), result.status,
                   result.finalUrl.c_str(), result.reason.c_str());
      },
      [&](int done, int total) {
        if (progress) progress(context, done, total);
      });
  check->running = false;
  // 0 stands for a stopped run as well as for a null handle or one already running.
  return complete ? 1 : 0;
}

__attribute__((visibility("default"))) int16_t TRAILCHECK_Stop(TRAILCHECK_Check* check) {
  // Not held back by running, since a stop is meant to arrive during a run, from a callback or
  // another thread.
  if (check) check->check.Stop();
  return 1;
}

__attribute__((visibility("default"))) int32_t TRAILCHECK_GetUrlCount(TRAILCHECK_Check* check) {
  return check ? check->check.Total() : 0;
}

__attribute__((visibility("default"))) int32_t TRAILCHECK_GetDoneCount(TRAILCHECK_Check* check) {
  // The counter is atomic, so another thread may poll it while the run goes on.
  return check ? check->check.Done() : 0;
}

__attribute__((visibility("default"))) int32_t TRAILCHECK_GetRequestCount(TRAILCHECK_Check* check) {
  return check ? check->check.Requests() : 0;
}

__attribute__((visibility("default"))) int32_t TRAILCHECK_GetConnectionCount(
    TRAILCHECK_Check* check) {
  return check ? check->check.Connections() : 0;
}

}  // extern "C"
