#include "formsmith/wizard/wizard_steps.h"

#include <gtest/gtest.h>

namespace velquin::formsmith {
namespace {

TEST(EnabledTabs, FollowTheDoneStepsAndKeepTheCurrentTab) {
  struct Case {
    std::array<bool, kTabCount> done;
    int current;
    std::array<bool, kTabCount> enabled;
  } cases[] = {
      {{false, false, false, false, false, false}, kTabDataSource, {true, false, false, false, false, false}},
      {{true, false, false, false, false, false}, kTabTables, {true, true, false, false, false, false}},
      {{true, true, false, false, false, false}, kTabFields, {true, true, true, true, true, false}},
      // Fields and action done: Layout, without any custom text.
      {{true, true, true, true, false, false}, kTabActions, {true, true, true, true, true, true}},
      // No field: no Layout, unless it is the current tab.
      {{true, true, false, true, false, false}, kTabFields, {true, true, true, true, true, false}},
      {{true, true, false, true, false, true}, kTabLayout, {true, true, true, true, true, true}},
      // Later steps count only with the earlier ones.
      {{false, true, true, true, true, true}, kTabDataSource, {true, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    WizardState state;
    state.done = c.done;
    EXPECT_EQ(c.enabled, EnabledTabs(state, c.current)) << "current tab " << c.current;
  }
}

TEST(ConfirmStepChangeText, OneQuestionPerEarlierStepAndNoneForLayout) {
  EXPECT_EQ("Reselecting a Data Source will invalidate any Field, Action, or Layout information "
            "you've already entered.  Do you want to continue?",
            ConfirmStepChangeText(kTabDataSource));
  EXPECT_EQ("Reselecting a Table will invalidate any Field, Action, Custom, or Layout information "
            "you've already entered.  Do you want to continue?",
            ConfirmStepChangeText(kTabTables));
  EXPECT_EQ("Changing Fields may affect Layout information you've already entered.  Do you want to "
            "continue?",
            ConfirmStepChangeText(kTabFields));
  EXPECT_EQ("Changing Actions may affect Layout information you've already entered.  Do you want "
            "to continue?",
            ConfirmStepChangeText(kTabActions));
  EXPECT_EQ("Changing Custom information may affect Layout information you've already entered.  "
            "Do you want to continue?",
            ConfirmStepChangeText(kTabCustom));
  EXPECT_EQ("", ConfirmStepChangeText(kTabLayout));
  EXPECT_EQ("", ConfirmStepChangeText(9));
}

TEST(StatusLineText, ReadyBusyAndPlain) {
  EXPECT_EQ("Ready", StatusLineText("", false));
  EXPECT_EQ("Ready", StatusLineText("", true));
  EXPECT_EQ("Opening DataBase, please wait...", StatusLineText("Opening DataBase", true));
  EXPECT_EQ("Position fields.", StatusLineText("Position fields.", false));
}

TEST(AclReminderText, NamesTheSavedFileWithoutTrailingBlanks) {
  EXPECT_EQ("Remember To Set ACL for ORDERS.HTM", AclReminderText("/srv/www/forms/ORDERS.HTM  "));
  EXPECT_EQ("Remember To Set ACL for ", AclReminderText(""));
}

}  // namespace
}  // namespace velquin::formsmith
