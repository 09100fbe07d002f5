#pragma once
// For a test of what a program does when it cannot start a thread: caps
// this process's address space a little above what it maps now, so that a
// new thread's stack (8 MB) finds no room. Call it in a forked child (a
// gtest death test); the cap cannot be lifted again.

#include <cstddef>

namespace velquin::testing {

// room: the bytes allowed above the present mappings. False when the cap
// could not be set.
bool CapAddressSpace(size_t room);

}  // namespace velquin::testing
