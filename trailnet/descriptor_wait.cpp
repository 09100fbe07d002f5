/*
 * Polls in slices of at most kWaitSliceMs, so that the caller's check point runs between them
 * until the descriptor is ready or the nearer deadline passes.
 */
#include "trailnet/descriptor_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace velquin::trailnet {

WaitOutcome WaitOnDescriptor(int fd, short events, const WaitDeadlines& deadlines,
                             const std::function<bool()>& checkPoint) {
  const bool transferEndsFirst = deadlines.transfer < deadlines.wait;
  const WaitClock::time_point deadline = transferEndsFirst ? deadlines.transfer : deadlines.wait;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WaitClock::now());
    // With 120 ms left the slices are 50, 50 and 20. A deadline already past gives 0, so the
    // descriptor is still looked at once.
    int slice = static_cast<int>(std::clamp<long long>(left.count(), 0, kWaitSliceMs));
    pollfd waiting{fd, events, 0};
    int n = ::poll(&waiting, 1, slice);
    if (n > 0) return WaitOutcome::Ready;  // errors and hang-ups show in the next call
    if (n < 0 && errno != EINTR) return WaitOutcome::Failed;
    if (!checkPoint()) return WaitOutcome::Stopped;
    if (WaitClock::now() >= deadline)
      return transferEndsFirst ? WaitOutcome::TransferTimedOut : WaitOutcome::TimedOut;
  }
}

}  // namespace velquin::trailnet
