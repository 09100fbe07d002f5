/*
 * Connects the wizard window with the layout widget that fills its Layout page. The wizard's hook
 * calls go to the widget, and the widget's signals come back to the wizard. copyPageState carries
 * the widget's flags, field count and save path into the wizard state; where the wizard may have
 * cleared a flag, takeWizardClears must run before that copy. Hook calls do nothing once the
 * widget is gone.
 */
#include "formsmith/wizard/layout_page_adapter.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <string>

#include "formsmith/layout/layout_board.h"
#include "formsmith/layout/layout_tool_strip.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_form_spec.h"
#include "formsmith/wizard/wizard_window.h"

namespace velquin::formsmith {

void LayoutPageAdapter::StatusToWizard::setStatus(const std::string& text) {
  wizard_.setStatus(text, false);
}

LayoutPageAdapter::LayoutPageAdapter(WizardWindow& wizard, UserInteraction& ui)
    : QObject(&wizard), wizard_(wizard), ui_(wizard, ui) {
  QWidget* layoutPage = wizard.layoutPage();
  page_ = new LayoutPageWidget(ui_, layoutPage);
  auto* fill = new QVBoxLayout(layoutPage);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(page_);
  putPageButtonsOnTheStrip();

  page_->setFormSource([this] { return FormSpecOf(wizard_.state()); });
  connect(page_, &LayoutPageWidget::layoutChanged, this, [this] {
    copyPageState();
    // The set-up's own change is told by the wizard when the set-up returns.
    if (!settingUp_) wizard_.changeFlagState(kTabLayout, true);
  });
  connect(page_, &LayoutPageWidget::formSaved, this, [this] {
    copyPageState();
    wizard_.state().formChanged = false;
  });
  // After the page's own handling of the button: a cancelled save forgets
  // the path without a signal.
  connect(page_->toolStrip(), &LayoutToolStrip::toolClicked, this, [this] { copyPageState(); });
  // Set last, so that the wizard's first hook call finds the page and its connections ready.
  wizard.setLayoutHooks(this);
}

void LayoutPageAdapter::putPageButtonsOnTheStrip() {
  for (const char* name : {"IDC_BUTTON_HELP(%1)", "IDC_BUTTON_EXIT(%1)"}) {
    auto* button = wizard_.layoutPage()->findChild<QPushButton*>(QString(name).arg(kTabLayout),
                                                                 Qt::FindDirectChildrenOnly);
    if (button) page_->toolStrip()->addAtEnd(button);
  }
}

// Works in one direction only: a flag that is false in the state but true in the page makes the
// page drop its boxes or its layout. Copying first would write the page's true over the wizard's
// false, and the clear would be lost.
void LayoutPageAdapter::takeWizardClears() {
  if (!page_) return;
  const WizardState& state = wizard_.state();
  if (!state.layoutControlsLoaded && page_->layoutControlsLoaded()) page_->removeLayoutControls();
  if (!state.layoutBuilt && page_->layoutBuilt()) page_->forgetLayout();
}

void LayoutPageAdapter::copyPageState() {
  if (!page_) return;
  WizardState& state = wizard_.state();
  state.layoutBuilt = page_->layoutBuilt();
  state.layoutControlsLoaded = page_->layoutControlsLoaded();
  state.numFields = page_->numFields();
  state.savedFilePath = page_->savedFilePath();
}

// state is the wizard's own, which copyPageState fills.
bool LayoutPageAdapter::initLayoutTab(WizardState&) {
  if (!page_) return false;
  TraceLine("-> InitLayoutTab");
  takeWizardClears();
  // Read after the clears, so that a layout the wizard has cleared counts as not built. If
  // enterLayoutTab then builds it again, placed is true and the field places are traced.
  const bool wasBuilt = page_->layoutBuilt();
  {
    QScopedValueRollback<bool> settingUp(settingUp_, true);
    page_->enterLayoutTab();
  }
  copyPageState();
  const bool placed = !wasBuilt && page_->layoutBuilt();
  if (placed) {
    for (const FieldPlace& place : page_->board()->fieldPlaces()) {
      TraceLine(place.tag + " at " + std::to_string(place.left) + ", " + std::to_string(place.top));
    }
  }
  TraceLine("<- InitLayoutTab");
  return placed;
}

void LayoutPageAdapter::removeLayoutControls() {
  if (!page_) return;
  page_->removeLayoutControls();
  copyPageState();
}

void LayoutPageAdapter::clearCustomTexts() {
  if (page_) page_->clearCustomTexts();
}

void LayoutPageAdapter::repaintBoard() {
  if (!page_) return;
  takeWizardClears();
  copyPageState();
  page_->board()->blackBoard()->update();
}

}  // namespace velquin::formsmith
