#pragma once
// The rules of the six steps that need no window: which tabs may be chosen,
// the questions before going back, and the status line's text.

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

// The question asked before going back to tab; "" when none is asked.
std::string ConfirmStepChangeText(int tab);

// "Ready" for an empty message; ", please wait..." added when busy.
std::string StatusLineText(const std::string& message, bool busy);

// The file name part of a path.
std::string FileNameOf(const std::string& path);

// The access-list reminder shown when a password form is left.
std::string AclReminderText(const std::string& savedFilePath);

}  // namespace velquin::formsmith
