// The window, its tab rules and confirmations, leaving, status, help, about.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>

#include "formsmith/wizard/tests/wizard_fixture.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_text.h"

namespace velquin::formsmith::testing {
namespace {

using velquin::Answer;

// Spelled out here instead of taken from ConfirmStepChangeText, so the tests keep their own copy
// of the wording.
const char* kReselectSource =
    "Reselecting a Data Source will invalidate any Field, Action, or Layout information you've "
    "already entered.  Do you want to continue?";
const char* kReselectTable =
    "Reselecting a Table will invalidate any Field, Action, Custom, or Layout information you've "
    "already entered.  Do you want to continue?";
const char* kExitQuestion = "Exit the Formsmith Studio without saving changes?";

// Reads the live tab widget, not EnabledTabs, so the tests see what the window really applied. The
// six flags come back as one array in tab order, which lets a single comparison cover them all.
std::array<bool, kTabCount> TabsEnabled(QTabWidget* tabs) {
  std::array<bool, kTabCount> enabled{};
  for (int i = 0; i < kTabCount; ++i) enabled[static_cast<size_t>(i)] = tabs->isTabEnabled(i);
  return enabled;
}

// Adds one shared path through the first steps to the fixture; a test that needs a different
// selection or action drives the pages itself.
class WizardSteps : public WizardTest {
 protected:
  // Connected, customers open, two fields, action Add.
  void ReadyForLayout() {
    // The order matters: connecting enables Tables, and opening a table enables Fields and
    // Actions. Two picked cells give two selected fields, which is enough for DropsArrangement to
    // apply once the layout is built. The helper ends on the Actions tab with the Layout tab
    // enabled but not yet visited.
    ConnectTo("Shop");
    OpenTable("customers");
    ClickCell("cFields", 1, 0);
    ClickCell("cFields", 2, 0);
    ClickTab(kTabActions);
    ClickOption("ActionButton(0)");
  }
};

TEST_F(WizardSteps, StartsOnTheDataSourcePageWithOnlyThatTab) {
  EXPECT_EQ("Velquin Formsmith Studio", FromQString(wizard_->windowTitle()));
  QStringList captions;
  for (int i = 0; i < Tabs()->count(); ++i) captions << Tabs()->tabText(i);
  EXPECT_EQ(QString(kTabCaptions).split('|'), captions);
  EXPECT_EQ(kTabDataSource, Tabs()->currentIndex());
  EXPECT_EQ((std::array<bool, kTabCount>{true, false, false, false, false, false}),
            TabsEnabled(Tabs()));
  {
    // Before the pointer can reach any control.
    WizardWindow fresh(ui_, helpFile_);
    // A second window is built because the fixture's own window may already show some control's
    // help text instead of the one set by the constructor.
    EXPECT_EQ("Enter DataBase Parameters", FromQString(fresh.findChild<QLabel*>("cMSG")->text()));
  }
  // The constructor ends by choosing the DataSource tab itself, so kNoTab has already been
  // replaced.
  EXPECT_EQ(kTabDataSource, wizard_->state().prevTab);
  EXPECT_FALSE(wizard_->state().formChanged);
  for (const char* page :
       {"DataSrcPage", "TablesPage", "FieldsPage", "ActionPage", "CustomPage", "LayoutPage"}) {
    EXPECT_NE(nullptr, wizard_->findChild<QWidget*>(page)) << page;
  }
  EXPECT_EQ(wizard_->findChild<QWidget*>("LayoutPage"), wizard_->layoutPage());
  ClickTab(kTabTables);  // disabled: nothing happens
  EXPECT_EQ(kTabDataSource, Tabs()->currentIndex());
  Snapshot("1-datasource");
}

TEST_F(WizardSteps, EachStepOpensTheNext) {
  ConnectTo("Shop");
  // Connecting marks the DataSource step done, and that alone unlocks Tables.
  EXPECT_EQ((std::array<bool, kTabCount>{true, true, false, false, false, false}),
            TabsEnabled(Tabs()));
  Snapshot("2-tables");
  OpenTable("customers");
  EXPECT_EQ(kTabFields, Tabs()->currentIndex());
  // Opening a table unlocks three tabs together; Layout stays shut because it also needs the
  // Fields and Actions steps done.
  EXPECT_EQ((std::array<bool, kTabCount>{true, true, true, true, true, false}),
            TabsEnabled(Tabs()));
  ClickCell("cFields", 2, 0);
  EXPECT_FALSE(Tabs()->isTabEnabled(kTabLayout));  // no action yet
  Snapshot("3-fields");
  ClickTab(kTabActions);
  EXPECT_EQ(kTabActions, Tabs()->currentIndex());
  ClickOption("ActionButton(3)");
  // The number in the button's name is the index into kActionNames, so 3 gives "Find".
  EXPECT_EQ("Find", wizard_->state().actionName);
  EXPECT_TRUE(Tabs()->isTabEnabled(kTabLayout));  // no custom text needed
  Snapshot("4-actions");
  ClickTab(kTabCustom);
  Snapshot("5-custom");
  ClickTab(kTabLayout);
  EXPECT_EQ(kTabLayout, Tabs()->currentIndex());
  // Visiting the page is what completes the step: initLayoutTab marks it done after placing the
  // boxes, and numFields takes the count of selected fields, here the one cell clicked above.
  EXPECT_TRUE(wizard_->state().isDone(kTabLayout));
  EXPECT_TRUE(wizard_->state().layoutBuilt);
  EXPECT_EQ(1, wizard_->state().numFields);
  Snapshot("6-layout");
}

// The question depends on steps from Tables onward being done. With just the connection made there
// is nothing later to lose, so the change goes straight through and closes the connection.
TEST_F(WizardSteps, GoingBackToTheSourceWithOnlyItDoneAsksNothingAndCloses) {
  ConnectTo("Shop");
  ASSERT_TRUE(wizard_->state().connected);
  ClickTab(kTabDataSource);
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_EQ("", wizard_->state().connectDsn);
  // Closing the connection sets the title to kProgramTitle, which differs from the studio title
  // the window starts with.
  EXPECT_EQ("Velquin Formsmith", FromQString(wizard_->windowTitle()));
  EXPECT_EQ(0, Child<QListWidget>("cTableList")->count());
  EXPECT_EQ("Tables:", FromQString(Child<QLabel>("TableListLabel")->text()));
  // Connecting had set this flag; clearing the DataSource step resets it, so an exit from here
  // would not ask.
  EXPECT_FALSE(wizard_->state().formChanged);
  EXPECT_EQ((std::array<bool, kTabCount>{true, false, false, false, false, false}),
            TabsEnabled(Tabs()));
}

TEST_F(WizardSteps, GoingBackToTheSourceAfterLaterStepsAsksAndNoKeepsEverything) {
  ConnectTo("Shop");
  OpenTable("customers");
  ClickCell("cFields", 2, 0);
  // With No, onTabChosen goes back to prevTab and returns before it clears a flag or closes the
  // connection, so the selection and the done steps below must survive.
  ui_.Reply(Answer::No, kReselectSource);
  ClickTab(kTabDataSource);
  EXPECT_EQ(kTabFields, Tabs()->currentIndex());
  EXPECT_TRUE(wizard_->state().connected);
  EXPECT_EQ(1u, wizard_->state().fields.size());
  EXPECT_TRUE(wizard_->state().isDone(kTabTables));
  EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon);
  EXPECT_EQ(kStudioTitle, ui_.prompts.back().title);

  // The refusal left the later steps done, so the same click asks a second time. Yes then clears
  // every step from DataSource on.
  ui_.Reply(Answer::Yes, kReselectSource);
  ClickTab(kTabDataSource);
  EXPECT_EQ(kTabDataSource, Tabs()->currentIndex());
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_FALSE(wizard_->state().isDone(kTabTables));
  EXPECT_FALSE(wizard_->state().isDone(kTabFields));
}

TEST_F(WizardSteps, GoingBackToTablesClearsLaterStepsAfterTheQuestion) {
  ReadyForLayout();
  // Fills in something on the custom and password side as well, so that the checks below cover
  // more than the done flags.
  TypeInto("Title", "Orders");
  Child<QCheckBox>("PWD_Required")->setChecked(true);
  ASSERT_TRUE(wizard_->state().passwordRequired);
  ui_.Reply(Answer::Yes, kReselectTable);
  ClickTab(kTabTables);
  const WizardState& state = wizard_->state();
  // The clearing runs from the Tables step to the Layout step. Actions and Custom are cleared
  // through their pages, which is why the controls are checked along with the state.
  EXPECT_FALSE(state.isDone(kTabFields));
  EXPECT_FALSE(state.isDone(kTabActions));
  EXPECT_EQ("", state.actionName);
  EXPECT_FALSE(Child<QRadioButton>("ActionButton(0)")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>("PWD_Required")->isChecked());
  EXPECT_FALSE(state.passwordRequired);
  EXPECT_EQ("", state.title);
  EXPECT_TRUE(Child<QListWidget>("cTableList")->selectedItems().isEmpty());
  EXPECT_FALSE(Tabs()->isTabEnabled(kTabFields));
  // The next Fields page starts a new selection.
  OpenTable("plain");
  // Clearing the Fields step does not itself empty the selection in changeFlagState, so the list
  // is checked after another table has been opened.
  EXPECT_TRUE(state.fields.empty());
}

// Qt sends no currentChanged for a tab that is already current, and TabChangeFor also answers
// "nothing" when the tab equals prevTab. Without that, a repeated choice of Fields would set the
// page up again.
TEST_F(WizardSteps, ChoosingTheCurrentTabAgainDoesNothing) {
  ConnectTo("Shop");
  OpenTable("customers");
  ClickCell("cFields", 2, 0);
  // Compares the count before and after, so prompts from the set-up steps could not disturb the
  // result.
  const size_t prompts = ui_.prompts.size();
  ClickTab(kTabFields);
  EXPECT_EQ(prompts, ui_.prompts.size());
  EXPECT_EQ(1u, wizard_->state().fields.size());
}

// Fields, Actions and Custom ask only when the Layout step is done, and unlike the first two tabs
// they do not clear any done flag when the answer is Yes.
TEST_F(WizardSteps, AfterTheLayoutGoingBackToFieldsActionsOrCustomAsks) {
  ReadyForLayout();
  ClickTab(kTabLayout);
  ASSERT_TRUE(wizard_->state().isDone(kTabLayout));
  struct Case {
    int tab;
    const char* question;
  } cases[] = {
      {kTabFields,
       "Changing Fields may affect Layout information you've already entered.  Do you want to "
       "continue?"},
      {kTabActions,
       "Changing Actions may affect Layout information you've already entered.  Do you want to "
       "continue?"},
      {kTabCustom,
       "Changing Custom information may affect Layout information you've already entered.  Do you "
       "want to continue?"},
  };
  // Each No puts the Layout tab back and leaves prevTab on it, so the next case starts from the
  // same place. The built layout must survive the return, as the undo is not treated as a new
  // visit.
  for (const Case& c : cases) {
    ui_.Reply(Answer::No, c.question);
    ClickTab(c.tab);
    EXPECT_EQ(kTabLayout, Tabs()->currentIndex()) << c.tab;
    EXPECT_TRUE(wizard_->state().layoutBuilt) << c.tab;
  }
  // Index 1 is the Actions case; the cases stand in tab order, starting at Fields.
  ui_.Reply(Answer::Yes, cases[1].question);
  ClickTab(kTabActions);
  EXPECT_EQ(kTabActions, Tabs()->currentIndex());
  // Two fields: the arrangement is dropped on leaving the layout.
  EXPECT_FALSE(wizard_->state().layoutBuilt);
  // The layout step itself stays done: going to Custom asks too.
  ui_.Reply(Answer::Yes, cases[2].question);
  // Leaving for Actions reset layoutBuilt but not the Layout step's done flag, and the question
  // depends on the flag.
  ClickTab(kTabCustom);
}

// The same three tabs as in the test before, but the Layout page was never visited, so its done
// flag is false and moving between them in either direction is free.
TEST_F(WizardSteps, WithoutTheLayoutGoingBackAsksNothing) {
  ReadyForLayout();
  ClickTab(kTabCustom);
  ClickTab(kTabFields);
  ClickTab(kTabActions);
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_EQ(kTabActions, Tabs()->currentIndex());
}

// DropsArrangement needs numFields above 1. With one field it is 1, so layoutBuilt stays true
// after the move to Custom, where two fields would have reset it.
TEST_F(WizardSteps, LeavingTheLayoutWithOneFieldKeepsTheArrangement) {
  ConnectTo("Shop");
  OpenTable("customers");
  ClickCell("cFields", 1, 0);
  ClickTab(kTabActions);
  ClickOption("ActionButton(1)");
  ClickTab(kTabLayout);
  // The layout is done, so the move still asks; the wording is left out here because the test of
  // all three questions covers it.
  ui_.Reply(Answer::Yes);
  ClickTab(kTabCustom);
  EXPECT_TRUE(wizard_->state().layoutBuilt);
}

TEST_F(WizardSteps, TheLayoutRefusesAnEmptySelection) {
  ConnectTo("Shop");
  OpenTable("customers");
  ClickTab(kTabActions);
  ClickOption("ActionButton(0)");
  ASSERT_TRUE(wizard_->state().fields.empty());
  // The table is open and an action is chosen, so it is the Fields step, not done without a
  // selection, that keeps the tab shut.
  EXPECT_FALSE(Tabs()->isTabEnabled(kTabLayout));
  // Even when asked directly, the layout is not built on no field.
  Tabs()->setTabEnabled(kTabLayout, true);
  // Forces the change past the disabled tab. TabChangeFor answers "refused" for an empty
  // selection, and the window returns to Actions, the last tab that stood, without asking
  // anything.
  Tabs()->setCurrentIndex(kTabLayout);
  EXPECT_EQ(kTabActions, Tabs()->currentIndex());
  EXPECT_FALSE(wizard_->state().layoutBuilt);
  EXPECT_FALSE(wizard_->state().isDone(kTabLayout));
}

// No tab has index 7, so the slot is called directly. It reports the error and returns before
// storing the index, which is why prevTab must still be DataSource.
TEST_F(WizardSteps, AnUndefinedTabIsAnInternalError) {
  ui_.Reply(Answer::Ok, "Internal Error: Trying to switch to an un-defined tab.");
  wizard_->onTabChosen(7);
  EXPECT_EQ("Internal Error: Wizard", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon);
  EXPECT_EQ(kTabDataSource, wizard_->state().prevTab);
}

TEST_F(WizardSteps, ExitWithoutChangesLeavesAtOnceAndClosesTheConnection) {
  ConnectTo("Shop");
  ASSERT_TRUE(wizard_->state().formChanged);
  ClickTab(kTabDataSource);  // clears the change with the source step
  ConnectTo("Shop");
  // A successful save leaves nothing unsaved.
  wizard_->state().formChanged = false;
  wizard_->state().savedFilePath = "/srv/forms/ORDERS.HTM";
  // Ticking the box must not count as a change by itself, or the exit below would ask. It also
  // shows that the Exit button skips the reminder when nothing is unsaved.
  Child<QCheckBox>("PWD_Required")->setChecked(true);
  // Button names carry the tab index of their page, so this is the Exit button on the Tables page.
  ClickButton("IDC_BUTTON_EXIT(1)");
  EXPECT_TRUE(ui_.prompts.empty());  // no question, no reminder
  EXPECT_TRUE(wizard_->ended());
  // The connection is closed on this path too, though no question was asked.
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_FALSE(wizard_->isVisible());
}

TEST_F(WizardSteps, ExitWithChangesAsksAndRemindsOfTheAccessList) {
  ReadyForLayout();
  Child<QCheckBox>("PWD_Required")->setChecked(true);
  wizard_->state().savedFilePath = "/srv/forms/ORDERS.HTM";
  // No returns before the connection is closed or the program ended, so the second click below
  // starts from the same state.
  ui_.Reply(Answer::No, kExitQuestion);
  ClickButton("IDC_BUTTON_EXIT(3)");
  EXPECT_FALSE(wizard_->ended());
  EXPECT_TRUE(wizard_->isVisible());
  EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon);
  EXPECT_EQ(kStudioTitle, ui_.prompts.back().title);

  // Two answers are queued in the order they are needed: the exit question first, then the
  // reminder, which names the file without its folder.
  ui_.Reply(Answer::Yes, kExitQuestion).Reply(Answer::Ok, "Remember To Set ACL for ORDERS.HTM");
  ClickButton("IDC_BUTTON_EXIT(3)");
  EXPECT_TRUE(wizard_->ended());
  EXPECT_FALSE(wizard_->state().connected);
  // The last prompt is now the reminder, which carries the program's title and not the studio's.
  EXPECT_EQ(kProgramTitle, ui_.prompts.back().title);
}

// Closing the window takes the closeEvent path, which differs from the Exit button in one point:
// the reminder depends on the password flag alone, whether or not there are unsaved changes.
TEST_F(WizardSteps, ClosingTheWindowAsksAndAlwaysRemindsWithThePasswordBox) {
  ReadyForLayout();
  Child<QCheckBox>("PWD_Required")->setChecked(true);
  ui_.Reply(Answer::No, kExitQuestion);
  // close() returns false when closeEvent ignores the event, which is how a No keeps the window
  // open.
  EXPECT_FALSE(wizard_->close());
  EXPECT_TRUE(wizard_->isVisible());

  // After a save: no question, but the reminder still comes.
  wizard_->state().formChanged = false;
  wizard_->state().savedFilePath = "/srv/forms/DATA.HTM";
  ui_.Reply(Answer::Ok, "Remember To Set ACL for DATA.HTM");
  // With formChanged cleared the question is skipped, so the single queued answer belongs to the
  // reminder.
  EXPECT_TRUE(wizard_->close());
  EXPECT_TRUE(wizard_->ended());
  EXPECT_FALSE(wizard_->state().connected);
}

TEST_F(WizardSteps, StatusLineShowsBusyTextsAndReadyForNothing) {
  wizard_->setStatus("Getting Table List", true);
  // The waiting suffix comes from the busy flag; the caller passes the bare message.
  EXPECT_EQ("Getting Table List, please wait...", StatusText());
  wizard_->setStatus("", false);
  EXPECT_EQ("Ready", StatusText());
}

TEST_F(WizardSteps, PointerAndFocusShowTheControlsHelp) {
  // One control can have different texts for pointer and focus, as cDataBase does, so the event is
  // part of the case and the texts are compared whole, down to the full stops.
  struct Case {
    const char* control;
    QEvent::Type event;
    const char* text;
  } cases[] = {
      {"IDC_BUTTON_EXIT(0)", QEvent::Enter, "Click here to exit the Formsmith Studio."},
      {"IDC_BUTTON_HELP(4)", QEvent::Enter, "Select the Help button to obtain more help."},
      {"OkayButton", QEvent::Enter,
       "Select Connect to complete the ODBC connection to the Data Source."},
      {"cDBName", QEvent::FocusIn, "Select a Data Source."},
      {"cDataBase", QEvent::FocusIn, "Enter DataBase Name"},
      {"cDataBase", QEvent::Enter, "Enter the DataBase Name."},
      {"cUserName", QEvent::FocusIn, "Enter your Username"},
      {"cUserName", QEvent::Enter, "Enter your User Name."},
      {"cPassword", QEvent::FocusIn, "Enter your Password."},
      {"cPassword", QEvent::Enter, "Enter your Password"},
      {"cTableList", QEvent::Enter, "Select the Table to be used, then press Open."},
      {"OpenButton", QEvent::Enter, "Open the selected table."},
      {"cFields", QEvent::Enter, "Click on fields to select and add to the HTML form."},
      {"lstUserFieldNames", QEvent::Enter, "Double-Click on a field name to rename it."},
      {"cmdChange", QEvent::Enter,
       "Select Change to change the name of the field that appears on the form."},
      {"cmdDelete", QEvent::Enter, "Select Delete to delete a filed from the field list."},
      {"cIndexes", QEvent::Enter, "Index fields that are required on the HTML form."},
      {"ActionButton(0)", QEvent::Enter, "Select Add to add a new Record in your HTML Form."},
      {"ActionButton(1)", QEvent::Enter, "Select Change to change a Record in your HTML Form."},
      {"ActionButton(2)", QEvent::Enter, "Select Delete to Delete a Record in your HTML Form.."},
      {"ActionButton(3)", QEvent::Enter, "Select Find to Search for Records in your HTML Form.."},
      {"PWD_Required", QEvent::Enter, "Check this box if a password is required for this form."},
      {"CustomPage", QEvent::Enter,
       "Fill out whatever fields you want then Click on Layout to Finish your Form"},
      {"Title", QEvent::Enter, "Enter a Title to appear in the Browser."},
      {"Heading", QEvent::Enter, "Enter an optional Heading for the Form."},
      {"SubHeading", QEvent::Enter, "Enter an optional Sub-Heading for the Form."},
      {"Instructions", QEvent::Enter, "Enter any optional instructions for the Form."},
  };
  for (const Case& c : cases) {
    // Most of these controls sit on pages that are not current, and their tabs are disabled.
    // Finding them by name and sending the event directly avoids walking through the steps.
    QWidget* control = Child<QWidget>(c.control);
    ASSERT_NE(nullptr, control);
    // Resets the line to "Ready", so text left by the previous case cannot pass for this one's.
    wizard_->setStatus("", false);
    QEvent event(c.event == QEvent::FocusIn ? QEvent::FocusIn : c.event);
    if (c.event == QEvent::FocusIn) {
      // Qt's focus handlers cast a FocusIn event to QFocusEvent, so a plain QEvent of that type
      // would not do.
      QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
      QApplication::sendEvent(control, &focus);
    } else {
      QApplication::sendEvent(control, &event);
    }
    EXPECT_EQ(c.text, StatusText()) << c.control;
  }
}

TEST_F(WizardSteps, HelpOpensTheHelpFileAtThePage) {
  ClickButton("IDC_BUTTON_HELP(0)");
  ASSERT_NE(nullptr, wizard_->helpWindow());
  EXPECT_TRUE(wizard_->helpWindow()->isVisible());
  EXPECT_EQ(helpFile_, wizard_->helpWindow()->shownFile());
  // The wizard is still on its first tab, whose anchor in the help file is "datasource".
  EXPECT_EQ("datasource", FromQString(wizard_->helpWindow()->browser()->source().fragment()));
  // Hidden first, so that the check after F1 proves the key opens help by itself, as the button
  // does.
  wizard_->helpWindow()->hide();
  QTest::keyClick(wizard_.get(), Qt::Key_F1);
  EXPECT_TRUE(wizard_->helpWindow()->isVisible());
}

// Stands outside the fixture because it needs a window built with a help path of its own, one
// where no file has been placed.
TEST(WizardHelp, AMissingHelpFileSaysSo) {
  OdbcSandbox sandbox;
  velquin::testing::ScriptedInteraction ui;
  const std::string missing = sandbox.Path() + "formhelp.html";
  WizardWindow wizard(ui, missing);
  ui.Reply(Answer::Ok, MissingHelpFileMessage(missing));
  QTest::keyClick(&wizard, Qt::Key_F1);
  EXPECT_EQ(MessageIcon::Exclamation, ui.prompts.back().icon);
  // Accepts both outcomes: no help window made at all, or one made but left hidden.
  EXPECT_TRUE(wizard.helpWindow() == nullptr || !wizard.helpWindow()->isVisible());
}

TEST_F(WizardSteps, TheAboutBoxShowsTheVersionAndClosesWithOk) {
  QAction* about = wizard_->findChild<QAction*>("mnuAboutItem");
  ASSERT_NE(nullptr, about);
  EXPECT_EQ("&About Velquin Formsmith Studio...", FromQString(about->text()));
  std::string version, caption;
  // Must be set up before the trigger, because the dialog's exec() blocks until it is closed. The
  // callback copies the texts into the outer strings, as the dialog no longer exists when they are
  // compared.
  OnNextModal([&](QWidget* box) {
    caption = FromQString(box->windowTitle());
    version = FromQString(box->findChild<QLabel*>("lblAbout")->text());
    if (const char* dir = std::getenv("VELQUIN_SCREENSHOT_DIR")) {
      box->grab().save(QString(dir) + "/7-about.png");
    }
    // Ends the dialog's event loop; without it the trigger below would not return.
    QTest::mouseClick(box->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  });
  about->trigger();
  EXPECT_EQ("About Velquin Formsmith Studio...", caption);
  EXPECT_EQ("Velquin Formsmith Studio Version 1.2", version);
}

}  // namespace
}  // namespace velquin::formsmith::testing
