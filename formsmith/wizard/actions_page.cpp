/*
 * Lets the user pick one of four database actions and a password option, and writes both straight
 * into the wizard state held by the host. A click on an action also marks the page's step as done
 * and has the host enable its tabs again. The page keeps no copy of the choices apart from its
 * buttons, so clearActions() has to reset the buttons and the state together.
 */
#include "formsmith/wizard/actions_page.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "formsmith/wizard/wizard_page_host.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/qt/design_minimum.h"
#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

// In twips, the least width of the frame.
constexpr int kFrameWidth = 4500;

}  // namespace

ActionsPage::ActionsPage(WizardPageHost& host) : host_(host), actionGroup_(new QButtonGroup(this)) {
  setObjectName("ActionPage");
  auto* frame = new QGroupBox("Select a Database Action", this);
  frame->setObjectName("Frame3D1");
  auto* options = new QVBoxLayout(frame);
  // The index i is at once the place in actionButtons_, the group id, the number in the object
  // name and the index into kActionNames, so these must stay in the same order.
  for (int i = 0; i < 4; ++i) {
    actionButtons_[i] = new QRadioButton(kActionNames[i], frame);
    actionButtons_[i]->setObjectName(QString("ActionButton(%1)").arg(i));
    actionGroup_->addButton(actionButtons_[i], i);
    options->addWidget(actionButtons_[i]);
    host_.installStatusHelp(actionButtons_[i]);
    // clicked comes from the user's own choice and not from setChecked(), so clearActions() can
    // uncheck the buttons without running onActionChosen().
    connect(actionButtons_[i], &QRadioButton::clicked, this, [this, i] { onActionChosen(i); });
  }
  options->addSpacing(10);
  passwordRequiredBox_ = new QCheckBox("  Form Requires Password", frame);
  passwordRequiredBox_->setObjectName("PWD_Required");
  options->addWidget(passwordRequiredBox_);
  host_.installStatusHelp(passwordRequiredBox_);
  connect(passwordRequiredBox_, &QCheckBox::toggled, this,
          [this](bool on) { host_.state().passwordRequired = on; });
  SetDesignMinimumTwips(frame, kFrameWidth);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  host_.addPageButtons(this, kTabActions, buttons);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(TwipsToPixels(600), TwipsToPixels(300), 12, 10);
  column->addWidget(frame, 0, Qt::AlignLeft);
  column->addStretch();
  column->addLayout(buttons);
}

void ActionsPage::clearActions() {
  WizardState& state = host_.state();
  state.actionName.clear();
  // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
  // while all four are cleared.
  actionGroup_->setExclusive(false);
  for (QRadioButton* button : actionButtons_) button->setChecked(false);
  actionGroup_->setExclusive(true);
  passwordRequiredBox_->setChecked(false);
  // toggled fires only on a change, so the state is also set here for a box that was already off.
  state.passwordRequired = false;
}

// Stores the action's name before the host updates the flag and the tabs. An index outside 0 to 3
// changes nothing.
void ActionsPage::onActionChosen(int index) {
  if (index < 0 || index > 3) return;
  host_.state().actionName = kActionNames[index];
  host_.changeFlagState(kTabActions, true);
  host_.enableTabs();
}

}  // namespace velquin::formsmith
