#pragma once
// A window's control as a test reaches it: by its objectName, as a user's
// tools and screen readers know it, not through a getter of the window.

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace velquin::testing {

// The child of window (at any depth, its own children first) named name; a
// failure of the test, and null, when there is none.
template <typename T>
T* Control(const QObject& window, const char* name) {
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(nullptr, found) << "no control " << name << " in " << window.objectName().toStdString();
  return found;
}

}  // namespace velquin::testing
