/*
 * Runs the steps of a broken-link search through one reused dialog. showStep fills it, blocks in
 * exec() until the user answers and returns what the check boxes say, while the two notifications
 * go to optional callbacks.
 */
#include "webtrail/dialogs/find_broken_steps.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/qt_text.h"

namespace velquin::webtrail {

FindBrokenSteps::FindBrokenSteps(QCheckBox* returnFlag, QWidget* mainWindow)
    : returnFlag_(returnFlag), mainWindow_(mainWindow) {}

// dialog_ is a QPointer and turns null if a parent has already deleted the window, so it is not
// deleted twice.
FindBrokenSteps::~FindBrokenSteps() {
  // A window without a parent is ours to delete; one with a parent goes with it.
  if (dialog_ && !dialog_->parent()) delete dialog_;
}

BrokenLinkAnswer FindBrokenSteps::showStep(const BrokenLinkStep& step) {
  if (!dialog_) dialog_ = new FindBrokenDialog(returnFlag_, mainWindow_);
  FindBrokenDialog& window = *dialog_;
  window.brokenLinkLabel()->setText(ToQString(step.linkText));
  window.lastBrokenCaptionLabel()->setVisible(step.lastBrokenLink);
  window.brokenCaptionLabel()->setVisible(!step.lastBrokenLink);
  // The window is reused, so a tick from an earlier search would still be there.
  if (step.lastBrokenLink) window.startAtTopCheckBox()->setChecked(false);
  window.startAtTopCheckBox()->setVisible(step.lastBrokenLink);
  window.goOnButton()->setText(ToQString(step.goOnText));
  window.goOnButton()->setEnabled(step.findEnabled);
  window.placeOnMainWindow();
  // Queued now and run by the event loop inside exec(), since code after exec() would wait for the
  // answer.
  if (onShown) QTimer::singleShot(0, &window, [this, &window] { onShown(window); });
  window.exec();

  BrokenLinkAnswer answer;
  answer.goOn = returnFlag_ && returnFlag_->isChecked();
  answer.startAtTop = window.startAtTopCheckBox()->isChecked();
  return answer;
}

void FindBrokenSteps::rowSelected(int32_t row) {
  if (onRowSelected) onRowSelected(row);
}

void FindBrokenSteps::nodeRepaired(int32_t node) {
  if (onNodeRepaired) onNodeRepaired(node);
}

}  // namespace velquin::webtrail
