// The main of test programs that need the private loopback: it enters the
// private network before gtest (or anything else) starts a thread.
#include <gtest/gtest.h>

#include <cstdio>

#include "trailnet/testing/private_network.h"

int main(int argc, char** argv) {
  std::string error = velquin::testing::EnterPrivateNetwork();
  if (!error.empty()) {
    std::fprintf(stderr, "cannot enter a private network: %s\n", error.c_str());
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
