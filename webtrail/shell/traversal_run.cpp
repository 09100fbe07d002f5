/*
 * Puts the window into its busy state around a blocking piece of work, and carries a stop request
 * to the traversal and the remote fetch. whileBusy returns only after the work has, so counter
 * ticks and stop clicks get through only when the work lets Qt process events. The stop is a flag
 * kept in the traversal: onStopClicked sets it, showFinalStatus reads and then clears it, and
 * expandRow clears it before starting.
 */
#include "webtrail/shell/traversal_run.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "platform/qt/busy_pointer.h"
#include "platform/qt/value_label.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/dialogs/remote_fetch_call.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kStopHint = "Stop the Remote File Fetch/Parse";
constexpr int kCounterIntervalMs = 100;

}  // namespace

// The four references are kept, not copied, so their objects must outlive this one.
TraversalRun::TraversalRun(LinkTraversal& traversal, const LinkTable& table, UserInteraction& port,
                           RemoteFetchCall& remoteFetch, QWidget* statusArea)
    : QObject(statusArea),
      traversal_(traversal),
      table_(table),
      port_(port),
      remoteFetch_(remoteFetch) {
  linksReadLabel_ = new QLabel(statusArea);
  linksReadLabel_->setObjectName("lblLinksRead");
  linksReadLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ShowAsValue(linksReadLabel_, "Links read");
  linksReadLabel_->hide();
  linksReadTimer_ = new QTimer(this);
  linksReadTimer_->setInterval(kCounterIntervalMs);
  connect(linksReadTimer_, &QTimer::timeout, this, &TraversalRun::updateLinksReadCounter);

  stopButton_ = new QToolButton(statusArea);
  stopButton_->setObjectName("cmdStop");
  stopButton_->setIcon(ThemedIcon(WebtrailIcon::Stop));
  stopButton_->setIconSize(QSize(16, 16));
  stopButton_->setAccessibleName(kStopHint);
  stopButton_->installEventFilter(this);
  connect(stopButton_, &QToolButton::clicked, this, &TraversalRun::onStopClicked);
  showStopButton(false);
}

// Nothing is deleted here: statusArea owns the label and the button, and the timer is a child of
// this object.
TraversalRun::~TraversalRun() = default;

void TraversalRun::whileBusy(const std::function<void()>& work, bool linksRead) {
  // A nested call returns without running its work and without a signal.
  if (busy_) return;
  BusyPointer hourglass;
  // Set before the signal, so that a slot asking isBusy() gets the new state.
  busy_ = true;
  emit busyChanged(true);
  showStopButton(true);
  if (linksRead) startLinksReadCounter();
  work();
  // Harmless when linksRead was false and the counter never started.
  linksReadTimer_->stop();
  linksReadLabel_->hide();
  showStopButton(false);
  busy_ = false;
  emit busyChanged(false);
}

TraversalOutcome TraversalRun::traverseRoot(const std::string& dataDirectory,
                                            const std::string& fileName, TraversalMode mode) {
  traversal_.SetDataDirectory(dataDirectory);
  return traversal_.TraverseLinks(fileName, mode);
}

void TraversalRun::expandRow(int32_t row, TraversalMode mode) {
  traversal_.ClearStopRequest();
  traversal_.ExpandNode(row, mode);
}

std::string LinkLimitMessage(int32_t limit) {
  return "The link limit of " + std::to_string(limit) + " set in the view preferences was reached";
}

void TraversalRun::showFinalStatus() {
  // The limit stopped the run, not the user: say which.
  if (traversal_.LinkLimitReached())
    port_.tell(LinkLimitMessage(table_.MaxLinks()), "Webtrail", MessageIcon::Information);
  // The flag must be read before it is cleared, or an interrupted run would be told as complete.
  port_.setStatus(traversal_.StopRequested() ? kInterruptedStatus : kCompleteStatus);
  traversal_.ClearStopRequest();
}

void TraversalRun::onStopClicked() {
  traversal_.RequestStop();
  // One stop is enough for a run, so the button goes at once.
  showStopButton(false);
  port_.setStatus("Stopping...");
  // The fetch ends at its next check point; its window goes once the fetch
  // has returned.
  remoteFetch_.stop();
}

bool TraversalRun::eventFilter(QObject* watched, QEvent* event) {
  // The stop button's hint shows whether a tree is shown or not, after the
  // events still pending.
  if (watched == stopButton_ && event->type() == QEvent::Enter) {
    QCoreApplication::processEvents();
    port_.setStatus(kStopHint);
  }
  // The event is passed on, so the button still reacts to the pointer.
  return QObject::eventFilter(watched, event);
}

void TraversalRun::showStopButton(bool shown) {
  stopButton_->setEnabled(shown);
  stopButton_->setVisible(shown);
  if (shown) stopButton_->raise();
}

void TraversalRun::startLinksReadCounter() {
  linksReadBase_ = std::max(table_.HighestNode(), 0);
  // Otherwise the last run's count would show until the first tick.
  linksReadLabel_->clear();
  linksReadLabel_->show();
  linksReadLabel_->raise();
  stopButton_->raise();
  linksReadTimer_->start();
}

void TraversalRun::updateLinksReadCounter() {
  // A root traversal starts the table anew, below the count it began with.
  if (table_.HighestNode() < linksReadBase_) linksReadBase_ = 0;
  // With a base of 40, a highest node of 41 gives "1 link read" and 55 gives "15 links read"; if
  // the table drops to 3, the base becomes 0 and the text "3 links read".
  const int32_t read = std::max(table_.HighestNode(), 0) - linksReadBase_;
  linksReadLabel_->setText(QString::number(read) + (read == 1 ? " link read" : " links read"));
}

}  // namespace velquin::webtrail
