#pragma once
// What a step's page asks of the wizard around it: the shared state, the
// user, the status line, the step flags and tabs, and the controls every
// page carries (status help, the Help and Exit buttons).

#include <string>

#include "formsmith/wizard/wizard_state.h"
#include "platform/user_interaction.h"

class QBoxLayout;
class QWidget;

namespace velquin::formsmith {

class WizardPageHost {
 public:
  virtual WizardState& state() = 0;
  virtual UserInteraction& ui() = 0;
  virtual void setStatus(const std::string& message, bool busy) = 0;
  virtual void changeFlagState(int tab, bool value) = 0;
  virtual void enableTabs() = 0;
  // Makes tab current (enabled first), with the tab control focused.
  virtual void switchToTab(int tab) = 0;
  // Shows the control's status help on pointer and focus; helpName stands
  // for the control's own name when given.
  virtual void installStatusHelp(QWidget* control, const char* helpName = nullptr) = 0;
  // The page's "&Help" and "&Exit" buttons, added to layout when there is one.
  virtual void addPageButtons(QWidget* page, int tab, QBoxLayout* layout) = 0;

 protected:
  ~WizardPageHost() = default;
};

}  // namespace velquin::formsmith
