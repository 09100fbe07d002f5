/*
 * Polls with a timer, which also fires inside the event loop of the modal window it waits for.
 */
#include "platform/testing/modal_window.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace velquin::testing {

void WhenModalShown(const QString& objectName, std::function<void(QWidget*)> action) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, objectName, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != objectName || !modal->isVisible()) return;
    // Stopped before the action, which may run an event loop itself and would otherwise be started
    // again.
    poll->stop();
    poll->deleteLater();
    action(modal);
  });
  poll->start();
}

}  // namespace velquin::testing
