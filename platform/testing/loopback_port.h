#pragma once
// A TCP port on 127.0.0.1 that nothing listens on at the moment of asking,
// for a server a test starts.

namespace velquin::testing {

// 0 when none could be had.
int FreeLoopbackPort();

}  // namespace velquin::testing
