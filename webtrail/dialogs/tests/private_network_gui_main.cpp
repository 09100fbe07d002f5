// GoogleTest main for widget tests that fetch over HTTP: the private network
// first (before any thread starts), then a QApplication on the offscreen
// platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/testing/runtime_folder.h"
#include "trailnet/testing/private_network.h"

int main(int argc, char** argv) {
  std::string error = velquin::testing::EnterPrivateNetwork();
  if (!error.empty()) {
    std::fprintf(stderr, "cannot enter a private network: %s\n", error.c_str());
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  velquin::testing::UsePrivateRuntimeFolder();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
