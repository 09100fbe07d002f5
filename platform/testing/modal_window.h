#pragma once
// For widget tests of code that shows a window modally: the test's answer
// runs once that window is up.

#include <QString>
#include <functional>

class QWidget;

namespace velquin::testing {

// Polls the event loop until a window named objectName is shown modally and
// then runs action on it, once.
void WhenModalShown(const QString& objectName, std::function<void(QWidget*)> action);

}  // namespace velquin::testing
