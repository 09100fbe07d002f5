#include "formsmith/wizard/layout_page_adapter.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <string>

#include "formsmith/layout/layout_board.h"
#include "formsmith/layout/layout_tool_strip.h"
#include "formsmith/wizard/fwizard.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_form_spec.h"

namespace velquin::formsmith {

void LayoutPageAdapter::StatusToWizard::setStatus(const std::string& text) {
  wizard_.SetStatus(text, false);
}

LayoutPageAdapter::LayoutPageAdapter(fWizard& wizard, UserInteraction& ui)
    : QObject(&wizard), wizard_(wizard), ui_(wizard, ui) {
  QWidget* layoutPage = wizard.layoutPage();
  page_ = new LayoutPageWidget(ui_, layoutPage);
  auto* fill = new QVBoxLayout(layoutPage);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(page_);
  raisePageButtons();

  page_->setFormSource([this] { return FormSpecOf(wizard_.state()); });
  connect(page_, &LayoutPageWidget::layoutChanged, this, [this] {
    copyPageState();
    // The set-up's own change is told by the wizard when the set-up returns.
    if (!settingUp_) wizard_.ChangeFlagState(kTabLayout, true);
  });
  connect(page_, &LayoutPageWidget::formSaved, this, [this] {
    copyPageState();
    wizard_.state().FormChanged = false;
  });
  // After the page's own handling of the button: a cancelled save forgets
  // the path without a signal.
  connect(page_->toolStrip(), &LayoutToolStrip::toolClicked, this, [this] { copyPageState(); });
  wizard.setLayoutHooks(this);
}

void LayoutPageAdapter::raisePageButtons() {
  for (QPushButton* button : wizard_.layoutPage()->findChildren<QPushButton*>(
           QString(), Qt::FindDirectChildrenOnly)) {
    button->raise();
  }
}

void LayoutPageAdapter::takeWizardClears() {
  if (!page_) return;
  const WizardState& state = wizard_.state();
  if (!state.LayoutControlsLoaded && page_->layoutControlsLoaded()) page_->RemoveLayoutControls();
  if (!state.LayoutBuilt && page_->layoutBuilt()) page_->ForgetLayout();
}

void LayoutPageAdapter::copyPageState() {
  if (!page_) return;
  WizardState& state = wizard_.state();
  state.LayoutBuilt = page_->layoutBuilt();
  state.LayoutControlsLoaded = page_->layoutControlsLoaded();
  state.NumFields = page_->numFields();
  state.SavedFilePath = page_->savedFilePath();
}

// state is the wizard's own, which copyPageState fills.
bool LayoutPageAdapter::InitLayoutTab(WizardState&) {
  if (!page_) return false;
  TraceLine("-> InitLayoutTab");
  takeWizardClears();
  const bool wasBuilt = page_->layoutBuilt();
  {
    QScopedValueRollback<bool> settingUp(settingUp_, true);
    page_->EnterLayoutTab();
  }
  copyPageState();
  raisePageButtons();
  const bool placed = !wasBuilt && page_->layoutBuilt();
  if (placed) {
    for (const FieldPlace& place : page_->board()->fieldPlaces()) {
      TraceLine(place.tag + " at " + std::to_string(place.left) + ", " + std::to_string(place.top));
    }
  }
  TraceLine("<- InitLayoutTab");
  return placed;
}

void LayoutPageAdapter::RemoveLayoutControls() {
  if (!page_) return;
  page_->RemoveLayoutControls();
  copyPageState();
}

void LayoutPageAdapter::ClearCustomTexts() {
  if (page_) page_->ClearCustomTexts();
}

void LayoutPageAdapter::RepaintBoard() {
  if (!page_) return;
  takeWizardClears();
  copyPageState();
  page_->board()->blackBoard()->update();
}

}  // namespace velquin::formsmith
