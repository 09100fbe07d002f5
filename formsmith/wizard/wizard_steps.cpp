/*
 * Works out what a tab change means from WizardState and a tab index alone, without changing the
 * state or touching a window. TabChangeFor describes the effects for the window to carry out,
 * EnabledTabs derives the usable tabs from the done flags, and DropsArrangement is asked once a
 * change has stood. The remaining functions build the matching questions, status texts and
 * reminder.
 */
#include "formsmith/wizard/wizard_steps.h"

namespace velquin::formsmith {

std::array<bool, kTabCount> EnabledTabs(const WizardState& state, int currentTab) {
  std::array<bool, kTabCount> enabled{};
  const bool source = state.isDone(kTabDataSource);
  // A done Tables step counts only while the source is done too, so a leftover flag cannot open
  // the later tabs.
  const bool table = source && state.isDone(kTabTables);
  enabled[kTabDataSource] = true;
  enabled[kTabTables] = source;
  enabled[kTabFields] = table;
  enabled[kTabActions] = table;
  enabled[kTabCustom] = table;
  enabled[kTabLayout] = table && state.isDone(kTabFields) && state.isDone(kTabActions);
  // Qt moves away from a current tab that gets disabled, which would start another tab change.
  if (currentTab >= 0 && currentTab < kTabCount) enabled[static_cast<size_t>(currentTab)] = true;
  return enabled;
}

namespace {

bool AnyDone(const WizardState& state, int firstTab) {
  for (int tab = firstTab; tab < kTabCount; ++tab) {
    if (state.isDone(tab)) return true;
  }
  return false;
}

}  // namespace

TabChange TabChangeFor(const WizardState& state, int tab) {
  TabChange change;
  if (tab < 0 || tab >= kTabCount) {
    change.undefinedTab = true;
    return change;
  }
  // Choosing the current step again does nothing, except on the Layout page,
  // whose set-up runs again and then only refreshes the headings.
  if (tab != kTabLayout && state.prevTab == tab) {
    change.nothing = true;
    return change;
  }
  switch (tab) {
    case kTabDataSource:
      // Looks one step past the chosen tab: a connection alone is not worth a question, though the
      // DataSource step itself is cleared as well.
      change.confirmFirst = AnyDone(state, kTabTables);
      change.firstClearedStep = kTabDataSource;
      change.closeConnection = state.connected;
      break;
    case kTabTables:
      change.confirmFirst = AnyDone(state, kTabFields);
      change.firstClearedStep = kTabTables;
      change.clearTableSelection = true;
      break;
    case kTabFields:
      // firstClearedStep keeps its default here, so no done flag is lost by going back to Fields.
      change.confirmFirst = state.isDone(kTabLayout);
      change.forgetLayout = true;
      change.initFields = true;
      break;
    case kTabActions:
    case kTabCustom: change.confirmFirst = state.isDone(kTabLayout); break;
    case kTabLayout:
      // Checked here as well as in EnabledTabs, since the tab can be made current by code even
      // when the flags would not allow it.
      change.refused = state.fields.empty();
      change.initLayout = !change.refused;
      break;
  }
  return change;
}

bool DropsArrangement(const WizardState& state, int currentTab) {
  return currentTab != kTabLayout && state.layoutBuilt && state.numFields > 1;
}

std::string ConfirmStepChangeText(int tab) {
  switch (tab) {
    case kTabDataSource:
      return "Reselecting a Data Source will invalidate any Field, Action, or Layout information "
             "you've already entered.  Do you want to continue?";
    case kTabTables:
      return "Reselecting a Table will invalidate any Field, Action, Custom, or Layout information "
             "you've already entered.  Do you want to continue?";
    case kTabFields:
      return "Changing Fields may affect Layout information you've already entered.  Do you want "
             "to continue?";
    case kTabActions:
      return "Changing Actions may affect Layout information you've already entered.  Do you want "
             "to continue?";
    case kTabCustom:
      return "Changing Custom information may affect Layout information you've already entered.  "
             "Do you want to continue?";
    default: return "";
  }
}

std::string StatusLineText(const std::string& message, bool busy) {
  if (message.empty()) return "Ready";
  return busy ? message + ", please wait..." : message;
}

std::string FileNameOf(const std::string& path) {
  // "/srv/forms/DATA.HTM" gives "DATA.HTM"; a path without a slash comes back whole.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AclReminderText(const std::string& savedFilePath) {
  std::string name = FileNameOf(savedFilePath);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return "Remember To Set ACL for " + name;
}

}  // namespace velquin::formsmith
