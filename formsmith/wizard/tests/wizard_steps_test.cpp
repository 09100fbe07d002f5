/*
 * Checks the wizard's rules for its steps as plain functions of a WizardState, without a window.
 * Most tests run a table of cases: each fills a state, calls the rule and compares the result. The
 * changes of tab are first turned into one line of words by Describe, so that a case can state its
 * whole expected effect and a failure shows the difference. The remaining tests compare the exact
 * wording of questions, status line and reminder.
 */
#include "formsmith/wizard/wizard_steps.h"

#include <gtest/gtest.h>

#include <string>

namespace velquin::formsmith {
namespace {

TEST(EnabledTabs, FollowTheDoneStepsAndKeepTheCurrentTab) {
  // Both arrays are indexed by tab, from DataSource to Layout. The cases show Fields, Actions and
  // Custom opening together once a table is done, while Layout also needs Fields and Actions.
  struct Case {
    std::array<bool, kTabCount> done;
    int current;
    std::array<bool, kTabCount> enabled;
  } cases[] = {
      {{false, false, false, false, false, false},
       kTabDataSource,
       {true, false, false, false, false, false}},
      {{true, false, false, false, false, false},
       kTabTables,
       {true, true, false, false, false, false}},
      {{true, true, false, false, false, false}, kTabFields, {true, true, true, true, true, false}},
      // Fields and action done: Layout, without any custom text.
      {{true, true, true, true, false, false}, kTabActions, {true, true, true, true, true, true}},
      // No field: no Layout, unless it is the current tab.
      {{true, true, false, true, false, false}, kTabFields, {true, true, true, true, true, false}},
      {{true, true, false, true, false, true}, kTabLayout, {true, true, true, true, true, true}},
      // Later steps count only with the earlier ones.
      {{false, true, true, true, true, true},
       kTabDataSource,
       {true, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    WizardState state;
    state.done = c.done;
    EXPECT_EQ(c.enabled, EnabledTabs(state, c.current)) << "current tab " << c.current;
  }
}

// A state with the steps before upTo done, prevTab and the connection given.
WizardState StepsDone(int upTo, int prevTab, bool connected = true) {
  WizardState state;
  // upTo itself is left out: 4 marks DataSource, Tables, Fields and Actions. The field list stays
  // empty even when the Fields step is marked, which the case "layout without a field" relies on.
  for (int tab = 0; tab < upTo; ++tab) state.done[static_cast<size_t>(tab)] = true;
  state.prevTab = prevTab;
  state.connected = connected;
  return state;
}

// The fields of a TabChange that a case expects, in one comparable line.
std::string Describe(const TabChange& c) {
  std::string text;
  // Adds a word only for a set flag, with a blank before each but the first. A change with no
  // effect thus gives an empty text, as for "actions before the layout".
  auto flag = [&](bool on, const char* name) {
    if (on) text += std::string(text.empty() ? "" : " ") + name;
  };
  flag(c.undefinedTab, "undefined");
  flag(c.nothing, "nothing");
  flag(c.refused, "refused");
  flag(c.confirmFirst, "ask");
  // kTabCount stands for no step cleared. A lower value names the first step that loses its mark,
  // so 1 reads "clear-from-1".
  if (c.firstClearedStep < kTabCount) {
    text +=
        std::string(text.empty() ? "" : " ") + "clear-from-" + std::to_string(c.firstClearedStep);
  }
  flag(c.forgetLayout, "forget-layout");
  flag(c.initFields, "init-fields");
  flag(c.initLayout, "init-layout");
  flag(c.closeConnection, "close");
  flag(c.clearTableSelection, "unselect-table");
  return text;
}

TEST(TabChangeFor, EachStepsRuleByWhatIsDone) {
  // Has a real field, unlike plain StepsDone(4, ...), so Layout is allowed and not refused.
  WizardState oneField = StepsDone(4, kTabActions);
  oneField.fields.push_back({"id", "id", " 16"});
  // The same form after a visit to Layout. Marking that step is what brings the question on going
  // back to Fields, Actions or Custom.
  WizardState laidOut = oneField;
  laidOut.done[kTabLayout] = true;
  laidOut.prevTab = kTabLayout;
  // The words in change must stand in the order in which Describe adds them, for example "ask"
  // before "clear-from-0" before "close".
  struct Case {
    const char* what;
    WizardState state;
    int tab;
    const char* change;
  } cases[] = {
      // The start: the first tab change runs the DataSource step once.
      {"start", StepsDone(0, kNoTab, false), kTabDataSource, "clear-from-0"},
      {"source again", StepsDone(1, kTabDataSource), kTabDataSource, "nothing"},
      // Only the source done: no question, and the connection goes.
      {"back to source after connecting", StepsDone(1, kTabTables), kTabDataSource,
       "clear-from-0 close"},
      {"back to source after a table", StepsDone(2, kTabFields), kTabDataSource,
       "ask clear-from-0 close"},
      {"back to source, not connected", StepsDone(2, kTabFields, false), kTabDataSource,
       "ask clear-from-0"},
      {"tables after connecting", StepsDone(1, kTabDataSource), kTabTables,
       "clear-from-1 unselect-table"},
      {"tables again", StepsDone(1, kTabTables), kTabTables, "nothing"},
      // A table open counts for nothing here: Fields and later do.
      {"back to tables with the table open", StepsDone(2, kTabFields), kTabTables,
       "clear-from-1 unselect-table"},
      {"back to tables after the action", StepsDone(4, kTabActions), kTabTables,
       "ask clear-from-1 unselect-table"},
      {"fields", StepsDone(2, kTabTables), kTabFields, "forget-layout init-fields"},
      {"fields again", StepsDone(3, kTabFields), kTabFields, "nothing"},
      {"actions before the layout", StepsDone(3, kTabFields), kTabActions, ""},
      {"custom before the layout", StepsDone(4, kTabActions), kTabCustom, ""},
      {"back to fields after the layout", laidOut, kTabFields, "ask forget-layout init-fields"},
      {"back to actions after the layout", laidOut, kTabActions, "ask"},
      {"back to custom after the layout", laidOut, kTabCustom, "ask"},
      {"layout", oneField, kTabLayout, "init-layout"},
      // The Layout page's set-up runs again when it is chosen again.
      {"layout again", laidOut, kTabLayout, "init-layout"},
      {"layout without a field", StepsDone(4, kTabActions), kTabLayout, "refused"},
      {"below the tabs", StepsDone(2, kTabFields), -1, "undefined"},
      {"past the tabs", StepsDone(2, kTabFields), kTabCount, "undefined"},
      {"no tab", StepsDone(2, kTabFields), kNoTab, "undefined"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.change, Describe(TabChangeFor(c.state, c.tab))) << c.what;
  }
}

// Two boxes on a built layout are dropped on another tab. The other cases each lack something: one
// box or none, the Layout page still current, or a layout that is not built, which keeps even
// three boxes.
TEST(DropsArrangement, OnlyOffTheLayoutPageWithTwoOrMoreBoxes) {
  struct Case {
    bool built;
    int numFields;
    int currentTab;
    bool drops;
  } cases[] = {
      {true, 2, kTabActions, true}, {true, 2, kTabDataSource, true}, {true, 1, kTabActions, false},
      {true, 2, kTabLayout, false}, {false, 3, kTabFields, false},   {true, 0, kTabFields, false},
  };
  for (const Case& c : cases) {
    WizardState state;
    state.layoutBuilt = c.built;
    state.numFields = c.numFields;
    EXPECT_EQ(c.drops, DropsArrangement(state, c.currentTab))
        << c.built << " " << c.numFields << " on tab " << c.currentTab;
  }
}

// The two reselecting questions differ in what they list: the one for a table also names Custom
// information, the one for a data source does not.
TEST(ConfirmStepChangeText, OneQuestionPerEarlierStepAndNoneForLayout) {
  EXPECT_EQ(
      "Reselecting a Data Source will invalidate any Field, Action, or Layout information "
      "you've already entered.  Do you want to continue?",
      ConfirmStepChangeText(kTabDataSource));
  EXPECT_EQ(
      "Reselecting a Table will invalidate any Field, Action, Custom, or Layout information "
      "you've already entered.  Do you want to continue?",
      ConfirmStepChangeText(kTabTables));
  EXPECT_EQ(
      "Changing Fields may affect Layout information you've already entered.  Do you want to "
      "continue?",
      ConfirmStepChangeText(kTabFields));
  EXPECT_EQ(
      "Changing Actions may affect Layout information you've already entered.  Do you want "
      "to continue?",
      ConfirmStepChangeText(kTabActions));
  EXPECT_EQ(
      "Changing Custom information may affect Layout information you've already entered.  "
      "Do you want to continue?",
      ConfirmStepChangeText(kTabCustom));
  EXPECT_EQ("", ConfirmStepChangeText(kTabLayout));
  // A number past the last tab gives an empty text, just as Layout does.
  EXPECT_EQ("", ConfirmStepChangeText(9));
}

TEST(StatusLineText, ReadyBusyAndPlain) {
  EXPECT_EQ("Ready", StatusLineText("", false));
  // An empty text wins over the busy flag: no waiting phrase is added to "Ready".
  EXPECT_EQ("Ready", StatusLineText("", true));
  EXPECT_EQ("Opening DataBase, please wait...", StatusLineText("Opening DataBase", true));
  EXPECT_EQ("Position fields.", StatusLineText("Position fields.", false));
}

TEST(AclReminderText, NamesTheSavedFileWithoutTrailingBlanks) {
  // Only the last part of the path is named, and the two blanks at its end are cut.
  EXPECT_EQ("Remember To Set ACL for ORDERS.HTM", AclReminderText("/srv/www/forms/ORDERS.HTM  "));
  // An empty path leaves the sentence without a name, its final blank kept.
  EXPECT_EQ("Remember To Set ACL for ", AclReminderText(""));
}

}  // namespace
}  // namespace velquin::formsmith
