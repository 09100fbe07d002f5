#pragma once
// The broken-link search's steps shown in frmFindBroken: each step fills the
// window, shows it modally and reads the answer from chkRetFindBroken. The
// window is made at the first step and kept for later searches.

#include <QPointer>
#include <functional>

#include "webtrail/dialogs/find_broken_dialog.h"
#include "webtrail/engine/broken/broken_links.h"

class QCheckBox;
class QWidget;

namespace velquin::webtrail {

class FindBrokenSteps : public BrokenLinkSteps {
 public:
  // returnFlag is the main window's chkRetFindBroken.
  FindBrokenSteps(QCheckBox* returnFlag, QWidget* mainWindow);
  ~FindBrokenSteps() override;

  BrokenLinkAnswer showStep(const BrokenLinkStep& step) override;
  void rowSelected(int32_t row) override;
  void nodeRepaired(int32_t node) override;

  // What the window does when the search selects a row (as a click does)
  // and when a repair has changed a node.
  std::function<void(int32_t row)> onRowSelected;
  std::function<void(int32_t node)> onNodeRepaired;
  // Runs while the window is shown, before it waits; tests answer from it.
  std::function<void(FindBrokenDialog&)> onShown;

 private:
  QCheckBox* returnFlag_;
  QWidget* mainWindow_;
  QPointer<FindBrokenDialog> dialog_;
};

}  // namespace velquin::webtrail
