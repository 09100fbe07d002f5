// GoogleTest main for widget tests: a QApplication, on the offscreen
// platform unless another one is asked for, with a runtime folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/testing/runtime_folder.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  velquin::testing::UsePrivateRuntimeFolder();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
