#pragma once
// The rules of the six steps that need no window: which tabs may be chosen,
// what choosing a tab does, the questions before going back, and the status
// line's text.

#include <array>
#include <string>

#include "formsmith/titles.h"
#include "formsmith/wizard/wizard_state.h"

namespace velquin::formsmith {

inline constexpr const char* kTabCaptions = "DataSource|Tables|Fields|Actions|Custom|Layout";
// The actions by the index of their option button.
inline constexpr const char* kActionNames[4] = {"Add", "Change", "Delete", "Find"};

// The tabs that may be chosen; the current one always may.
std::array<bool, kTabCount> EnabledTabs(const WizardState& state, int currentTab);

// What choosing tab does, in the order the window carries it out: the
// question first (No undoes the change), then the cleared steps, the
// forgotten layout, the page set-up, the tabs enabled again, the closed
// connection and the table list's lost selection.
struct TabChange {
  bool undefinedTab = false;         // an index outside the six steps: an internal error
  bool nothing = false;              // the step is current already
  bool refused = false;              // undone at once: the layout has no field to place
  bool confirmFirst = false;         // ConfirmStepChangeText(tab) is asked first
  int firstClearedStep = kTabCount;  // every step from this one on is cleared
  bool forgetLayout = false;         // the next Layout visit places the boxes again
  bool initFields = false;
  bool initLayout = false;
  bool closeConnection = false;
  bool clearTableSelection = false;
};
TabChange TabChangeFor(const WizardState& state, int tab);

// After a tab change that stood: leaving the Layout page drops an
// arrangement of two or more boxes (one box keeps its place).
bool DropsArrangement(const WizardState& state, int currentTab);

// The question asked before going back to tab; "" when none is asked.
std::string ConfirmStepChangeText(int tab);

// "Ready" for an empty message; ", please wait..." added when busy.
std::string StatusLineText(const std::string& message, bool busy);

// The file name part of a path.
std::string FileNameOf(const std::string& path);

// The access-list reminder shown when a password form is left.
std::string AclReminderText(const std::string& savedFilePath);

}  // namespace velquin::formsmith
