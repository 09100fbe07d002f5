#pragma once
// A run of the traversal in the main window: a root traversal, the
// expansion of one row, or the fetch of a remote document for the editor.
// While it runs the window is busy (the hourglass, the commands disabled
// through busyChanged), the stop button cmdStop shows at the status line's
// end, and a counter beside it tells how many links have been read. Stop
// asks the traversal and a running remote fetch to end; the final status
// says whether the run was interrupted.

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/user_interaction.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/engine/tree/link_table.h"

class QLabel;
class QTimer;
class QToolButton;
class QWidget;

namespace velquin::webtrail {

class RemoteFetchCall;

inline constexpr const char* kInterruptedStatus = "Parsing Link File Interrupted...";
inline constexpr const char* kCompleteStatus = "Link traversal complete";

// Told when a run stopped at the link limit of the view preferences.
std::string LinkLimitMessage(int32_t limit);

class TraversalRun : public QObject {
  Q_OBJECT

 public:
  // The stop button and the counter are made as children of statusArea;
  // the window places them.
  TraversalRun(LinkTraversal& traversal, const LinkTable& table, UserInteraction& port,
               RemoteFetchCall& remoteFetch, QWidget* statusArea);
  ~TraversalRun() override;

  QToolButton* stopButton() const { return stopButton_; }
  QLabel* linksReadLabel() const { return linksReadLabel_; }
  bool isBusy() const { return busy_; }

  // Runs work with the window busy; a run never starts inside another.
  // linksRead: the counter of links read shows beside the stop button (a
  // remote check tells its progress in the status line instead).
  void whileBusy(const std::function<void()>& work, bool linksRead = true);
  // TraverseLinks for fileName in dataDirectory.
  TraversalOutcome traverseRoot(const std::string& dataDirectory, const std::string& fileName,
                                TraversalMode mode);
  // ExpandNode for an outline row, with any earlier stop forgotten.
  void expandRow(int32_t row, TraversalMode mode);
  // "Link traversal complete" or, after a stop, "Parsing Link File
  // Interrupted..." (told first when the link limit stopped it); a stop, once
  // told, is over.
  void showFinalStatus();

 public slots:
  // cmdStop.
  void onStopClicked();

 signals:
  void busyChanged(bool busy);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showStopButton(bool shown);
  void startLinksReadCounter();
  void updateLinksReadCounter();

  LinkTraversal& traversal_;
  const LinkTable& table_;
  UserInteraction& port_;
  RemoteFetchCall& remoteFetch_;
  QToolButton* stopButton_ = nullptr;
  QLabel* linksReadLabel_ = nullptr;
  QTimer* linksReadTimer_ = nullptr;
  int32_t linksReadBase_ = 0;
  bool busy_ = false;
};

}  // namespace velquin::webtrail
