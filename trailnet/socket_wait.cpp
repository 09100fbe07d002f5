/*
 * Repeats short polls on one socket, with a steady clock setting the overall deadline.
 */
#include "trailnet/socket_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace velquin::trailnet {

WaitOutcome WaitOnSocket(int fd, short events, int timeOutSeconds,
                         const std::function<bool()>& checkPoint) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeOutSeconds);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // With 120 ms left the slices are 50, 50 and 20; the lower bound keeps out negative values,
    // which poll takes as no time-out.
    int slice = static_cast<int>(std::clamp<long long>(left.count(), 0, kWaitSliceMs));
    pollfd waiting{fd, events, 0};
    int n = ::poll(&waiting, 1, slice);
    if (n > 0) return WaitOutcome::kReady;  // errors and hang-ups show in the next call
    // An interrupted poll counts as an ended slice.
    if (n < 0 && errno != EINTR) return WaitOutcome::kFailed;
    if (!checkPoint()) return WaitOutcome::kStopped;
    if (Clock::now() >= deadline) return WaitOutcome::kTimedOut;
  }
}

}  // namespace velquin::trailnet
