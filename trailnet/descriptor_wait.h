#pragma once
// Waiting on a descriptor (a socket, or the name lookup's signal) without
// freezing the caller: poll in short slices, and between slices the caller's
// pump and the transfer's check point.

#include <chrono>
#include <functional>

namespace velquin::trailnet {

using WaitClock = std::chrono::steady_clock;

inline constexpr int kWaitSliceMs = 50;

// The two limits on a wait: its own time-out, and the end of the whole
// transfer (time_point::max() when there is none).
struct WaitDeadlines {
  WaitClock::time_point wait;
  WaitClock::time_point transfer = WaitClock::time_point::max();
};

enum class WaitOutcome { Ready, Stopped, TimedOut, TransferTimedOut, Failed };

// Waits until fd is ready for events (POLLIN, POLLOUT) or reports an error.
// checkPoint runs after every slice that ends without the descriptor ready;
// when it returns false the wait ends with Stopped. Whichever deadline comes
// first ends the wait (TimedOut or TransferTimedOut). Failed leaves errno
// set.
WaitOutcome WaitOnDescriptor(int fd, short events, const WaitDeadlines& deadlines,
                             const std::function<bool()>& checkPoint);

}  // namespace velquin::trailnet
