#pragma once
// Waiting on a socket without freezing the caller: poll in short slices, and
// between slices the caller's pump and the transfer's check point.

#include <functional>

namespace velquin::trailnet {

inline constexpr int kWaitSliceMs = 50;

enum class WaitOutcome { kReady, kStopped, kTimedOut, kFailed };

// Waits until fd is ready for events (POLLIN, POLLOUT) or reports an error.
// checkPoint runs after every slice that ends without the socket ready; when
// it returns false the wait ends with kStopped. kFailed leaves errno set.
WaitOutcome WaitOnSocket(int fd, short events, int timeOutSeconds,
                         const std::function<bool()>& checkPoint);

}  // namespace velquin::trailnet
